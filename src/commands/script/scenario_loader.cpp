// Scenario loading with its error reports and the screens of a file too large.
#include "commands/script/scenario_loader.h"

#include <memory>
#include <optional>
#include <string>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "core/cp932.h"
#include "script/labels.h"
#include "script/scenario_text.h"

namespace script {
namespace {

// Far more than the largest scenario the line limits allow (4500 lines of
// 94 bytes, under half a megabyte), so only a file that breaks those limits,
// is stuffed with tabs or goes on past its end-of-file byte is read in part.
constexpr std::size_t kScenarioReadBytes = 2 * 1024 * 1024;

// Three screens with pauses during which nothing else runs, before the end
// of the game. The pauses go through the platform clock.
void showForcedStopScreens(Engine& engine, SplitStatus status, std::string_view fileName) {
  struct Screen {
    const char* message;
    const char* detail;
    std::uint32_t pause;
  };
  const Screen tooManyLines[] = {
      {"シナリオが４５００行を超えています", nullptr, 5000},
      {"長いシナリオは＃別シナリオなどを使って", "分割するようにしてください", 3000},
      {"メモリーが破壊される恐れがあるので", "安全の為、３秒後に強制終了します", 5000},
  };
  const Screen lineTooLong[] = {
      {"シナリオに９５文字を超えた行が存在します", nullptr, 5000},
      {"シナリオは１行９４（全角４７）文字までです", "無理に実行するはメモリー上、危険です", 3000},
      {"メモリーが破壊される恐れがあるので", "安全の為、３秒後に強制終了します", 5000},
  };
  for (const Screen& screen : status == SplitStatus::TooManyLines ? tooManyLines : lineTooLong) {
    std::string detail = screen.detail ? core::sjis(screen.detail) : std::string(fileName);
    reportScriptError(engine, core::sjis(screen.message), detail);
    engine.platform.sleep(screen.pause);
  }
}

}  // namespace

LoadStatus loadScenario(Engine& engine, std::string_view fileName) {
  // A copy: the name may point into state that loading replaces.
  const std::string name(fileName);
  const assets::FileRead file = engine.assets.gameFolder.readFile(name, kScenarioReadBytes);
  const std::optional<std::uint8_t> key =
      engine.shell.packedMode ? std::optional<std::uint8_t>(engine.assets.keys.byteKey) : std::nullopt;
  // The limits stop a byte-by-byte read within the first bytes of a longer
  // file; one that passes them there is refused like an unopenable one.
  if (file.status != assets::ReadStatus::Read ||
      (file.cut &&
       splitScenarioText(file.bytes, key, *std::make_unique<ScenarioStore>()).status == SplitStatus::Loaded)) {
    reportScriptError(engine, core::sjis("ファイルがオープンできません"), name);
    return LoadStatus::Unopenable;
  }
  SplitResult result = splitScenarioText(file.bytes, key, engine.store);
  if (result.status != SplitStatus::Loaded) {
    showForcedStopScreens(engine, result.status, name);
    return LoadStatus::TooLarge;
  }
  normaliseMarkers(engine.store);
  indexLabels(engine.store);
  return LoadStatus::Loaded;
}

bool runBalanceCheck(Engine& engine) {
  BalanceResult result = checkBlockBalance(engine.store);
  switch (result.kind) {
    case BalanceResult::Kind::Balanced: return true;
    case BalanceResult::Kind::ExtraBlockEnd:
      reportScriptError(engine, core::sjis("「＃＃＃＃」が多いか位置が違います。"),
                        std::to_string(result.number) + core::sjis(" 行目の「＃＃＃＃」をチェックしてください"));
      break;
    case BalanceResult::Kind::MissingBlockEnds:
      reportScriptError(engine,
                        core::sjis("「＃＃＃＃」が ") + std::to_string(result.number) + core::sjis(" 個 足りません"),
                        core::sjis("シナリオを再チェックしてください"));
      break;
  }
  return false;
}

}  // namespace script
