// "＃ムービー": the movie folder, or a movie played over the whole screen.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace graphics {

void movieCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace graphics
