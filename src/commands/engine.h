// The whole state of one running game. Every table of the interpreter is a
// member here; command handlers are free functions taking the Engine.
//
// Threads. Everything reachable from the Engine belongs to the main thread
// and is read and written there without locks. Three other threads exist:
// the audio device's thread, which runs the pull callback given to
// Platform::openAudioOutput, the MP3 decoder thread, and a playing movie's
// decoder thread. They touch only what the sound subsystem makes for them
// (its command queue and the buffers the callback reads, each guarded inside
// sound/) and the movie's own queues of pictures and sound (guarded inside
// the platform's MoviePlayback). None ever reaches into another member of
// the Engine, and the main thread reaches those queues and buffers only
// through their owners' functions.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_resolver.h"
#include "commands/dispatcher.h"
#include "commands/tick_requests.h"
#include "graphics/animation_state.h"
#include "graphics/click_mark.h"
#include "graphics/display.h"
#include "graphics/layer_state.h"
#include "graphics/movie_state.h"
#include "graphics/pseudo_cursor.h"
#include "graphics/transition_state.h"
#include "platform/codecs.h"
#include "platform/platform.h"
#include "save/save_state.h"
#include "script/call_stack.h"
#include "script/choice_menu.h"
#include "script/dispatcher_state.h"
#include "script/error_reports.h"
#include "script/scenario_store.h"
#include "script/timed_wait_state.h"
#include "script/wait_state.h"
#include "session/game_settings.h"
#include "session/notices_state.h"
#include "session/player_volume_state.h"
#include "session/reading_aids_state.h"
#include "session/settings_panel_state.h"
#include "session/shell_state.h"
#include "session/skip_state.h"
#include "session/window_memory_state.h"
#include "sound/sound_state.h"
#include "text/font_catalog.h"
#include "text/font_folder_state.h"
#include "text/text_renderer.h"
#include "text/text_windows.h"
#include "text/variable_display.h"
#include "vars/random_generator.h"
#include "vars/text_input_state.h"
#include "vars/variable_table.h"

struct EngineOptions {
  std::filesystem::path gameFolder;
  // Pixel layout of the 16-bit display (5-6-5 or 5-5-5).
  graphics::PixelFormat layout16 = graphics::PixelFormat::rgb565();
  // Face of the error screen and other default text.
  std::string defaultFontFamily = "IPAGothic";
  // Keys of packed files (--byte-key, --word-key or the environment).
  assets::ScrambleKeys scrambleKeys;
  // The General MIDI SoundFont that MIDI music is played with.
  std::string soundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // Where each page of text shown is written (--text-hook).
  session::TextHook textHook = session::TextHook::None;
  // The player's volume for this run (--volume, --music-volume, --effects-volume).
  session::VolumeOverrides volume;
  // Whether the player's settings of this game are read from and written to
  // the user's data folder: a game in the window does; a headless run
  // sounds the same on every machine.
  bool keepPlayerSettings = false;
  // Which pages skip mode passes (--skip), kept in the game settings.
  session::SkipScope skipScope = session::SkipScope::ReadOnly;
};

namespace sound {
struct SoundDevices;
}

class Engine {
 public:
  Engine(platform::Platform& platform, platform::Codecs& codecs, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  platform::Platform& platform;
  platform::Codecs& codecs;
  EngineOptions options;

  session::ShellState shell;
  session::Notices notices;
  session::ReadingAids readingAids;
  session::PlayerVolume playerVolume;
  session::SkipMode skipMode;
  session::SettingsPanel settingsPanel;
  session::WindowMemory windowMemory;
  session::GameSettings settings;

  script::ScenarioStore store;
  int currentLine = 0;
  // What the running line asks of the tick (its frame, the end of the game).
  commands::TickRequests requests;
  script::WaitState wait;
  script::TimedWait timedWait;
  script::DispatcherState dispatcherState;
  script::ScenarioCallStack callStack;
  script::CommandDispatcher dispatcher;
  script::ErrorReports errorReports;
  script::ChoiceMenu choice;
  // The font of the choice options (ChoiceMenu::faceName).
  text::TextFont choiceFont;

  vars::VariableTable variables;
  vars::StringVariableTable strings;
  vars::RandomGenerator random;
  vars::TextInputState textInput;
  save::SaveState save;

  assets::AssetResolver assets;
  graphics::DisplayContext display;
  graphics::LayerState layers;
  graphics::TransitionState transitions;
  graphics::AnimationState animations;
  graphics::ClickMark clickMark;
  graphics::PseudoCursor pseudoCursor;
  graphics::MovieState movie;
  text::TextRenderer defaultText;
  text::DialogueWindow dialogueWindow;
  text::TextWindow textWindow;
  text::TextPage textPage;
  text::TextStyle textStyle;
  text::Typewriter typewriter;
  text::FontCatalog fonts;
  text::FontFolder fontFolder;
  text::VariableDisplay variableDisplay;
  sound::SoundState sound;
  // Made last and dropped first: it stops the sound threads while everything
  // else still stands.
  std::unique_ptr<sound::SoundDevices> soundDevices;
};
