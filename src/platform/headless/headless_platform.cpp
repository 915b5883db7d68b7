// Headless backend: scripted input, answers and frame capture.
#include "platform/headless/headless_platform.h"

#include <cstring>
#include <thread>

#include "platform/processes.h"

namespace platform {

bool HeadlessPlatform::createWindow(const std::string&, DisplayMode mode) {
  windowOpen_ = true;
  displayMode_ = mode;
  // placeWindow later changes only windowState_, while fullScreen() reads displayMode_, so the two
  // can differ after it.
  windowState_.fullScreen = mode == DisplayMode::FullScreen;
  return true;
}

// Copies only the rectangle: the full-screen flag stays as createWindow or placeWindow set it.
void HeadlessPlatform::restoreWindowState(const WindowState& state) {
  windowState_.x = state.x;
  windowState_.y = state.y;
  windowState_.width = state.width;
  windowState_.height = state.height;
}

std::optional<WindowState> HeadlessPlatform::windowState() const {
  if (!windowOpen_) return std::nullopt;
  return windowState_;
}

bool HeadlessPlatform::pollEvent(InputEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

// No virtual time passes here, so a caller waiting for a moment to come must move the clock
// itself, through sleep or advanceClock.
bool HeadlessPlatform::waitForEvent(std::uint32_t milliseconds) {
  ++eventWaits_;
  lastEventWait_ = milliseconds;
  return !events_.empty();
}

void HeadlessPlatform::presentFrame(const FrameView& frame) {
  if (!lastFrame_) lastFrame_.emplace();
  CapturedFrame& captured = *lastFrame_;
  // Rows are stored without padding: 640 pixels of 2 bytes take 1280 bytes, whatever the source
  // pitch.
  const std::size_t rowBytes = static_cast<std::size_t>(frame.width * frame.bytesPerPixel);
  captured.pixels.resize(rowBytes * static_cast<std::size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(captured.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                frame.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.pitch), rowBytes);
  captured.view = frame;
  // The copied view still points at the caller's pixels; it must point into the own copy, with the
  // pitch of that copy, to outlast the caller's buffer.
  captured.view.pixels = captured.pixels.data();
  captured.view.pitch = static_cast<int>(rowBytes);
  ++presentedFrames_;
}

bool HeadlessPlatform::openAudioOutput(const AudioFormat& format, AudioPull pull) {
  if (waveOutputDevices_ == 0 || audioPull_) return false;
  audioPull_ = std::move(pull);
  // Opens paused: nothing is pulled until resumeAudioOutput.
  audioRunning_ = false;
  audioOrigin_ = clock_;
  audioCapture_.start(format, clock_);
  return true;
}

void HeadlessPlatform::closeAudioOutput() {
  audioPull_ = nullptr;
  audioRunning_ = false;
}

void HeadlessPlatform::advanceClock(std::uint32_t milliseconds) {
  const AudioFormat& format = audioCapture_.format();
  // Without a running output the clock jumps in one step, and the capture has silence for that
  // stretch.
  if (!audioRunning_) {
    clock_ += milliseconds;
    return;
  }
  // The frames that fall into one millisecond since the output opened, so
  // that no rounding accumulates over a long run.
  const auto frameAt = [&](std::uint64_t offset) {
    // At 44100 Hz, offsets 9 and 10 give 396 and 441, so that millisecond gets 45 frames where the
    // first got 44; ten milliseconds add up to exactly 441.
    return offset * static_cast<std::uint64_t>(format.sampleRate) / 1000;
  };
  for (std::uint32_t step = 0; step < milliseconds; ++step) {
    // Unsigned subtraction keeps the offset right when the clock wraps past zero.
    const std::uint32_t offset = clock_ - audioOrigin_;
    const std::uint64_t frames = frameAt(offset + 1ULL) - frameAt(offset);
    // Zeroed before each pull, so samples the pull leaves unwritten are silence, not the previous
    // block.
    audioBlock_.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(format.channels), 0);
    audioPull_(audioBlock_);
    // Recorded before the clock moves, since the capture files a block under the millisecond it
    // begins at.
    audioCapture_.record(clock_, audioBlock_);
    ++clock_;
    // The pulls come far faster than a device's: a sound thread waiting for
    // the mixer gets its turn.
    std::this_thread::yield();
  }
}

std::string HeadlessPlatform::programPath() { return processes::programPath(); }

bool HeadlessPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments) {
  startedProcesses_.push_back({program, arguments});
  return true;
}

void HeadlessPlatform::waitForProcessEnd(long long processId) {
  constexpr std::uint32_t kPollMilliseconds = 20;
  processes::waitForProcessEnd(processId, kPollMilliseconds);
}

MessageAnswer HeadlessPlatform::showMessageBox(const std::string& title, const std::string& text,
                                               MessageButtons buttons) {
  MessageAnswer answer = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  if (!systemMessageBoxes_) {
    // Queued answers stay untouched in this mode; a fallback without an answer leaves the default,
    // Ok or Yes.
    if (std::optional<MessageAnswer> drawn = askFallback(title, text, buttons)) answer = *drawn;
  } else if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messageBoxes_.push_back({title, text, buttons, answer});
  return answer;
}

}  // namespace platform
