// The notices' timing and layout: when each one fades and goes, where the
// stack stands, the rounded backing's outline and its blend over the game.
// Pure: times and sizes in, opacities and rectangles out.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/pixel_format.h"
#include "graphics/surface.h"
#include "session/notices_state.h"

namespace shell {

// Every notice fades to nothing over its last half second.
inline constexpr std::uint32_t kNoticeFadeMilliseconds = 500;
// A notice of a word or two, and one that names a file or a folder, which
// stays long enough to be read.
inline constexpr std::uint32_t kNoticeShortMilliseconds = 1500;
inline constexpr std::uint32_t kNoticeReadingMilliseconds = 4000;
// Beyond this many the oldest goes: the stack stays in the corner.
inline constexpr std::size_t kMostNotices = 5;

// The look: text of the default face on a dark rounded backing in a corner,
// the stack growing away from it.
inline constexpr int kNoticeCell = 16;
inline constexpr int kNoticePaddingX = 8;
inline constexpr int kNoticePaddingY = 4;
inline constexpr int kNoticeMargin = 8;
inline constexpr int kNoticeGap = 4;
inline constexpr int kNoticeCornerRadius = 5;
inline constexpr int kNoticeHeight = kNoticeCell + 2 * kNoticePaddingY;
inline constexpr graphics::Rgb kNoticeBacking{16, 16, 24};
// Of 255 at full strength: the game shows faintly through the backing,
// while white text on it stays readable over any picture.
inline constexpr int kNoticeBackingOpacity = 192;
inline constexpr graphics::Rgb kNoticeText{255, 255, 255};
inline constexpr int kFullOpacity = 255;

// A new notice of `kind`, in the place of one of the same kind.
void postNotice(session::Notices& notices, session::NoticeKind kind, std::string text, std::uint32_t now,
                std::uint32_t lifeMilliseconds);
// A notice that stays until another of the same kind takes its place.
void holdNotice(session::Notices& notices, session::NoticeKind kind, std::string text, std::uint32_t now);

// 0 (gone) to kFullOpacity, in sixteen steps over the fade, so that a fade
// asks for sixteen frames rather than one per tick.
int noticeOpacity(const session::Notice& notice, std::uint32_t now);

// Takes away the notices whose time is up; true when one went.
bool dropFadedNotices(session::Notices& notices, std::uint32_t now);

// Whether a notice's opacity differs from the one last drawn.
bool noticesNeedFrame(const session::Notices& notices, std::uint32_t now);

// The corners a stack may stand in, in the order they are tried: the top
// right first, which games seldom write in, since speech windows stand at
// the bottom and narration begins at the top left.
enum class NoticeCorner { TopRight, BottomRight, TopLeft, BottomLeft };

// The backings of notices with these text widths in a frame of this size,
// the first nearest the corner and the others stacked away from it, each
// against the corner's side and never wider than the frame allows.
std::vector<graphics::Rect> stackNoticeBoxes(std::span<const int> textWidths, int frameWidth, int frameHeight,
                                             NoticeCorner corner);

// The stack in the first corner where `coversText` holds for none of its
// backings, so that a notice never hides the game's text; in the top right
// when every corner has text.
std::vector<graphics::Rect> placeNoticeStack(std::span<const int> textWidths, int frameWidth, int frameHeight,
                                             const std::function<bool(graphics::Rect)>& coversText);

// The widest text a notice shows in a frame `frameWidth` wide.
int widestNoticeText(int frameWidth);

// The Shift_JIS text as it fits in `widest` pixels by `measure`: whole, or
// its end after "…", since a long notice names a path whose last folders
// and the words after it say the most.
std::string fitNoticeText(std::string_view text, int widest, const std::function<int(std::string_view)>& measure);

// Whether (x, y) of a width x height backing lies inside its rounded outline.
bool insideRoundedBox(int width, int height, int x, int y);

// `over` laid on `under` at `opacity` of 255.
graphics::Rgb blendColour(graphics::Rgb under, graphics::Rgb over, int opacity);

}  // namespace shell
