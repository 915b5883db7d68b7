// "＃ムービー": the movie folder, or a movie played over the whole screen.
#pragma once

class Engine;

namespace graphics {

void movieCommand(Engine& engine);

}  // namespace graphics
