// SDL2 backend, window side. Implements: SDL start and stop, the game window
// and its renderer, frame presentation (5-6-5, 5-5-5 and 24-bit frames into a
// streaming texture, scaled by the chosen filter: nearest-neighbour, linear, or
// nearest-neighbour by a whole factor into a second texture and linear from
// there), the window's opening size and its state, input event translation
// (Alt+Enter switches between window and full screen), waiting for input,
// cursor visibility, clock, process number, processes, text input (SDL's
// text events, so the input method composes Japanese).
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <ctime>
#include <vector>

#include "platform/debug_log.h"
#include "platform/processes.h"
#include "platform/sdl/display_presence.h"
#include "platform/sdl/library_messages.h"

namespace platform {

namespace {

// 2-byte frames hold little-endian words, which SDL's packed 16-bit formats
// read in host order.
static_assert(std::endian::native == std::endian::little, "16-bit frames are passed to SDL as host-order words");

struct FrameFormat {
  int bytesPerPixel;
  std::uint32_t redMask;
  std::uint32_t greenMask;
  std::uint32_t blueMask;
  std::uint32_t textureFormat;
};

// The 3-byte layouts store channel bytes in mask order, lowest byte first:
// red mask 0xFF0000 means the bytes blue, green, red, which is SDL's BGR24.
constexpr FrameFormat kFrameFormats[] = {
    {2, 0xF800, 0x07E0, 0x001F, SDL_PIXELFORMAT_RGB565},      {2, 0x7C00, 0x03E0, 0x001F, SDL_PIXELFORMAT_RGB555},
    {2, 0x001F, 0x07E0, 0xF800, SDL_PIXELFORMAT_BGR565},      {2, 0x001F, 0x03E0, 0x7C00, SDL_PIXELFORMAT_BGR555},
    {3, 0xFF0000, 0x00FF00, 0x0000FF, SDL_PIXELFORMAT_BGR24}, {3, 0x0000FF, 0x00FF00, 0xFF0000, SDL_PIXELFORMAT_RGB24},
};

std::uint32_t textureFormatFor(const FrameView& frame) {
  for (const FrameFormat& format : kFrameFormats) {
    if (format.bytesPerPixel == frame.bytesPerPixel && format.redMask == frame.redMask &&
        format.greenMask == frame.greenMask && format.blueMask == frame.blueMask) {
      return format.textureFormat;
    }
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
// The pre-scaled frame's largest side: 4096 holds six frames across (47 MB
// at most) and any renderer takes it.
constexpr int kLargestPreScaled = 4096;

bool translateKey(SDL_Keycode symbol, Key& key) {
  switch (symbol) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_LCTRL:
    case SDLK_RCTRL: key = Key::Control; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_F1: key = Key::F1; return true;
    case SDLK_F2: key = Key::F2; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    case SDLK_F12: key = Key::F12; return true;
    case SDLK_PAGEUP: key = Key::PageUp; return true;
    case SDLK_PAGEDOWN: key = Key::PageDown; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_F5: key = Key::F5; return true;
    case SDLK_F6: key = Key::F6; return true;
    case SDLK_F7: key = Key::F7; return true;
    case SDLK_F8: key = Key::F8; return true;
    case SDLK_F9: key = Key::F9; return true;
    case SDLK_F10: key = Key::F10; return true;
    default: return false;
  }
}

}  // namespace

SdlPlatform::SdlPlatform() {
  const DisplayEnvironment environment = processDisplayEnvironment();
  desktopReachable_ = desktopReachable(environment);
  routeLibraryMessages(environment);
  // Closing the window is reported by its own window event; without this
  // hint SDL would also send a quit event and the close would arrive twice.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Starts SDL's clock only; video and audio start when first needed.
  SDL_Init(0);
}

SdlPlatform::~SdlPlatform() {
  closeControllers();
  destroyWindow();
  if (beepDevice_ != 0) SDL_CloseAudioDevice(beepDevice_);
  closeAudioOutput();
  SDL_Quit();
}

std::uint32_t SdlPlatform::tickCount() { return SDL_GetTicks(); }

void SdlPlatform::sleep(std::uint32_t milliseconds) { SDL_Delay(milliseconds); }

std::int64_t SdlPlatform::calendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

int SdlPlatform::processId() { return static_cast<int>(getpid()); }

std::string SdlPlatform::programPath() { return processes::programPath(); }

bool SdlPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments) {
  return processes::startDetachedProcess(program, arguments);
}

void SdlPlatform::waitForProcessEnd(long long processId) {
  constexpr std::uint32_t kPollMilliseconds = 100;
  processes::waitForProcessEnd(processId, kPollMilliseconds);
}

bool SdlPlatform::startVideo() {
  if (videoStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    debug_log::write("SDL", std::string("no video driver: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  debug_log::write("SDL", std::string("video driver: ") + SDL_GetCurrentVideoDriver());
  startControllers();
  return true;
}

bool SdlPlatform::createWindow(const std::string& title, DisplayMode mode) {
  const bool fullScreen = mode == DisplayMode::FullScreen;
  if (window_ != nullptr) {
    // The window a message box opened early becomes the game's window.
    SDL_SetWindowTitle(window_, title.c_str());
    setFullScreen(fullScreen);
    return true;
  }
  if (!startVideo()) return false;
  // Made as a window in both modes (full screen follows), so that Alt+Enter
  // back to a window gives one the player can size.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const DesktopRect opening = openingRect();
  window_ = SDL_CreateWindow(title.c_str(), opening.x, opening.y, opening.width, opening.height, flags);
  if (window_ == nullptr) return false;
  fullScreen_ = false;
  coveringDisplay_ = false;
  windowedX_ = opening.x;
  windowedY_ = opening.y;
  windowedWidth_ = opening.width;
  windowedHeight_ = opening.height;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    destroyWindow();
    return false;
  }
  setFullScreen(fullScreen);
  // SDL starts with text input on; the game asks for it only for its field.
  SDL_StopTextInput();
  SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  // Black until the first frame arrives, like the window's background.
  drawFrame();
  SDL_RenderPresent(renderer_);
  return true;
}

DesktopRect SdlPlatform::openingRect() const {
  if (!windowSizedByDesktop_) return {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth, kWindowHeight};
  std::vector<DesktopRect> usableAreas;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
      usableAreas.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  if (restoredWindow_)
    if (const std::optional<DesktopRect> remembered = rememberedWindowRect(*restoredWindow_, usableAreas))
      return *remembered;
  // The first display is where SDL centres a window.
  const WindowSize size =
      usableAreas.empty()
          ? WindowSize{kWindowWidth, kWindowHeight}
          : wholeMultipleWindow(usableAreas.front().width, usableAreas.front().height, kWindowWidth, kWindowHeight);
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height};
}

std::optional<WindowState> SdlPlatform::windowState() const {
  if (window_ == nullptr || !windowSizedByDesktop_) return std::nullopt;
  // In full screen the window's rectangle is the display's; the one kept is
  // the window's before.
  if (fullScreen_) return WindowState{windowedX_, windowedY_, windowedWidth_, windowedHeight_, true};
  WindowState state;
  SDL_GetWindowPosition(window_, &state.x, &state.y);
  SDL_GetWindowSize(window_, &state.width, &state.height);
  return state;
}

void SdlPlatform::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (!on) {
    if (coveringDisplay_) {
      // Back to the window the player had.
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
      coveringDisplay_ = false;
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    return;
  }
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  if (windowManagerRuns()) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // Full screen is a request to the window manager; on a bare X server the
  // window is made to cover the display instead.
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  coveringDisplay_ = true;
}

void SdlPlatform::toggleFullScreen() {
  setFullScreen(!fullScreen_);
  drawFrame();
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::destroyWindow() {
  if (preScaled_ != nullptr) SDL_DestroyTexture(preScaled_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  preScaled_ = nullptr;
  preScaledWidth_ = 0;
  preScaledHeight_ = 0;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureFormat_ = 0;
  textureWidth_ = 0;
  textureHeight_ = 0;
  textureHoldsFrame_ = false;
}

bool SdlPlatform::pollEvent(InputEvent& event) {
  if (!videoStarted_) return false;
  SDL_Event sdlEvent;
  while (SDL_PollEvent(&sdlEvent) != 0) {
    if (translateEvent(sdlEvent, event)) return true;
  }
  return repeatHeldDirection(event);
}

bool SdlPlatform::waitForEvent(std::uint32_t milliseconds) {
  if (!videoStarted_) {
    SDL_Delay(milliseconds);
    return false;
  }
  // A held direction's repeat counts as input when it falls due.
  const std::optional<std::uint32_t> untilRepeat = heldDirection_.untilRepeat(SDL_GetTicks());
  if (untilRepeat == 0U) return true;
  const std::uint32_t wait = untilRepeat ? std::min(milliseconds, *untilRepeat) : milliseconds;
  // Without an event to fill SDL only looks: the event stays queued for pollEvent.
  const auto timeout = static_cast<int>(std::min<std::uint32_t>(wait, INT_MAX));
  if (SDL_WaitEventTimeout(nullptr, timeout) != 0) return true;
  return heldDirection_.untilRepeat(SDL_GetTicks()) == 0U;
}

FramePlacement SdlPlatform::outputPlacement() const {
  int outputWidth = 0;
  int outputHeight = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return {};
  const int frameWidth = textureWidth_ > 0 ? textureWidth_ : kWindowWidth;
  const int frameHeight = textureHeight_ > 0 ? textureHeight_ : kWindowHeight;
  const FrameFit fit = integerScaling_ ? FrameFit::WholeFactorLetterbox : FrameFit::Letterbox;
  return placeFrame(outputWidth, outputHeight, frameWidth, frameHeight, fit);
}

FramePlacement SdlPlatform::windowPlacement() const {
  int outputWidth = 0;
  int outputHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return {};
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  // On a high-density display the output has more pixels than the window
  // has coordinates; the frame is placed in pixels and mapped back.
  const FramePlacement inPixels = outputPlacement();
  auto toWindowX = [&](int x) { return static_cast<int>(std::int64_t{x} * windowWidth / outputWidth); };
  auto toWindowY = [&](int y) { return static_cast<int>(std::int64_t{y} * windowHeight / outputHeight); };
  const int left = toWindowX(inPixels.x);
  const int top = toWindowY(inPixels.y);
  return {left, top, toWindowX(inPixels.x + inPixels.width) - left, toWindowY(inPixels.y + inPixels.height) - top};
}

FramePoint SdlPlatform::windowToFrame(int windowX, int windowY) const {
  const int frameWidth = textureWidth_ > 0 ? textureWidth_ : kWindowWidth;
  const int frameHeight = textureHeight_ > 0 ? textureHeight_ : kWindowHeight;
  return outputToFrame(windowPlacement(), frameWidth, frameHeight, windowX, windowY);
}

bool SdlPlatform::translateEvent(const SDL_Event& sdlEvent, InputEvent& event) {
  if (sdlEvent.type == SDL_QUIT) {
    event = InputEvent{};
    event.type = InputEvent::Type::CloseRequest;
    return true;
  }
  if (translateControllerEvent(sdlEvent, event)) return true;
  if (window_ == nullptr) return false;
  const Uint32 windowId = SDL_GetWindowID(window_);
  switch (sdlEvent.type) {
    case SDL_MOUSEMOTION: {
      if (sdlEvent.motion.windowID != windowId) return false;
      const bool moved =
          pointerMove_ && pointerMove_->windowX == sdlEvent.motion.x && pointerMove_->windowY == sdlEvent.motion.y;
      const FramePoint point = moved ? pointerMove_->frame : windowToFrame(sdlEvent.motion.x, sdlEvent.motion.y);
      pointerMove_.reset();
      pointer_ = point;
      event = InputEvent{};
      event.type = InputEvent::Type::MouseMove;
      event.x = point.x;
      event.y = point.y;
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      // Every press counts on its own: the clicks count of a double click
      // is ignored on purpose.
      if (sdlEvent.button.windowID != windowId) return false;
      InputEvent::Type type;
      if (sdlEvent.button.button == SDL_BUTTON_LEFT) {
        type = InputEvent::Type::LeftButtonDown;
      } else if (sdlEvent.button.button == SDL_BUTTON_RIGHT) {
        type = InputEvent::Type::RightButtonDown;
      } else {
        return false;
      }
      const FramePoint point = windowToFrame(sdlEvent.button.x, sdlEvent.button.y);
      const int frameWidth = textureWidth_ > 0 ? textureWidth_ : kWindowWidth;
      const int frameHeight = textureHeight_ > 0 ? textureHeight_ : kWindowHeight;
      // A press on a letterbox bar is not a click on the game.
      if (point.x < 0 || point.y < 0 || point.x >= frameWidth || point.y >= frameHeight) return false;
      pointer_ = point;
      event = InputEvent{};
      event.type = type;
      event.x = point.x;
      event.y = point.y;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (sdlEvent.wheel.windowID != windowId || sdlEvent.wheel.y == 0) return false;
      event = InputEvent{};
      event.type = InputEvent::Type::MouseWheel;
      event.y = sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdlEvent.wheel.y : sdlEvent.wheel.y;
      return true;
    }
    case SDL_TEXTINPUT: {
      if (!textInputOn_ || sdlEvent.text.windowID != windowId) return false;
      event = InputEvent{};
      event.type = InputEvent::Type::TextInput;
      event.text = sdlEvent.text.text;
      return true;
    }
    case SDL_KEYDOWN: {
      // Auto-repeated key-downs are delivered like the first one.
      if (sdlEvent.key.windowID != windowId) return false;
      if (textInputOn_ && sdlEvent.key.keysym.sym == SDLK_BACKSPACE) {
        event = InputEvent{};
        event.type = InputEvent::Type::TextBackspace;
        return true;
      }
      const SDL_Keycode symbol = sdlEvent.key.keysym.sym;
      if ((symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER) && (sdlEvent.key.keysym.mod & KMOD_ALT) != 0) {
        // Alt+Enter belongs to the window, not to the game.
        if (sdlEvent.key.repeat == 0) toggleFullScreen();
        return false;
      }
      Key key;
      if (!translateKey(symbol, key)) return false;
      event = InputEvent{};
      event.type = InputEvent::Type::KeyDown;
      event.key = key;
      return true;
    }
    case SDL_KEYUP: {
      Key key;
      if (sdlEvent.key.windowID != windowId || !translateKey(sdlEvent.key.keysym.sym, key)) return false;
      event = InputEvent{};
      event.type = InputEvent::Type::KeyUp;
      event.key = key;
      return true;
    }
    case SDL_WINDOWEVENT: {
      if (sdlEvent.window.windowID != windowId) return false;
      switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          event = InputEvent{};
          event.type = InputEvent::Type::CloseRequest;
          return true;
        case SDL_WINDOWEVENT_LEAVE:
          event = InputEvent{};
          event.type = InputEvent::Type::MouseLeft;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The engine presents only while the game waits, so a window
          // uncovered or resized meanwhile is redrawn from the last frame.
          drawFrame();
          SDL_RenderPresent(renderer_);
          return false;
        default: return false;
      }
    }
    default: return false;
  }
}

bool SdlPlatform::ensureTexture(std::uint32_t textureFormat, int width, int height) {
  if (texture_ != nullptr && textureFormat_ == textureFormat && textureWidth_ == width && textureHeight_ == height) {
    return true;
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  textureHoldsFrame_ = false;
  texture_ = SDL_CreateTexture(renderer_, textureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture_ == nullptr) {
    textureFormat_ = 0;
    textureWidth_ = 0;
    textureHeight_ = 0;
    return false;
  }
  textureFormat_ = textureFormat;
  textureWidth_ = width;
  textureHeight_ = height;
  return true;
}

void SdlPlatform::presentFrame(const FrameView& frame) {
  if (renderer_ == nullptr || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
  if (frame.pitch < frame.width * frame.bytesPerPixel) return;
  const std::uint32_t textureFormat = textureFormatFor(frame);
  // Unknown layouts are a mistake of the caller; nothing is shown.
  if (textureFormat == SDL_PIXELFORMAT_UNKNOWN) return;
  if (!ensureTexture(textureFormat, frame.width, frame.height)) return;
  if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch) != 0) return;
  textureHoldsFrame_ = true;
  drawFrame();
  SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlPlatform::preScaledFrame(int factor) {
  const int width = textureWidth_ * factor;
  const int height = textureHeight_ * factor;
  if (preScaled_ == nullptr || preScaledWidth_ != width || preScaledHeight_ != height) {
    if (preScaled_ != nullptr) SDL_DestroyTexture(preScaled_);
    preScaledWidth_ = 0;
    preScaledHeight_ = 0;
    preScaled_ = SDL_RenderTargetSupported(renderer_)
                     ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)
                     : nullptr;
    if (preScaled_ == nullptr) return nullptr;
    SDL_SetTextureScaleMode(preScaled_, SDL_ScaleModeLinear);
    preScaledWidth_ = width;
    preScaledHeight_ = height;
  }
  if (SDL_SetRenderTarget(renderer_, preScaled_) != 0) return nullptr;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  const bool drawn = SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  return drawn ? preScaled_ : nullptr;
}

void SdlPlatform::drawFrame() {
  if (renderer_ == nullptr) return;
  SDL_Texture* source = texture_;
  FramePlacement placement;
  if (textureHoldsFrame_) {
    placement = outputPlacement();
    const ScalingSteps steps = planScaling(placement, textureWidth_, textureHeight_, scaleFilter_, kLargestPreScaled);
    if (steps.preScale > 1) source = preScaledFrame(steps.preScale);
    // Without the intermediate texture the frame is sampled linearly itself.
    if (source == nullptr) source = texture_;
    if (source == texture_)
      SDL_SetTextureScaleMode(texture_, steps.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!textureHoldsFrame_) return;
  const SDL_Rect destination{placement.x, placement.y, placement.width, placement.height};
  SDL_RenderCopy(renderer_, source, nullptr, &destination);
}

void SdlPlatform::setClipboardText(const std::string& text) {
  if (videoStarted_) SDL_SetClipboardText(text.c_str());
}

void SdlPlatform::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  // Before the window exists the wish is kept and applied on creation.
  if (videoStarted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::beginTextInput(const FrameRect& area) {
  if (window_ == nullptr) return;
  const FramePlacement placement = windowPlacement();
  SDL_Rect rect{placement.x + area.x * placement.width / kWindowWidth,
                placement.y + area.y * placement.height / kWindowHeight, area.width * placement.width / kWindowWidth,
                area.height * placement.height / kWindowHeight};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
  textInputOn_ = true;
}

void SdlPlatform::endTextInput() {
  if (textInputOn_) SDL_StopTextInput();
  textInputOn_ = false;
}

}  // namespace platform
