// The executable: plays a game in a window, runs the sweep, or runs a game
// headless from a script.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/authoring_command.h"
#include "app/headless_session.h"
#include "assets/sweep_command.h"
#include "commands/engine.h"
#include "platform/codecs/library_codecs.h"
#include "platform/processes.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_platform.h"
#else
#include "platform/sdl/sdl_platform.h"
#endif
#include "shell/main_loop.h"
#include "shell/player_settings_text.h"
#include "shell/startup.h"

namespace {

constexpr const char* kUsage =
    "usage: monogatari [OPTIONS] [GAME_DIR]                play a game (default: the program's folder)\n"
    "       monogatari /sweep PID [GAME_DIR]               remove a finished game's temporary files\n"
    "       monogatari [OPTIONS] --headless --script FILE [--out DIR] GAME_DIR\n"
    "                                                      run a game without a window (see docs/headless.md)\n"
    "       monogatari check [--json] [OPTIONS] GAME_DIR   list the mistakes of a game's scenarios\n"
    "       monogatari pack [--force] [--strict] [OPTIONS] SRC_DIR DST_DIR\n"
    "                                                      make a packed game from a plain one\n"
    "       monogatari lsp                                 the language server for scenario editors, on\n"
    "                                                      standard input and output (see docs/authoring.md)\n"
    "options:\n"
    "       --integer-scale  scale the picture by whole factors only (sharp pixels, wider bars)\n"
    "       --scale-filter nearest|sharp|smooth\n"
    "                        how the picture is enlarged by a factor that is not whole: repeated\n"
    "                        pixels, repeated by the next whole factor then blended down (the\n"
    "                        default), or blended; whole factors always repeat pixels\n"
    "       --window-boxes   draw message boxes in the game window, never by the desktop\n"
    "       --text-hook stdout|clipboard\n"
    "                        write each page of speech and narration, as shown, to standard\n"
    "                        output (UTF-8, a blank line after each page) or the clipboard;\n"
    "                        control bytes of the game's text are written as \\x1B\n"
    "       --byte-key N     byte key of packed scenarios, JPEG pictures and saves (0-255)\n"
    "       --word-key N     word key of packed MP3 files (0-4294967295)\n"
    "                        N is decimal or hexadecimal with 0x; also from the environment\n"
    "                        variables MONOGATARI_BYTE_KEY and MONOGATARI_WORD_KEY\n"
    "       --soundfont FILE the General MIDI SoundFont (.sf2) for MIDI music; also from the\n"
    "                        environment variable MONOGATARI_SOUNDFONT (default: Debian's TimGM6mb)\n"
    "       --volume N, --music-volume N, --effects-volume N\n"
    "                        master, music (MIDI, MP3, CD) and sound-effect volume in percent\n"
    "                        (0-100) for this run; the game's kept volume is left as it is\n"
    "       --skip read|all  what skip mode (Tab) passes: only pages read before (the default)\n"
    "                        or all text\n"
    "       --version        print the version and exit\n"
    "       --help           print this text and exit\n"
    "keys and mouse while playing:\n"
    "       left click, Enter  go on; choose; close the error screen\n"
    "       right click        the game's own menu, where it has one\n"
    "       Space              skip a click wait, where the game allows it\n"
    "       Ctrl               hide or show the text windows\n"
    "       Up, Down           move through a choice menu\n"
    "       arrow keys         in a back-screen choice, put the pointer on the next area that way\n"
    "       F1                 the back-screen colour map (games under development)\n"
    "       F12                screenshot into the \"screenshots\" folder beside the saves\n"
    "       wheel up, Page Up  the backlog of pages shown; wheel down past the last page,\n"
    "                          a click or Enter closes it (Up, Down, Page Down scroll)\n"
    "       A                  auto-advance on or off: click waits end by themselves\n"
    "       Tab                skip mode on or off, or skip while held: read pages go by;\n"
    "                          it stops at choices, questions and pages not read yet\n"
    "       F5, F6             master volume down, up (10 % a press)\n"
    "       F7, F8             music volume down, up\n"
    "       F9, F10            sound-effect volume down, up; the levels are kept for the game\n"
    "       Alt+Enter          full screen or window\n"
    "       Esc                end the game\n"
    "in message boxes: Left, Right or Tab choose a button, Enter or Space press it, Esc cancels\n"
    "game controller: A Enter, B right click, X backlog, Y Ctrl, left shoulder Tab, right shoulder A,\n"
    "       Start F2, D-pad and left stick the arrow keys (repeated while held)\n"
    "exit status: 0, 1 when GAME_DIR is missing, holds no start scenario or lies too deep (its path longer\n"
    "             than 151 bytes in Shift_JIS), 2 for a bad command line;\n"
    "             check: 1 also when it finds mistakes; pack: 1 when it cannot pack\n"
    "             (with --strict also when the scenarios have mistakes: then nothing is packed)\n";

std::optional<unsigned long long> parseKey(const std::string& text, unsigned long long max) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
  if (error != std::errc() || end != last || first == last || value > max) return std::nullopt;
  return value;
}

struct Arguments {
  bool headless = false;
  bool integerScale = false;
  platform::ScaleFilter scaleFilter = platform::ScaleFilter::Sharp;
  bool windowBoxes = false;
  session::TextHook textHook = session::TextHook::None;
  std::filesystem::path script;
  std::filesystem::path out = ".";
  std::optional<std::string> soundFont;
  session::VolumeOverrides volume;
  session::SkipScope skipScope = session::SkipScope::ReadOnly;
  std::vector<std::string> positional;
};

// Keys from the environment first, so that the command line wins.
bool parseArguments(const std::vector<std::string>& args, Arguments& parsed, assets::ScrambleKeys& keys) {
  auto setKey = [&keys](const std::string& text, bool byteKey, const char* source) {
    std::optional<unsigned long long> value = parseKey(text, byteKey ? 0xFF : 0xFFFFFFFF);
    if (!value) {
      std::fprintf(stderr, "monogatari: %s: not a %s key: \"%s\"\n", source, byteKey ? "byte" : "word", text.c_str());
      return false;
    }
    if (byteKey) {
      keys.byteKey = static_cast<std::uint8_t>(*value);
    } else {
      keys.wordKey = static_cast<std::uint32_t>(*value);
    }
    return true;
  };
  if (const char* text = std::getenv("MONOGATARI_BYTE_KEY"); text && !setKey(text, true, "MONOGATARI_BYTE_KEY"))
    return false;
  if (const char* text = std::getenv("MONOGATARI_WORD_KEY"); text && !setKey(text, false, "MONOGATARI_WORD_KEY"))
    return false;
  if (const char* path = std::getenv("MONOGATARI_SOUNDFONT"); path && *path) parsed.soundFont = path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      parsed.headless = true;
    } else if (arg == "--integer-scale") {
      parsed.integerScale = true;
    } else if (arg == "--scale-filter" && hasValue) {
      const std::string& filter = args[++i];
      if (filter == "nearest") {
        parsed.scaleFilter = platform::ScaleFilter::Nearest;
      } else if (filter == "sharp") {
        parsed.scaleFilter = platform::ScaleFilter::Sharp;
      } else if (filter == "smooth") {
        parsed.scaleFilter = platform::ScaleFilter::Smooth;
      } else {
        std::fprintf(stderr, "monogatari: --scale-filter: not nearest, sharp or smooth: \"%s\"\n", filter.c_str());
        return false;
      }
    } else if (arg == "--window-boxes") {
      parsed.windowBoxes = true;
    } else if (arg == "--script" && hasValue) {
      parsed.script = args[++i];
    } else if (arg == "--out" && hasValue) {
      parsed.out = args[++i];
    } else if (arg == "--text-hook" && hasValue) {
      const std::string& target = args[++i];
      if (target == "stdout") {
        parsed.textHook = session::TextHook::Stdout;
      } else if (target == "clipboard") {
        parsed.textHook = session::TextHook::Clipboard;
      } else {
        std::fprintf(stderr, "monogatari: --text-hook: not stdout or clipboard: \"%s\"\n", target.c_str());
        return false;
      }
    } else if (arg == "--skip" && hasValue) {
      const std::string& scope = args[++i];
      if (scope == "read") {
        parsed.skipScope = session::SkipScope::ReadOnly;
      } else if (scope == "all") {
        parsed.skipScope = session::SkipScope::All;
      } else {
        std::fprintf(stderr, "monogatari: --skip: not read or all: \"%s\"\n", scope.c_str());
        return false;
      }
    } else if (arg == "--byte-key" && hasValue) {
      if (!setKey(args[++i], true, "--byte-key")) return false;
    } else if (arg == "--word-key" && hasValue) {
      if (!setKey(args[++i], false, "--word-key")) return false;
    } else if (arg == "--soundfont" && hasValue) {
      parsed.soundFont = args[++i];
    } else if ((arg == "--volume" || arg == "--music-volume" || arg == "--effects-volume") && hasValue) {
      const std::optional<int> level = shell::parseVolumeLevel(args[++i]);
      if (!level) {
        std::fprintf(stderr, "monogatari: %s: not a volume from 0 to 100: \"%s\"\n", arg.c_str(), args[i].c_str());
        return false;
      }
      std::optional<int>& setting = arg == "--volume"         ? parsed.volume.master
                                    : arg == "--music-volume" ? parsed.volume.music
                                                              : parsed.volume.effects;
      setting = level;
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return true;
}

// A game folder must exist before anything of the game runs.
bool isGameFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::fprintf(stderr, "monogatari: %s: no such game folder\n", folder.c_str());
  return false;
}

void reportNoStartScenario(const std::filesystem::path& folder) {
  std::fprintf(stderr, "monogatari: %s: no start scenario (start.st1 or start.txt)\n", folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything is written: a reader that quits must not end the game.
  platform::processes::ignoreBrokenPipes();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto given = [&args](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (given("--help") || given("-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (given("--version")) {
    std::printf("monogatari %s\n", MONOGATARI_VERSION);
    return 0;
  }
  // The author's subcommands take the keys as playing does.
  if (!args.empty() && app::isAuthoringCommand(args[0])) {
    const app::AuthoringFlags flags = app::takeAuthoringFlags(args);
    Arguments parsed;
    assets::ScrambleKeys keys;
    if (!parseArguments(args, parsed, keys) || parsed.headless) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return app::runAuthoringCommand(parsed.positional, flags, keys);
  }
  EngineOptions options;
  Arguments parsed;
  if (!parseArguments(args, parsed, options.scrambleKeys)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  options.textHook = parsed.textHook;
  options.volume = parsed.volume;
  options.skipScope = parsed.skipScope;
  if (parsed.soundFont) options.soundFontPath = *parsed.soundFont;
  const std::vector<std::string>& words = parsed.positional;
  if (parsed.headless) {
    if (parsed.script.empty() || words.size() != 1) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    options.gameFolder = words[0];
    if (!isGameFolder(options.gameFolder)) return 1;
    const std::filesystem::path folder = options.gameFolder;
    const int status = app::runHeadlessScript(parsed.script, parsed.out, std::move(options));
    if (status == 1) reportNoStartScenario(folder);
    return status;
  }

  // The sweep is recognised on the command line as one text, the way a
  // Windows program receives it.
  std::string commandLine;
  for (const std::string& word : words) commandLine += (commandLine.empty() ? "" : " ") + word;
  std::optional<std::filesystem::path> folder;
  if (const std::optional<assets::SweepCommand> sweep = assets::parseSweepCommand(commandLine)) {
    if (sweep->gameFolder) folder = *sweep->gameFolder;
  } else if (words.size() == 1) {
    folder = words[0];
  } else if (words.size() > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
#if defined(__EMSCRIPTEN__)
  platform::WebPlatform sdl;
#else
  platform::SdlPlatform sdl;
#endif
  sdl.setIntegerScaling(parsed.integerScale);
  sdl.setScaleFilter(parsed.scaleFilter);
  sdl.setSystemMessageBoxes(!parsed.windowBoxes);
  if (!folder) {
    const std::filesystem::path program = sdl.programPath();
    folder = program.empty() ? std::filesystem::current_path() : program.parent_path();
  }
  options.gameFolder = std::filesystem::absolute(*folder);
  if (!isGameFolder(options.gameFolder)) return 1;
  options.keepPlayerSettings = true;
  platform::LibraryCodecs codecs(platform::ffmpeg::MovieClock::RealTime);
  Engine engine(sdl, codecs, std::move(options));
  shell::StartupResult started = shell::startUp(engine, commandLine);
  if (started.outcome == shell::StartupResult::Outcome::NoStartScenario) {
    reportNoStartScenario(engine.options.gameFolder);
    return 1;
  }
  if (started.outcome == shell::StartupResult::Outcome::FolderTooDeep) return 1;
  if (started.outcome != shell::StartupResult::Outcome::Run) return 0;
  return shell::runMainLoop(engine);
}
