// The checker's tests of the picture commands with words that change what
// they read.
#include "commands/script/picture_checks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"
#include "script/command_check.h"

namespace script {

void checkPlacedPicture(CommandCheck& check, const KeywordRow& row) {
  if (!check.take(row.lines[0])) return;
  if (check.commandSays("位置")) check.takeAll(row.lines.subspan(1));
}

void checkPlacedPictureUnlessOff(CommandCheck& check, const KeywordRow& row) {
  if (!check.commandSays("オフ")) checkPlacedPicture(check, row);
}

void checkScroll(CommandCheck& check, const KeywordRow& row) {
  if (!check.commandSays("クリック")) check.takeAll(row.lines);
}

// The picture; the centre X and Y unless an empty line follows it.
void checkPseudoCursor(CommandCheck& check, const KeywordRow& row) {
  if (check.commandSays("オフ") && !check.commandSays("アニメ")) return;
  if (!check.take(row.lines[0])) return;
  check.takeOptional(row.lines.subspan(1), "＃疑似カーソル");
}

void checkMovie(CommandCheck& check, const KeywordRow& row) {
  check.take(check.commandSays("のパス") ? ParameterLine{LineKind::MovieFolder} : row.lines[0]);
}

// "＃Ｘ（…）" and "＃Ｙ（…）" may follow a name; blanks around it are not part of it.
void checkLayerLines(CommandCheck& check, const KeywordRow&) {
  static const std::string fullBlank = core::sjis("　");
  static const std::string xMark = core::sjis("＃Ｘ（");
  static const std::string yMark = core::sjis("＃Ｙ（");
  static const std::string keepAsItIs = core::sjis("そのまま");
  for (const char* layerUtf8 : {"＃絵", "＃人物", "＃前景", "＃最前景"}) {
    const std::string_view text = check.next();
    std::size_t start = 0;
    while (start < text.size()) {
      if (text[start] == ' ' || text[start] == '\t') {
        ++start;
      } else if (text.substr(start).starts_with(fullBlank)) {
        start += fullBlank.size();
      } else {
        break;
      }
    }
    std::string_view name = text.substr(start);
    if (name.empty() || core::beginsWith(name, keepAsItIs)) continue;
    const std::size_t end =
        std::min(core::findText(name, xMark).value_or(name.size()), core::findText(name, yMark).value_or(name.size()));
    name = name.substr(0, end);
    while (name.ends_with(' ') || name.ends_with('\t')) name.remove_suffix(1);
    while (name.ends_with(fullBlank)) name.remove_suffix(fullBlank.size());
    check.picture(name, (std::string(layerUtf8) + "のファイル名が違います").c_str(), start);
  }
}

// A wipe pattern names its masks up to an empty line; every other wipe has
// the four layer lines.
void checkWipe(CommandCheck& check, const KeywordRow& row) {
  static const std::string pattern = core::sjis("＃ワイプパターン");
  if (!core::beginsWith(check.commandText(), pattern)) return checkLayerLines(check, row);
  while (check.blockGoesOn()) {
    const std::string_view name = check.next();
    const std::optional<std::string> fileName =
        check.reference(check.lineIndex(), 0, name, assets::AssetKind::BitmapPicture);
    if (!fileName || *fileName != check.assets().assetPath(assets::AssetKind::BitmapPicture, name))
      check.report(check.lineIndex(), "マスクのファイル名が間違っています", name, "no such bitmap file");
  }
}

}  // namespace script
