// The checker's tests of the text window commands.
#pragma once

namespace script {

class CommandCheck;
struct KeywordRow;

// "＃セリフ" and "＃文章": the lines up to the next empty one are text.
void checkTextBlockOpening(CommandCheck& check, const KeywordRow& row);
// The variable display's text lines, up to an empty line.
void checkVariableDisplay(CommandCheck& check, const KeywordRow& row);

}  // namespace script
