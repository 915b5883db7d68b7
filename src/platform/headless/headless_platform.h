// Headless backend: a virtual clock that starts at 0, input and message-box
// answers fed by a script or a test, and every presented frame captured.
// Implements: clock, sleep, window, input queue (a wait for input returns at
// once and is counted), frame capture, message boxes (answered from the
// queue, or by the box drawn in the window when system boxes are switched
// off), beep count, process id, text input, the audio output (pulled a
// millisecond at a time as the virtual clock moves, into an AudioCapture);
// processes started are recorded, not run, while waiting for a process waits
// for the real one. Its codecs are LibraryCodecs with the virtual movie
// clock (each picture waits for the decoder); the backend itself links no
// SDL.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/audio_capture.h"
#include "platform/platform.h"

namespace platform {

struct ProcessStart {
  std::string program;
  std::vector<std::string> arguments;
};

struct MessageBoxRecord {
  std::string title;  // UTF-8
  std::string text;   // UTF-8
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer answer = MessageAnswer::Ok;
};

// A copy of the last presented frame, in the engine's layout.
struct CapturedFrame {
  std::vector<std::uint8_t> pixels;
  FrameView view;  // points into pixels
};

class HeadlessPlatform : public Platform {
 public:
  std::uint32_t tickCount() override { return clock_; }
  void sleep(std::uint32_t milliseconds) override { advanceClock(milliseconds); }
  std::int64_t calendarSeconds() override { return 0; }

  bool createWindow(const std::string& title, DisplayMode mode) override;
  void destroyWindow() override { windowOpen_ = false; }
  void restoreWindowState(const WindowState& state) override;
  std::optional<WindowState> windowState() const override;
  void setScaleFilter(ScaleFilter filter) override { scaleFilter_ = filter; }
  ScaleFilter scaleFilter() const override { return scaleFilter_; }
  bool fullScreen() const override { return displayMode_ == DisplayMode::FullScreen; }
  bool pollEvent(InputEvent& event) override;
  bool waitForEvent(std::uint32_t milliseconds) override;
  void presentFrame(const FrameView& frame) override;
  void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void movePointer(int x, int y) override { movedPointer_ = FramePoint{x, y}; }
  void beginTextInput(const FrameRect& area) override { textInputArea_ = area; }
  void endTextInput() override { textInputArea_.reset(); }

  MessageAnswer showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) override;
  void beep() override { ++beepCount_; }
  void setClipboardText(const std::string& text) override { clipboardTexts_.push_back(text); }
  int waveOutputDeviceCount() override { return waveOutputDevices_; }
  bool openAudioOutput(const AudioFormat& format, AudioPull pull) override;
  void pauseAudioOutput() override { audioRunning_ = false; }
  void resumeAudioOutput() override { audioRunning_ = audioPull_ != nullptr; }
  void closeAudioOutput() override;
  bool audioClockIsVirtual() const override { return true; }
  int processId() override { return 1; }
  std::string programPath() override;
  bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
  void waitForProcessEnd(long long processId) override;

  // Control from the script or the test.
  // Each millisecond the clock passes is pulled from a running audio output.
  void advanceClock(std::uint32_t milliseconds);
  std::uint32_t clock() const { return clock_; }
  void queueEvent(const InputEvent& event) { events_.push_back(event); }
  bool hasPendingEvents() const { return !events_.empty(); }
  // Answers the next message box; without one the default button is taken.
  void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // 0 also means that the audio output cannot be opened.
  void setWaveOutputDeviceCount(int count) { waveOutputDevices_ = count; }

  const std::vector<MessageBoxRecord>& messageBoxes() const { return messageBoxes_; }
  const std::vector<ProcessStart>& startedProcesses() const { return startedProcesses_; }
  const std::optional<CapturedFrame>& lastFrame() const { return lastFrame_; }
  int presentedFrames() const { return presentedFrames_; }
  // How often the engine asked to sleep until input, and for how long the last time.
  int eventWaits() const { return eventWaits_; }
  std::uint32_t lastEventWait() const { return lastEventWait_; }
  int beepCount() const { return beepCount_; }
  const AudioCapture& audioCapture() const { return audioCapture_; }
  bool audioOutputOpen() const { return audioPull_ != nullptr; }
  // Every text put on the clipboard, in order.
  const std::vector<std::string>& clipboardTexts() const { return clipboardTexts_; }
  bool windowOpen() const override { return windowOpen_; }
  // Off: every message box goes to the fallback, which takes its answer from
  // queued input events (queue them first: nothing else answers).
  void setSystemMessageBoxes(bool on) { systemMessageBoxes_ = on; }
  std::optional<DisplayMode> displayMode() const { return displayMode_; }
  // The player moves, sizes or switches the pretend window.
  void placeWindow(const WindowState& state) { windowState_ = state; }
  bool cursorVisible() const { return cursorVisible_; }
  // Where movePointer last put the pointer (no MouseMove follows here).
  struct FramePoint {
    int x = 0;
    int y = 0;
    bool operator==(const FramePoint&) const = default;
  };
  std::optional<FramePoint> movedPointer() const { return movedPointer_; }
  // Where text input is on, if it is.
  const std::optional<FrameRect>& textInputArea() const { return textInputArea_; }

 private:
  std::uint32_t clock_ = 0;
  std::deque<InputEvent> events_;
  std::deque<MessageAnswer> answers_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<ProcessStart> startedProcesses_;
  std::vector<std::string> clipboardTexts_;
  std::optional<CapturedFrame> lastFrame_;
  std::optional<DisplayMode> displayMode_;
  ScaleFilter scaleFilter_ = ScaleFilter::Sharp;
  // A pretend window of the frame's size until restored or placed.
  WindowState windowState_{0, 0, 640, 480, false};
  std::optional<FrameRect> textInputArea_;
  int presentedFrames_ = 0;
  int eventWaits_ = 0;
  std::uint32_t lastEventWait_ = 0;
  int beepCount_ = 0;
  int waveOutputDevices_ = 2;
  AudioPull audioPull_;
  bool audioRunning_ = false;
  std::uint32_t audioOrigin_ = 0;
  AudioCapture audioCapture_;
  std::vector<std::int16_t> audioBlock_;
  bool windowOpen_ = false;
  bool cursorVisible_ = true;
  std::optional<FramePoint> movedPointer_;
  bool systemMessageBoxes_ = true;
};

// Converts a captured frame to 8-bit RGB rows (width * 3 bytes each).
std::vector<std::uint8_t> frameToRgb(const FrameView& frame);

// Writes 8-bit RGB pixels as a PNG file; false on any failure.
bool writeRgbPng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
// Reads a PNG as 8-bit RGB; nothing on failure.
std::optional<std::vector<std::uint8_t>> readRgbPng(const std::string& path, int& width, int& height);

}  // namespace platform
