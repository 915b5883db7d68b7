// Movie playback over the whole screen: the player of "＃ムービー", one at a
// time. While it plays the tick does nothing else but show its pictures,
// which the platform decodes into the display's layout, stretched to
// 640x480, and paces by its clock; its sound plays on the mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "graphics/movie_state.h"
#include "platform/movie_playback.h"

class Engine;

namespace graphics {

// Plays the movie file at `path` (Shift_JIS, an asset path): a file that
// cannot be played is reported with a message box and skipped.
void playMovie(Engine& engine, std::string_view path);

bool openMovie(Engine& engine, MoviePlayer& player, std::unique_ptr<platform::MovieFile> file);
void startMovie(Engine& engine, MoviePlayer& player);
// Draws the picture now due into the back surface (true when it drew one);
// the end of the movie turns `playing` off.
bool updateMovie(Engine& engine, MoviePlayer& player);
void stopMovie(MoviePlayer& player);
void closeMovie(Engine& engine, MoviePlayer& player);

// The tick's step while a movie plays: the next picture, presented, and at
// the end the player released.
void showMovieFrame(Engine& engine);

// Stops and releases a playing movie (at its end and at shutdown).
void endMovie(Engine& engine);

// Milliseconds until the playing movie's next picture or its end; nothing
// when no movie plays.
std::optional<std::uint32_t> movieDueMilliseconds(const Engine& engine);

}  // namespace graphics
