// The shell's notices over the game: the volume just set, auto-advance,
// skipping, the screenshot written, the data folder in use. Every notice
// the program shows goes through these calls, so that all share one look
// (see notice_board.h) and stack in one corner without overlapping.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "session/notices_state.h"

class Engine;

namespace shell {

// Shows `shiftJisText` from now for `lifeMilliseconds`, its fade included;
// a notice of the same kind gives up its place.
void showNotice(Engine& engine, session::NoticeKind kind, std::string shiftJisText, std::uint32_t lifeMilliseconds);
// Shows `shiftJisText` until a notice of the same kind takes its place: the
// mark of a mode that lasts (auto-advance, skipping), replaced by a timed
// notice when the mode ends.
void showHeldNotice(Engine& engine, session::NoticeKind kind, std::string shiftJisText);

// The held pass: asks for a frame while a notice fades or goes.
void noticesStep(Engine& engine);

// The frame's last step: the notices over everything else.
void drawNotices(Engine& engine, graphics::Surface& frame);

}  // namespace shell
