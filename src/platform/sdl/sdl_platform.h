// The SDL2 backend of the platform interface. Implements: the game window
// (windowed: resizable, frame stretched; full screen: desktop full screen,
// letterboxed), frame presentation through a streaming texture, input
// polling mapped to frame coordinates, waiting for input, message boxes,
// beep, cursor, clock, process number, the count of sound output devices,
// processes (started detached, waited for by polling), and text input with
// the input method.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/frame_placement.h"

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
  bool pollEvent(InputEvent& event) override;
  bool waitForEvent(std::uint32_t milliseconds) override;
  void presentFrame(const FrameView& frame) override;
  void setCursorVisible(bool visible) override;
  void beginTextInput(const FrameRect& area) override;
  void endTextInput() override;

  MessageAnswer showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) override;
  void beep() override;

  int waveOutputDeviceCount() override;

  int processId() override;
  std::string programPath() override;
  bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
  void waitForProcessEnd(long long processId) override;

 private:
  friend class SdlPlatformProbe;

  // Maps one SDL event; false for events the engine has no use for.
  bool translateEvent(const SDL_Event& sdlEvent, InputEvent& event);
  // Window coordinates to frame coordinates for the current window size.
  FramePoint windowToFrame(int windowX, int windowY) const;
  // Clears the output and draws the current texture into its placement,
  // without presenting.
  void drawFrame();
  bool ensureTexture(std::uint32_t textureFormat, int width, int height);
  bool openAudio();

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
  FrameFit fit_ = FrameFit::Stretch;
  bool cursorVisible_ = true;
  bool textInputOn_ = false;
  std::uint32_t beepDevice_ = 0;
};

}  // namespace platform
