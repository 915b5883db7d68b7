// Which decoded channels feed the output: the channel routines of the decoder.
#pragma once

namespace mpeg {

enum class ChannelRoutine {
  kSingle,  // single-channel frame
  kBoth,    // two channels to two outputs
  kMix,     // two channels mixed to one output
  kLeft,    // left channel only
  kRight,   // right channel only
};

struct ChannelPlan {
  ChannelRoutine routine = ChannelRoutine::kSingle;
  // Channels the synthesis produces: 2 only for kBoth.
  int sources() const { return routine == ChannelRoutine::kBoth ? 2 : 1; }
};

}  // namespace mpeg
