// The two notice screens about MP3 music: the requirement notice (the media
// layer cannot play MP3) and the one-channel notice (fewer than two wave
// outputs). Each holds the game until a click; Esc ends it.
#pragma once

class Engine;

namespace sound {

void showMp3RequirementNotice(Engine& engine);
void showSingleChannelNotice(Engine& engine);

}  // namespace sound
