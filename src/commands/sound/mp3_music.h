// MP3 music in either mode: through the internal stream player (normal
// playback) or through the media command's MP3 device, both from the work
// copy "MP3_DECO".
#pragma once

#include <string_view>

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace sound {

// "＃ＭＰ３" / "＃MP3" / "＃ＭＰ3" with "のパス", "止め" or "ループ".
void mp3Command(Engine& engine, const script::KeywordRow& row);
// The MP3 step of the poll: a looping stream that ended starts again.
void pollMp3(Engine& engine);
// Stops the music of either mode.
void stopMp3Music(Engine& engine);

}  // namespace sound
