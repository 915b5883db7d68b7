// The checker's tests of the branches, choices and sub-scenarios: every
// option and boundary needs its marker before the block's "＃＃＃＃".
#include "commands/script/flow_checks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"
#include "script/choice_blocks.h"
#include "script/choice_menu.h"
#include "script/command_check.h"
#include "vars/expression.h"

namespace script {
namespace {

constexpr const char* kChoiceBlockCheck = "＃選択～＃＃＃＃をチェックしてください";

// The game looks for a marker past the block's end too, so a marker missing
// in its block is taken from a later block without a message. A block
// without its "＃＃＃＃" is reported at its opener, and its markers are not
// looked for: the game refuses the file.
void markerTarget(CommandCheck& check, int number, int reportLine, const char* checkUtf8) {
  const ScenarioStore& store = check.store();
  const int blockEnd = findBlockTarget(store, check.lineIndex(), core::sjis("＃＃＃＃"), BlockSearch::BlockEnd);
  if (blockEnd < 0) return;
  const int marker = findBlockTarget(store, check.lineIndex(), markerText(number), BlockSearch::Marker);
  if (marker >= 0 && marker < blockEnd) return;
  const std::string name = "＃" + std::to_string(number);
  check.report(reportLine, "該当ラベルがありません", core::sjis(checkUtf8),
               marker < 0 ? "no marker " + name + " at the top level of this block"
                          : "no marker " + name + " in this block, which ends at line " + std::to_string(blockEnd + 1) +
                                ": the game jumps to the " + name + " of a later block, at line " +
                                std::to_string(marker + 1));
}

void markerTargets(CommandCheck& check, int first, int last, int reportLine, const char* checkUtf8) {
  for (int marker = first; marker <= last; ++marker) markerTarget(check, marker, reportLine, checkUtf8);
}

// "＃時間（…）＃" on a choice line; false when it is malformed.
bool timeLimit(CommandCheck& check, std::string_view text) {
  static const std::string open = core::sjis("＃時間（");
  static const std::string close = core::sjis("）＃");
  const std::optional<std::size_t> openAt = core::findText(text, open);
  const std::optional<std::size_t> closeAt =
      openAt ? core::findText(text.substr(*openAt + open.size()), close) : std::nullopt;
  if (!closeAt) {
    check.report(check.lineIndex(), "＃選択時の「時間」は ＃時間（ ）＃ で囲んでください", text, {});
    return false;
  }
  check.expression(check.lineIndex(), text.substr(*openAt + open.size(), *closeAt), text);
  return true;
}

}  // namespace

void checkRangeBranch(CommandCheck& check, const KeywordRow& row) {
  const ParameterLine& baseLine = row.lines[0];
  const int commandLine = check.lineIndex();
  const std::string_view base = check.next();
  if (base.empty()) {
    check.reportMissing(baseLine);
    return;
  }
  // A base that names no variable ends the command; its boundaries are
  // still taken here, so they are not reported again as lines of their own.
  const bool namesVariable = vars::hasNameCharacter(base);
  if (namesVariable) {
    check.expression(check.lineIndex(), base, base);
  } else {
    check.report(check.lineIndex(), baseLine.wrong, base, "the base must name a variable");
  }
  int boundaries = 0;
  while (check.blockGoesOn()) {
    check.take({LineKind::Number});
    ++boundaries;
  }
  if (boundaries == 0) {
    check.report(check.lineIndex(), "区間を区切る数がありません",
                 core::sjis("（パラメータの直後にリターンがあります）"), {});
    return;
  }
  check.next();
  if (namesVariable) markerTargets(check, 0, boundaries, commandLine, kChoiceBlockCheck);
}

void checkLargestBranch(CommandCheck& check, const KeywordRow&) {
  const int commandLine = check.lineIndex();
  int values = 0;
  while (check.blockGoesOn()) {
    check.take({LineKind::Number});
    ++values;
  }
  check.next();
  markerTargets(check, 1, std::max(values, 1), commandLine, "＃分岐最大～＃＃＃＃をチェックしてください");
}

void checkTextBranch(CommandCheck& check, const KeywordRow& row) {
  const int commandLine = check.lineIndex();
  const ParameterLine& variable = row.lines[0];
  const std::string_view name = check.next();
  if (name.empty()) {
    check.reportMissing(variable);
    return;
  }
  const bool declared = check.stringName(name, variable.wrong);
  check.next();
  if (declared) markerTargets(check, 0, 1, commandLine, "＃分岐文字～＃＃＃＃をチェックしてください");
}

// A marker under an opener whose "＃＃＃＃" is missing is in its block; the
// missing end is reported at the opener.
void checkMarkerInSequence(CommandCheck& check, const KeywordRow&) {
  if (findBlockTarget(check.store(), check.lineIndex(), core::sjis("＃＃＃＃"), BlockSearch::BlockEnd) >= 0) return;
  if (findBlockOpener(check.store(), check.lineIndex()) >= 0) return;
  check.report(check.lineIndex(), "＃数の位置がおかしいです",
               core::sjis("＃選択（又は分岐）～＃＃＃＃の間にありません"),
               "a marker outside any choice or branch block");
}

void checkChoice(CommandCheck& check, const KeywordRow&) {
  const std::string_view text = check.commandText();
  const int commandLine = check.lineIndex();
  const bool timed = check.commandSays("＃時間（");
  if (check.ahead(1).empty()) {
    check.report(commandLine, "＃選択に選択肢がありません", "", {});
    return;
  }
  int options = check.displayTextLines(false);
  if (options > kMaxChoiceOptions) {
    check.report(check.lineIndex(), "選択肢は２７個までです", check.ahead(0), {});
    options = kMaxChoiceOptions;
  }
  if (timed && !timeLimit(check, text)) return;
  markerTargets(check, 1, options, commandLine, kChoiceBlockCheck);
  if (timed && findBlockTarget(check.store(), check.lineIndex(), core::sjis("＃＃＃＃"), BlockSearch::BlockEnd) >= 0 &&
      findBlockTarget(check.store(), check.lineIndex(), markerText(0), BlockSearch::Marker) < 0)
    check.report(commandLine, "時間制限の該当ラベル（＃０）がありません", core::sjis(kChoiceBlockCheck),
                 "a timed choice selects ＃0 when the time runs out");
}

void checkBackScreenChoice(CommandCheck& check, const KeywordRow&) {
  static const std::string soundOpen = core::sjis("＃音（");
  static const std::string pictureOpen = core::sjis("＃絵（");
  static const std::string close = core::sjis("）＃");
  const int commandLine = check.lineIndex();
  if (check.commandSays("＃時間（") && !timeLimit(check, check.commandText())) return;
  if (!check.commandSays("合成")) {
    const std::string_view map = check.next();
    if (map.empty()) {
      check.report(check.lineIndex(), "＃選択裏画面の", core::sjis("「裏画面」が指定されていません"), {});
      return;
    }
    check.picture(map, "＃選択裏画面の「裏画面」ファイル名が違います", 0);
  }
  int areas = 0;
  while (check.blockGoesOn()) {
    const std::string_view area = check.next();
    ++areas;
    // The sound and highlight picture of an area, each between its mark and "）＃".
    auto named = [&](const std::string& open, assets::AssetKind kind, const char* missingUtf8) {
      const std::size_t at = area.find(open);
      if (at == std::string_view::npos) return;
      const std::size_t start = at + open.size();
      const std::size_t end = area.find(close, start);
      if (end == std::string_view::npos) return;
      const std::string_view name = area.substr(start, end - start);
      if (kind == assets::AssetKind::BitmapPicture) {
        check.picture(name, missingUtf8, start);
      } else {
        check.asset(name, kind, missingUtf8, start);
      }
    };
    named(soundOpen, assets::AssetKind::Sound, "＃選択裏画面の音ファイルがありません");
    named(pictureOpen, assets::AssetKind::BitmapPicture, "＃選択裏画面の絵のファイルがありません");
  }
  if (areas == 0) {
    check.report(check.lineIndex(), "＃選択裏画面の", core::sjis("「色」が指定されていません"), {});
    return;
  }
  markerTargets(check, 1, std::min(areas, kMaxChoiceOptions), commandLine, kChoiceBlockCheck);
}

// X and Y; then, unless an empty line ends it, the width, the height and a
// last line that may be empty.
void checkChoicePosition(CommandCheck& check, const KeywordRow& row) {
  if (check.commandSays("セリフ")) return;
  if (!check.takeAll(row.lines.first(2))) return;
  if (check.ahead(1).empty()) {
    check.next();
    return;
  }
  check.takeOptional(row.lines.subspan(2), "＃選択位置");
}

void checkSubScenario(CommandCheck& check, const KeywordRow& row) {
  const bool withLabel = check.commandSays("ラベル");
  const std::string_view name = check.next();
  const int nameLine = check.lineIndex();
  const std::string labelName = withLabel ? std::string(check.next()) : std::string();
  const std::optional<std::string> fileName = check.scenarioFile(nameLine, name);
  if (!fileName) {
    check.report(nameLine, row.lines[0].wrong, name, "no such scenario file");
    return;
  }
  check.callScenario(*fileName, labelName, check.lineIndex() + 1);
}

}  // namespace script
