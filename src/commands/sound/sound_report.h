// What each sound channel is doing, for the state dump: the scenario's
// flags beside what the devices really play.
#pragma once

#include <string>
#include <vector>

class Engine;

namespace sound {

struct ChannelReport {
  const char* channel;  // "effect", "loopSound", "cd", "midi", "mp3"
  std::string file;     // Shift_JIS; empty when none
  bool playing = false;
  bool looping = false;
  long long positionMilliseconds = 0;
};

std::vector<ChannelReport> reportChannels(const Engine& engine);
bool midiPlaying(const Engine& engine);
bool mp3Playing(const Engine& engine);

}  // namespace sound
