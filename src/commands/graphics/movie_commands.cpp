// "＃ムービー" with "のパス" takes the next line as the movie folder; without
// it the next line names the movie, which plays once it is found.
#include "commands/graphics/movie_commands.h"

#include <string>

#include "commands/engine.h"
#include "commands/graphics/movie_player.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"

namespace graphics {

void movieCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string_view command = script::commandLine(engine);
  if (core::findText(command, core::sjis("のパス"))) {
    engine.assets.movieFolder.assign(script::nextParameterLine(engine));
    return;
  }
  const std::string_view name = script::nextParameterLine(engine);
  const std::string path = engine.assets.assetPath(assets::AssetKind::Movie, name);
  if (!engine.assets.gameFolder.isFile(path)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  playMovie(engine, path);
}

}  // namespace graphics
