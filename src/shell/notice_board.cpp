// The notices' timing, stacking and blend.
#include "shell/notice_board.h"

#include <algorithm>
#include <utility>

#include "core/cp932.h"
#include "core/sjis.h"
#include "core/tick_time.h"

namespace shell {
namespace {

// Keeps a short stack of timed notices, one entry per kind, and works out where they stand and how
// strongly they show. Posting fills or reuses an entry; from then on the opacity is computed from
// the clock, so nothing needs updating while a notice ages. Dropping faded entries and deciding on
// a new frame both rest on that opacity. The geometry and colour functions hold no state; the
// caller supplies the text measure and the test for covered text.
constexpr int kFadeSteps = 16;

// The reference points into the vector, so it holds only until the next notice is added or
// removed.
session::Notice& placeFor(session::Notices& notices, session::NoticeKind kind) {
  for (session::Notice& notice : notices.shown)
    if (notice.kind == kind) return notice;
  if (notices.shown.size() >= kMostNotices) {
    notices.shown.erase(notices.shown.begin());
    // Keeps the opacities paired by index. The notice added below then makes the two sizes differ,
    // which noticesNeedFrame takes as a change.
    if (!notices.drawnOpacities.empty()) notices.drawnOpacities.erase(notices.drawnOpacities.begin());
  }
  session::Notice added;
  added.kind = kind;
  notices.shown.push_back(added);
  return notices.shown.back();
}

}  // namespace

void postNotice(session::Notices& notices, session::NoticeKind kind, std::string text, std::uint32_t now,
                std::uint32_t lifeMilliseconds) {
  session::Notice& notice = placeFor(notices, kind);
  notice.text = std::move(text);
  notice.start = now;
  // A life shorter than the fade would start the notice already partly faded.
  notice.lifeMilliseconds = std::max(lifeMilliseconds, kNoticeFadeMilliseconds);
  notice.held = false;
}

void holdNotice(session::Notices& notices, session::NoticeKind kind, std::string text, std::uint32_t now) {
  postNotice(notices, kind, std::move(text), now, kNoticeFadeMilliseconds);
  // Must follow postNotice, which clears the flag; the second lookup finds the entry just posted.
  placeFor(notices, kind).held = true;
}

int noticeOpacity(const session::Notice& notice, std::uint32_t now) {
  if (notice.held) return kFullOpacity;
  const std::uint32_t passed = core::ticksSince(now, notice.start);
  if (passed >= notice.lifeMilliseconds) return 0;
  const std::uint32_t left = notice.lifeMilliseconds - passed;
  if (left >= kNoticeFadeMilliseconds) return kFullOpacity;
  // The step reached so far, rounded up: the first step of the fade is
  // just below full, the last just above nothing.
  const auto step = static_cast<int>((left * kFadeSteps + kNoticeFadeMilliseconds - 1) / kNoticeFadeMilliseconds);
  // With half the fade time left the step is 8 of 16, so half of full opacity.
  return kFullOpacity * step / kFadeSteps;
}

bool dropFadedNotices(session::Notices& notices, std::uint32_t now) {
  const std::size_t before = notices.shown.size();
  std::erase_if(notices.shown, [now](const session::Notice& notice) { return noticeOpacity(notice, now) == 0; });
  return notices.shown.size() != before;
}

bool noticesNeedFrame(const session::Notices& notices, std::uint32_t now) {
  // Dropping faded notices shortens only the shown list, so the difference in size also asks for
  // the frame that erases them.
  if (notices.drawnOpacities.size() != notices.shown.size()) return true;
  for (std::size_t index = 0; index < notices.shown.size(); ++index)
    if (noticeOpacity(notices.shown[index], now) != notices.drawnOpacities[index]) return true;
  return false;
}

std::vector<graphics::Rect> stackNoticeBoxes(std::span<const int> textWidths, int frameWidth, int frameHeight,
                                             NoticeCorner corner) {
  const bool right = corner == NoticeCorner::TopRight || corner == NoticeCorner::BottomRight;
  const bool top = corner == NoticeCorner::TopRight || corner == NoticeCorner::TopLeft;
  const int widest = widestNoticeText(frameWidth) + 2 * kNoticePaddingX;
  std::vector<graphics::Rect> boxes;
  int fromEdge = kNoticeMargin;
  for (int textWidth : textWidths) {
    const int width = std::min(textWidth + 2 * kNoticePaddingX, widest);
    // The first width lands nearest the chosen edge, and later boxes stack away from it.
    boxes.push_back({right ? frameWidth - kNoticeMargin - width : kNoticeMargin,
                     top ? fromEdge : frameHeight - fromEdge - kNoticeHeight, width, kNoticeHeight});
    fromEdge += kNoticeHeight + kNoticeGap;
  }
  return boxes;
}

std::vector<graphics::Rect> placeNoticeStack(std::span<const int> textWidths, int frameWidth, int frameHeight,
                                             const std::function<bool(graphics::Rect)>& coversText) {
  for (NoticeCorner corner :
       {NoticeCorner::TopRight, NoticeCorner::BottomRight, NoticeCorner::TopLeft, NoticeCorner::BottomLeft}) {
    std::vector<graphics::Rect> boxes = stackNoticeBoxes(textWidths, frameWidth, frameHeight, corner);
    // One covered box rejects the whole corner; if all four fail, the stack goes top right
    // regardless.
    if (std::none_of(boxes.begin(), boxes.end(), coversText)) return boxes;
  }
  return stackNoticeBoxes(textWidths, frameWidth, frameHeight, NoticeCorner::TopRight);
}

int widestNoticeText(int frameWidth) { return std::max(frameWidth - 2 * (kNoticeMargin + kNoticePaddingX), 0); }

std::string fitNoticeText(std::string_view text, int widest, const std::function<int(std::string_view)>& measure) {
  if (measure(text) <= widest) return std::string(text);
  const std::string cut = core::sjis("…");
  // Cuts from the front, so the end of the text survives, and moves by whole characters so that a
  // double-byte one is never split.
  for (std::size_t start = 0; start < text.size(); start += core::characterLength(text, start)) {
    std::string fitted = cut + std::string(text.substr(start));
    if (measure(fitted) <= widest) return fitted;
  }
  return cut;
}

bool insideRoundedBox(int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // Half the box at most, so that opposite corners cannot overlap in a small box.
  const int radius = std::min({kNoticeCornerRadius, width / 2, height / 2});
  // Distances of the pixel's centre from the corner circle's centre, in
  // half pixels so that the test stays in integers.
  const int dx = x < radius ? 2 * (radius - x) - 1 : x >= width - radius ? 2 * (x - (width - radius)) + 1 : 0;
  const int dy = y < radius ? 2 * (radius - y) - 1 : y >= height - radius ? 2 * (y - (height - radius)) + 1 : 0;
  // With a radius of 4, pixel (0,0) gives 49 + 49 = 98, over 64 and outside; (1,1) gives 50 and is
  // inside.
  return dx * dx + dy * dy <= 4 * radius * radius;
}

// Adding half the divisor rounds to nearest; the clamp keeps each channel between its two inputs.
graphics::Rgb blendColour(graphics::Rgb under, graphics::Rgb over, int opacity) {
  const int weight = std::clamp(opacity, 0, kFullOpacity);
  auto channel = [weight](int below, int above) {
    return static_cast<std::uint8_t>((below * (kFullOpacity - weight) + above * weight + kFullOpacity / 2) /
                                     kFullOpacity);
  };
  return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b)};
}

}  // namespace shell
