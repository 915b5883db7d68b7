// The SDL2 backend of the platform interface. Implements: the game window
// (resizable, opening at the largest whole multiple of the frame the desktop
// holds or where the player left it; the frame scaled with its aspect kept,
// by whole factors when asked, through the chosen filter; full screen on the
// desktop, letterboxed; Alt+Enter switches between the two; drawn at the
// display's own pixel density), frame presentation through a streaming
// texture, input polling mapped to frame coordinates in
// every mode, waiting for input, message boxes, beep, cursor, clock, process
// number, the count of sound output devices, the audio output, processes
// (started detached, waited for by polling), and text input with the input
// method, and game controllers (plugged in and out while playing). Its
// codecs are LibraryCodecs with the real-time movie clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/controller_mapping.h"
#include "platform/sdl/frame_placement.h"
#include "platform/sdl/window_size.h"

// Forward declarations keep SDL's headers out of the code that only creates
// the backend.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// SDL's state is per process, so at most one SdlPlatform lives at a time.
class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  std::uint32_t tickCount() override;
  void sleep(std::uint32_t milliseconds) override;
  std::int64_t calendarSeconds() override;

  bool createWindow(const std::string& title, DisplayMode mode) override;
  void destroyWindow() override;
  bool windowOpen() const override { return window_ != nullptr; }
  void restoreWindowState(const WindowState& state) override { restoredWindow_ = state; }
  std::optional<WindowState> windowState() const override;
  bool pollEvent(InputEvent& event) override;
  bool waitForEvent(std::uint32_t milliseconds) override;
  void presentFrame(const FrameView& frame) override;
  void setCursorVisible(bool visible) override;
  void movePointer(int x, int y) override;
  void beginTextInput(const FrameRect& area) override;
  void endTextInput() override;

  MessageAnswer showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) override;
  void beep() override;
  void setClipboardText(const std::string& text) override;

  int waveOutputDeviceCount() override;
  bool openAudioOutput(const AudioFormat& format, AudioPull pull) override;
  void pauseAudioOutput() override;
  void resumeAudioOutput() override;
  void closeAudioOutput() override;
  bool audioClockIsVirtual() const override { return false; }

  int processId() override;
  std::string programPath() override;
  bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
  void waitForProcessEnd(long long processId) override;

  // Scales the frame by whole factors only (when the output holds at least
  // one whole frame), so that every game pixel is a square of equal size.
  void setIntegerScaling(bool on) { integerScaling_ = on; }
  void setScaleFilter(ScaleFilter filter) override { scaleFilter_ = filter; }
  ScaleFilter scaleFilter() const override { return scaleFilter_; }
  bool fullScreen() const override { return fullScreen_; }
  // Off: message boxes are always drawn in the game window.
  void setSystemMessageBoxes(bool on) { systemMessageBoxes_ = on; }

 protected:
  // Off where the window is not the player's to size and place (a browser's
  // canvas): it opens at the frame's size and its state is not told.
  bool windowSizedByDesktop_ = true;

 private:
  friend class SdlPlatformProbe;

  // Starts SDL's video once; false when no video driver starts.
  bool startVideo();
  // Maps one SDL event; false for events the engine has no use for.
  bool translateEvent(const SDL_Event& sdlEvent, InputEvent& event);
  // Game controllers, opened as they are plugged in (those plugged in
  // before arrive as plugged in at start).
  void startControllers();
  void closeControllers();
  // Opens and closes controllers as they come and go; a press becomes the
  // key or click of controller_mapping.h. False for what gives no event.
  bool translateControllerEvent(const SDL_Event& sdlEvent, InputEvent& event);
  // A held direction's repeat, when due.
  bool repeatHeldDirection(InputEvent& event);
  // Where the frame lies in the output (pixels) and in the window (window
  // coordinates, which differ from pixels on high-density displays).
  FramePlacement outputPlacement() const;
  FramePlacement windowPlacement() const;
  // Window coordinates to frame coordinates for the current window size.
  FramePoint windowToFrame(int windowX, int windowY) const;
  // Where the window opens and how large: see window_size.h.
  DesktopRect openingRect() const;
  void setFullScreen(bool on);
  bool windowManagerRuns() const;
  void toggleFullScreen();
  // Whether a window would show on a display the player sees.
  bool windowReachesPlayer();
  // Clears the output and draws the current texture into its placement,
  // without presenting.
  void drawFrame();
  // The frame enlarged `factor` times with nearest-neighbour sampling into
  // the intermediate texture; nothing when the renderer cannot do it.
  SDL_Texture* preScaledFrame(int factor);
  bool ensureTexture(std::uint32_t textureFormat, int width, int height);
  bool openAudio();
  // SDL's audio callback: hands the device's buffer to audioPull_.
  static void pullAudio(void* userData, std::uint8_t* stream, int length);

  bool videoStarted_ = false;
  bool audioStarted_ = false;
  bool audioFailed_ = false;
  bool beepFailed_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t textureFormat_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool textureHoldsFrame_ = false;
  SDL_Texture* preScaled_ = nullptr;
  int preScaledWidth_ = 0;
  int preScaledHeight_ = 0;
  bool integerScaling_ = false;
  ScaleFilter scaleFilter_ = ScaleFilter::Sharp;
  std::optional<WindowState> restoredWindow_;
  bool fullScreen_ = false;
  // Full screen made by hand: a borderless window over the display.
  bool coveringDisplay_ = false;
  int windowedX_ = 0;
  int windowedY_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool systemMessageBoxes_ = true;
  // An X11 display or a Wayland socket is named: the desktop's box may show.
  bool desktopReachable_ = false;
  bool cursorVisible_ = true;
  bool textInputOn_ = false;
  std::vector<std::int32_t> controllerIds_;
  HeldDirection heldDirection_;
  // The pointer in frame coordinates, as last reported or moved.
  FramePoint pointer_{};
  // Where movePointer put the system's pointer (window coordinates) and the
  // frame point it stands for, so that the motion it causes reports that
  // point exactly, whatever the scale.
  struct PointerMove {
    int windowX = 0;
    int windowY = 0;
    FramePoint frame{};
  };
  std::optional<PointerMove> pointerMove_;
  std::uint32_t beepDevice_ = 0;
  std::uint32_t audioOutputDevice_ = 0;
  AudioPull audioPull_;
};

}  // namespace platform
