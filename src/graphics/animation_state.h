// Frame animations of the character, the foreground and the part layers,
// the cell cycles of the click mark and the pseudo-cursor, and the rules
// that move them one step on the animation clock.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "graphics/layer_state.h"

namespace graphics {

// How a frame animation leaves its rest frame: always, about one step in 35
// ("ランダム"), or while the sound effect plays ("音").
enum class CycleMode { Plain, Random, Sound };

struct FrameCycle {
  bool running = false;
  // +1 or -1; in random and sound modes 0 or 1 at the rest frame.
  int step = 1;
  CycleMode mode = CycleMode::Plain;
  // "ループ": after the last frame comes the first again, not the way back.
  bool loop = false;
};

// What decides, at the rest frame of a random or sound animation, whether a
// cycle starts now. `randomStart` is asked only in random mode at the rest
// frame, so the random numbers are drawn only then.
struct CycleInputs {
  std::function<bool()> randomStart;
  bool soundPlaying = false;
};

// The character runs frames 0 to its count (2 or 3), rests at 1 and goes
// back and forth unless it loops; the foreground alternates 0 and 1, resting
// at 0; a part layer runs its cells 1 to 3 back and forth, resting at 1.
void stepCharacterAnimation(FrameCycle& cycle, int& frame, int frameCount, const CycleInputs& inputs);
void stepForegroundAnimation(FrameCycle& cycle, int& frame, const CycleInputs& inputs);
void stepPartAnimation(FrameCycle& cycle, int& frame, const CycleInputs& inputs);

// The three cells of a click-mark or cursor strip, back and forth between
// cells 1 and 3; a step of 0 stands still.
struct CellCycle {
  int frame = 1;
  int step = 1;
  void advance();
};

struct AnimationState {
  FrameCycle character;
  // Pictures loaded by "＃人物アニメ準備": 0 (none yet) to 3.
  int characterFrameCount = 0;
  FrameCycle foreground;
  // 1 once "＃前景アニメ準備" loaded both pictures.
  int foregroundFrameCount = 0;
  // Indexed by PartLayerId.
  std::array<FrameCycle, kPartLayerCount> parts{};

  FrameCycle& part(PartLayerId layer) { return parts[static_cast<std::size_t>(layer)]; }
  const FrameCycle& part(PartLayerId layer) const { return parts[static_cast<std::size_t>(layer)]; }

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("characterAnimationOn", character.running);
    visit("characterFrameCount", characterFrameCount);
    visit("foregroundAnimationOn", foreground.running);
    visit("foregroundFrameCount", foregroundFrameCount);
    visit("partPicture1AnimationOn", parts[0].running);
    visit("partPicture2AnimationOn", parts[1].running);
    visit("partCharacter1AnimationOn", parts[2].running);
    visit("partCharacter2AnimationOn", parts[3].running);
  }
};

// Switched off: not running, and the layer shows its own surface again.
void switchCharacterAnimationOff(AnimationState& animations, LayerState& layers);
void switchForegroundAnimationOff(AnimationState& animations, LayerState& layers);
// Every frame animation off (the restart's stop-all step).
void switchAllAnimationsOff(AnimationState& animations, LayerState& layers);

// One scroll step: the offsets move by the speeds; without wrap they stop
// at the picture's edge, with it they wrap into the picture.
void stepScroll(LayerScroll& scroll);

}  // namespace graphics
