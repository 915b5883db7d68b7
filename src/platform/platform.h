// The device the engine plays on: window, input, clock, message boxes, the
// audio output and processes. Backends: platform/sdl (real window and
// devices), platform/headless (virtual clock, scripted input, captured
// frames; used by tests). Decoding is not the device's: see
// platform/codecs.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio_format.h"

namespace platform {

// Left, Right and Tab move between the buttons of a message box drawn in the
// window, and the arrows between the areas of a back-screen choice; F12
// takes a screenshot; Page Up, Page Down and A are the reading aids'
// (backlog, auto-advance) and Tab also skip mode's; F5 to F10 the player's
// volume; F2 is the settings panel's. The game itself knows only the first
// seven. A game controller's buttons arrive as these keys
// (platform/sdl/controller_mapping.h).
enum class Key {
  Enter,
  Space,
  Escape,
  Control,
  Up,
  Down,
  F1,
  Left,
  Right,
  Tab,
  F12,
  PageUp,
  PageDown,
  A,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F2
};

struct InputEvent {
  enum class Type {
    MouseMove,        // x, y in 640x480 frame coordinates
    LeftButtonDown,   // x, y
    RightButtonDown,  // x, y
    KeyDown,          // key; auto-repeat delivers further events
    KeyUp,            // key, once when it is released
    MouseLeft,        // the pointer left the client area
    CloseRequest,     // the player closed the window
    TextInput,        // text, typed or composed by the input method, while text input is on
    TextBackspace,    // the last character is to be erased, while text input is on
    MouseWheel,       // y notches, positive away from the player (up)
  };
  Type type = Type::MouseMove;
  int x = 0;
  int y = 0;
  Key key = Key::Enter;
  std::string text{};  // UTF-8, for TextInput
};

// A rectangle in 640x480 frame coordinates.
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Asks the player in the game window when the platform has no message box of
// its own to show; nothing when that cannot be done either.
using MessageBoxFallback =
    std::function<std::optional<MessageAnswer>(const std::string& title, const std::string& text, MessageButtons)>;

enum class DisplayMode { Windowed, FullScreen };

// How the 640x480 frame is enlarged to its place in the window when the
// factor is not whole: Nearest repeats pixels (uneven strokes), Sharp
// repeats them by the next whole factor and then samples that linearly down
// to the place (edges blended over one pixel), Smooth samples linearly.
// Whole factors are always drawn with Nearest.
enum class ScaleFilter { Nearest, Sharp, Smooth };

// The window as the player left it: its rectangle while not full screen
// (desktop coordinates of its inner area) and whether it was full screen.
struct WindowState {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  bool operator==(const WindowState&) const = default;
};

// Fills every sample of `samples` (whole frames of the opened format). It
// runs on the device's own thread (headless: the thread that moves the
// virtual clock), so it may touch only what is made for that thread.
using AudioPull = std::function<void(std::span<std::int16_t> samples)>;

// A finished 640x480 frame in the engine's pixel layout. Pixels are 2 bytes
// (little-endian words) or 3 bytes (channel bytes in mask order) each.
struct FrameView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int bytesPerPixel = 0;
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Clock: a 32-bit millisecond tick count that wraps like the original's.
  virtual std::uint32_t tickCount() = 0;
  // Blocks the whole program (the headless clock simply moves on).
  virtual void sleep(std::uint32_t milliseconds) = 0;
  // Seconds since the epoch, for seeding the random generator.
  virtual std::int64_t calendarSeconds() = 0;

  // The game window; text is UTF-8. Fails when no window can be made.
  // Called again while the window is open, it keeps the window and changes
  // its title and mode.
  virtual bool createWindow(const std::string& title, DisplayMode mode) = 0;
  virtual void destroyWindow() = 0;
  virtual bool windowOpen() const = 0;
  // The rectangle the window opens with (createWindow) instead of its
  // default size, where it still fits a display; its fullScreen is not
  // used: the mode is createWindow's.
  virtual void restoreWindowState(const WindowState& state) = 0;
  // How the frame is enlarged from the next frame on, and how it is now.
  virtual void setScaleFilter(ScaleFilter filter) = 0;
  virtual ScaleFilter scaleFilter() const = 0;
  // Whether the open window fills its display.
  virtual bool fullScreen() const = 0;
  // The window's state now; nothing while there is no window, or where the
  // window is not the player's to place (a browser's canvas).
  virtual std::optional<WindowState> windowState() const = 0;
  // Takes the next input event without waiting.
  virtual bool pollEvent(InputEvent& event) = 0;
  // Sleeps until input is waiting or `milliseconds` have passed, without
  // taking the input; true when some is waiting. (The headless clock does
  // not move: it returns at once.)
  virtual bool waitForEvent(std::uint32_t milliseconds) = 0;
  virtual void presentFrame(const FrameView& frame) = 0;
  virtual void setCursorVisible(bool visible) = 0;
  // Puts the pointer on a point of the frame, where the arrow keys and the
  // controller moved it; the MouseMove that may follow reports that point.
  virtual void movePointer(int x, int y) = 0;

  // Text input for an in-game field at `area`, where the input method places
  // its windows: TextInput and TextBackspace events arrive until it ends.
  // Enter still arrives as a key.
  virtual void beginTextInput(const FrameRect& area) = 0;
  virtual void endTextInput() = 0;

  // Modal message box without owner window; blocks until answered. When the
  // platform cannot show one, the fallback asks; without an answer from it
  // the text goes to standard error and the first button is taken.
  virtual MessageAnswer showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) = 0;
  void setMessageBoxFallback(MessageBoxFallback fallback) { messageBoxFallback_ = std::move(fallback); }
  virtual void beep() = 0;
  // Replaces the text of the desktop's clipboard (UTF-8).
  virtual void setClipboardText(const std::string& text) = 0;

  // Number of wave output channels that can sound at once (0 when there is
  // no sound device).
  virtual int waveOutputDeviceCount() = 0;

  // The one audio output of the run. It opens paused, in exactly `format`
  // (the backend converts to the device), and pulls sound through `pull`
  // while resumed. False when no device exists: the game then runs silent.
  // At most one output is open; close returns after the last pull has ended,
  // so `pull` and what it reads may be released afterwards.
  virtual bool openAudioOutput(const AudioFormat& format, AudioPull pull) = 0;
  virtual void pauseAudioOutput() = 0;
  virtual void resumeAudioOutput() = 0;
  virtual void closeAudioOutput() = 0;
  // True when the output is pulled on a virtual clock rather than in real
  // time: a pull may then wait for a producer thread, so that what was
  // captured does not depend on how fast that thread ran.
  virtual bool audioClockIsVirtual() const = 0;

  virtual int processId() = 0;
  // Full path of the program file.
  virtual std::string programPath() = 0;
  // Starts a program without waiting for it; it inherits no open files but
  // the standard streams. False when it cannot be started.
  virtual bool startProcess(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Returns when the process has ended, at once when there is none of that
  // number.
  virtual void waitForProcessEnd(long long processId) = 0;

 protected:
  std::optional<MessageAnswer> askFallback(const std::string& title, const std::string& text, MessageButtons buttons) {
    if (!messageBoxFallback_) return std::nullopt;
    return messageBoxFallback_(title, text, buttons);
  }

 private:
  MessageBoxFallback messageBoxFallback_;
};

}  // namespace platform
