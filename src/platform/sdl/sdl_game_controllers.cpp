// SDL2 backend, game controllers and the pointer the arrows move. Implements:
// controllers opened as they are plugged in and closed as they go, their
// buttons and left stick turned into keys and the right click by
// controller_mapping.h, the held direction's repeat, and putting the system's
// pointer on a frame point.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/debug_log.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {
namespace {

// Buttons without a case here, such as paddles or a touchpad, come back empty, and
// translateControllerEvent then drops both their presses and their releases.
std::optional<ControllerButton> controllerButtonOf(Uint8 button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return ControllerButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ControllerButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ControllerButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
    default: return std::nullopt;
  }
}

// Resets the whole event first, so no coordinates or text from an earlier use stay beside the key.
void keyEvent(InputEvent& event, Key key) {
  event = InputEvent{};
  event.type = InputEvent::Type::KeyDown;
  event.key = key;
}

}  // namespace

// Called by startVideo once video is up. A failure is only logged, and video still counts as
// started.
void SdlPlatform::startControllers() {
  // The controllers already plugged in arrive as device events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    debug_log::write("SDL", std::string("no game controllers: ") + SDL_GetError());
}

// Looks each controller up by its instance id, since only ids are kept. The destructor calls this
// before SDL_Quit, while the lookup still works.
void SdlPlatform::closeControllers() {
  for (const std::int32_t id : controllerIds_) SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
  controllerIds_.clear();
  heldDirection_.clear();
}

// True means the event was filled. False also covers controller events used up here, such as a
// device change or a release. Device events are handled even without a window, so a controller
// plugged in before it exists is already open when the game starts.
bool SdlPlatform::translateControllerEvent(const SDL_Event& sdlEvent, InputEvent& event) {
  switch (sdlEvent.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here the event's number is a device index, while the removal event carries an instance id.
      // The id is therefore read from the opened controller and kept for later lookups.
      SDL_GameController* controller = SDL_GameControllerOpen(sdlEvent.cdevice.which);
      if (controller == nullptr) {
        debug_log::write("SDL", std::string("a game controller cannot be opened: ") + SDL_GetError());
        return false;
      }
      const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // The controllers plugged in at start may be announced twice.
      if (std::find(controllerIds_.begin(), controllerIds_.end(), id) != controllerIds_.end()) {
        // SDL counts opens of the same controller, so this gives back only the extra one and the
        // first stays usable.
        SDL_GameControllerClose(controller);
        return false;
      }
      controllerIds_.push_back(id);
      const char* name = SDL_GameControllerName(controller);
      debug_log::write("SDL", std::string("game controller: ") + (name != nullptr ? name : "(no name)"));
      return false;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = std::find(controllerIds_.begin(), controllerIds_.end(), sdlEvent.cdevice.which);
      if (found == controllerIds_.end()) return false;
      SDL_GameControllerClose(SDL_GameControllerFromInstanceID(*found));
      controllerIds_.erase(found);
      // One held direction is shared by all controllers, so unplugging any of them ends it.
      heldDirection_.clear();
      return false;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (window_ == nullptr) return false;
      const std::optional<ControllerButton> button = controllerButtonOf(sdlEvent.cbutton.button);
      if (!button) return false;
      const ControllerPress press = controllerPress(*button);
      // A release only ends a held direction; no KeyUp event is made for a controller.
      if (sdlEvent.type == SDL_CONTROLLERBUTTONUP) {
        if (isDirectionButton(*button)) heldDirection_.release(press.key);
        return false;
      }
      switch (press.kind) {
        case ControllerPress::Kind::Nothing: return false;
        case ControllerPress::Kind::RightButton:
          event = InputEvent{};
          event.type = InputEvent::Type::RightButtonDown;
          // A controller has no position of its own, so the click lands on the last known pointer
          // position, in frame coordinates.
          event.x = pointer_.x;
          event.y = pointer_.y;
          return true;
        case ControllerPress::Kind::Key:
          keyEvent(event, isDirectionButton(*button) ? heldDirection_.press(press.key, SDL_GetTicks()) : press.key);
          return true;
      }
      return false;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (window_ == nullptr) return false;
      if (sdlEvent.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && sdlEvent.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
      SDL_GameController* controller = SDL_GameControllerFromInstanceID(sdlEvent.caxis.which);
      if (controller == nullptr) return false;
      // The event reports one axis, but a direction depends on both, so both are read afresh.
      const std::optional<Key> key =
          heldDirection_.moveStick(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                   SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY), SDL_GetTicks());
      if (!key) return false;
      keyEvent(event, *key);
      return true;
    }
    default: return false;
  }
}

// pollEvent calls this only when the queue yields no event, so real input goes ahead of a repeat.
bool SdlPlatform::repeatHeldDirection(InputEvent& event) {
  if (window_ == nullptr) return false;
  const std::optional<Key> key = heldDirection_.repeatDue(SDL_GetTicks());
  if (!key) return false;
  keyEvent(event, *key);
  return true;
}

void SdlPlatform::movePointer(int x, int y) {
  // Kept even without a window, so a later controller right click uses this point.
  pointer_ = {x, y};
  // Before the first frame the window shows nothing to point at.
  if (window_ == nullptr || textureWidth_ <= 0 || textureHeight_ <= 0) return;
  const FramePlacement placement = windowPlacement();
  if (placement.width <= 0 || placement.height <= 0) return;
  // The middle of the frame pixel in window coordinates.
  auto toWindow = [](int frameCoordinate, int start, int extent, int frameExtent) {
    // With a 640-wide frame placed at 160 and 960 wide, x = 10 gives 21 * 960 / 1280 = 15, so 175.
    // The 64-bit product cannot overflow.
    return start + static_cast<int>((std::int64_t{frameCoordinate} * 2 + 1) * extent / (std::int64_t{frameExtent} * 2));
  };
  const int windowX = toWindow(x, placement.x, placement.width, textureWidth_);
  const int windowY = toWindow(y, placement.y, placement.height, textureHeight_);
  // Set before the warp, whose motion event translateEvent matches against it to report this exact
  // frame point. Converting back could miss it: at half size, frame columns 100 and 101 both map
  // to window column 50.
  pointerMove_ = PointerMove{windowX, windowY, pointer_};
  SDL_WarpMouseInWindow(window_, windowX, windowY);
}

}  // namespace platform
