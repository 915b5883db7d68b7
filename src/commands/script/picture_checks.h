// The checker's tests of the picture commands whose lines depend on the
// words of their own line.
#pragma once

namespace script {

class CommandCheck;
struct KeywordRow;

// The picture line; X and Y with "位置".
void checkPlacedPicture(CommandCheck& check, const KeywordRow& row);
// The same, unless the line says "オフ".
void checkPlacedPictureUnlessOff(CommandCheck& check, const KeywordRow& row);
// The row's lines, unless the line says "クリック".
void checkScroll(CommandCheck& check, const KeywordRow& row);
void checkPseudoCursor(CommandCheck& check, const KeywordRow& row);
void checkMovie(CommandCheck& check, const KeywordRow& row);
// Four lines, background to frontmost: "そのまま" or a picture.
void checkLayerLines(CommandCheck& check, const KeywordRow& row);
void checkWipe(CommandCheck& check, const KeywordRow& row);

}  // namespace script
