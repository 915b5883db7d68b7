// The checker's tests of the music and CD commands.
#pragma once

namespace script {
class CommandCheck;
struct KeywordRow;
}  // namespace script

namespace sound {

// The track; the label with "確認".
void checkCd(script::CommandCheck& check, const script::KeywordRow& row);
// "のパス" sets the folder, "止め" reads nothing, else the file.
void checkMusic(script::CommandCheck& check, const script::KeywordRow& row);

}  // namespace sound
