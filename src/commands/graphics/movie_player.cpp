// The movie player's steps and the tick's movie branch.
#include "commands/graphics/movie_player.h"

#include <algorithm>
#include <span>
#include <utility>

#include "assets/file_reader.h"
#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "core/tick_time.h"
#include "graphics/display.h"
#include "sound/movie_sound.h"
#include "sound/sound_devices.h"

namespace graphics {
namespace {

constexpr const char* kFailureCaption = "FATAL ERROR";
constexpr const char* kCannotOpen = "ファイルを開けませんでした！";
constexpr const char* kNoVideoStream = "プライマリビデオストリームを追加できませんでした！";

void reportFailure(Engine& engine, const char* text) {
  // Skip mode ends at a message box, as at every other question.
  engine.skipMode.stop();
  engine.platform.showMessageBox(kFailureCaption, text, platform::MessageButtons::Ok);
}

platform::MoviePictureFormat pictureFormatOf(const Surface& back) {
  const PixelFormat& format = back.format();
  return {back.width(), back.height(), format.bytesPerPixel, format.redMask, format.greenMask, format.blueMask};
}

// The game's movie file, read by the decoder as it plays.
class GameMovieFile final : public platform::MovieFile {
 public:
  explicit GameMovieFile(assets::OpenedFile file) : file_(std::move(file)) {}
  std::uint64_t size() const override { return file_.size(); }
  std::optional<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return file_.readAt(offset, std::span<char>(reinterpret_cast<char*>(buffer.data()), buffer.size()));
  }

 private:
  assets::OpenedFile file_;
};

std::uint32_t movieTime(const Engine& engine, const MoviePlayer& player) {
  return core::ticksSince(engine.platform.tickCount(), player.startTick);
}

}  // namespace

void playMovie(Engine& engine, std::string_view path) {
  // Opened here with the game folder's checks (a FIFO in its place cannot
  // hold the game); the decoder only reads it.
  assets::FileOpening opening = engine.assets.gameFolder.openFile(path);
  if (!opening.file) {
    reportFailure(engine, kCannotOpen);
    return;
  }
  MoviePlayer& player = engine.movie.player.emplace();
  if (!openMovie(engine, player, std::make_unique<GameMovieFile>(std::move(*opening.file)))) {
    closeMovie(engine, player);
    engine.movie.player.reset();
    return;
  }
  startMovie(engine, player);
  engine.movie.moviePlaying = true;
}

bool openMovie(Engine& engine, MoviePlayer& player, std::unique_ptr<platform::MovieFile> file) {
  if (!engine.display.open) return false;
  platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
  player.playback =
      engine.codecs.openMovie(std::move(file), pictureFormatOf(engine.display.backSurface), sound::kMixFormat, failure);
  if (failure == platform::MovieOpenFailure::CannotOpen) reportFailure(engine, kCannotOpen);
  if (failure == platform::MovieOpenFailure::NoVideoStream) reportFailure(engine, kNoVideoStream);
  player.opened = player.playback != nullptr;
  return player.opened;
}

void startMovie(Engine& engine, MoviePlayer& player) {
  if (!player.opened) return;
  player.startTick = engine.platform.tickCount();
  player.playing = true;
  // Without an audio output the movie plays silent.
  if (player.playback->hasSound())
    player.soundChannel = engine.soundDevices->mixer.play(std::make_unique<sound::MovieSoundSource>(player.playback),
                                                          sound::SoundGroup::Movie);
}

bool updateMovie(Engine& engine, MoviePlayer& player) {
  if (!player.opened) return false;
  Surface& back = engine.display.backSurface;
  const std::uint32_t time = movieTime(engine, player);
  const bool drawn = player.playback->copyPictureAt(time, back.row(0), back.pitch());
  if (player.playback->endedAt(time)) player.playing = false;
  return drawn;
}

void stopMovie(MoviePlayer& player) {
  if (player.opened) player.playing = false;
}

void closeMovie(Engine& engine, MoviePlayer& player) {
  player.opened = false;
  player.playing = false;
  // The mixer lets go of the sound track first, so the decoder ends here.
  engine.soundDevices->mixer.stop(player.soundChannel);
  player.soundChannel = sound::Mixer::kNoChannel;
  player.playback.reset();
}

void showMovieFrame(Engine& engine) {
  MoviePlayer& player = *engine.movie.player;
  const bool drawn = updateMovie(engine, player);
  // Only a new picture is presented: between pictures the screen holds.
  if (drawn) presentFrame(engine);
  if (!player.playing) endMovie(engine);
}

void endMovie(Engine& engine) {
  if (!engine.movie.player) return;
  stopMovie(*engine.movie.player);
  closeMovie(engine, *engine.movie.player);
  engine.movie.moviePlaying = false;
  engine.movie.player.reset();
  // The frame after the movie is composed as usual.
  markFrameChanged(engine.display);
}

std::optional<std::uint32_t> movieDueMilliseconds(const Engine& engine) {
  if (!engine.movie.moviePlaying || !engine.movie.player) return std::nullopt;
  const MoviePlayer& player = *engine.movie.player;
  const std::optional<std::uint32_t> due = player.playback->nextDueTime();
  // The decoder has not got there yet: look again soon.
  if (!due) return 1;
  const std::int64_t left = std::int64_t{*due} - movieTime(engine, player);
  return static_cast<std::uint32_t>(std::max<std::int64_t>(left, 0));
}

}  // namespace graphics
