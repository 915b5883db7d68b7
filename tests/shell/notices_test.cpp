// The program's notices: their fade and stacking as numbers, then in whole
// games over narration: the backing's blend at known pixels, the white text,
// the fade, two notices one under the other, and the screenshot's name.
#include "shell/notices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "core/cp932.h"
#include "shell/notice_board.h"
#include "support/game_run.h"

namespace shell {
namespace {

using session::Notice;
using session::NoticeKind;
using session::Notices;

// The notice lives from 1000 to 2500 and its fade begins at 2000. Each of the sixteen steps lasts
// 31.25 ms and the time left is rounded up to a whole step: at 2032, 468 ms are left, 468 * 16 /
// 500 = 14.98, so step 15 and opacity 239. At 2499 one step is still left; at 2500 none.
TEST(NoticeBoard, OpacityHoldsThenFadesInSixteenStepsOverTheLastHalfSecond) {
  const Notice notice{.kind = NoticeKind::Volume, .text = "x", .start = 1000, .lifeMilliseconds = 1500, .held = false};
  struct Case {
    std::uint32_t now;
    int opacity;
  };
  const Case cases[] = {
      {1000, 255}, {1999, 255}, {2000, 255},  // full until the fade
      {2001, 255 * 16 / 16},                  // the first step rounds up
      {2032, 255 * 15 / 16}, {2250, 255 * 8 / 16}, {2499, 255 * 1 / 16},
      {2500, 0}, {9000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(noticeOpacity(notice, c.now), c.opacity);
  }
  // Across the clock's wrap.
  const Notice late{.kind = NoticeKind::Volume, .text = "x", .start = 0xFFFFFF00u, .lifeMilliseconds = 1500,
                    .held = false};
  // The unsigned difference 0x100 - 0xFFFFFF00 is 0x200, an age of 512 ms, well before the fade at
  // 1000. Comparing the two times directly would make the notice look as if it had not begun.
  EXPECT_EQ(noticeOpacity(late, 0x100), kFullOpacity);
}

TEST(NoticeBoard, AHeldNoticeStaysUntilOneOfItsKindTakesItsPlace) {
  Notices notices;
  postNotice(notices, NoticeKind::Volume, "volume", 0, 1500);
  holdNotice(notices, NoticeKind::AutoAdvance, "auto", 0);
  // The result says whether a notice was removed. The volume's life is over at exactly 1500, while
  // the held notice has no end.
  EXPECT_TRUE(dropFadedNotices(notices, 1500));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(noticeOpacity(notices.shown[0], 100000), kFullOpacity);
  // Posting the same kind replaces the held notice with an ordinary one, whose life counts from
  // its own start: 100000 + 1500 = 101500, the first moment it is dropped.
  postNotice(notices, NoticeKind::AutoAdvance, "auto off", 100000, 1500);
  EXPECT_FALSE(dropFadedNotices(notices, 101499));
  EXPECT_TRUE(dropFadedNotices(notices, 101500));
  EXPECT_TRUE(notices.shown.empty());
}

TEST(NoticeBoard, ANoticeOfTheSameKindKeepsItsPlaceAndTheOldestGoesBeyondFive) {
  Notices notices;
  postNotice(notices, NoticeKind::Volume, "volume 90", 0, 1500);
  postNotice(notices, NoticeKind::Screenshot, "shot", 10, 4000);
  postNotice(notices, NoticeKind::Volume, "volume 80", 20, 1500);
  // The second volume notice overwrites the first in its slot, with the new text and a new start,
  // so its life begins again and the screenshot's notice does not move.
  ASSERT_EQ(notices.shown.size(), 2u);
  EXPECT_EQ(notices.shown[0].text, "volume 80");
  EXPECT_EQ(notices.shown[0].start, 20u);
  for (NoticeKind kind : {NoticeKind::AutoAdvance, NoticeKind::Skip, NoticeKind::DataFolder})
    postNotice(notices, kind, "more", 30, 1500);
  // Three more kinds beside the volume and the screenshot fill the list to its limit.
  ASSERT_EQ(notices.shown.size(), kMostNotices);
  // Replacing a kind already in a full list needs no room: the count stays, and the volume keeps
  // the front although its notice is now the newest.
  postNotice(notices, NoticeKind::Volume, "volume 70", 40, 1500);
  EXPECT_EQ(notices.shown.size(), kMostNotices);
  EXPECT_EQ(notices.shown.front().text, "volume 70");
  EXPECT_EQ(notices.shown.back().text, "more");
}

TEST(NoticeBoard, BoxesStackAwayFromTheirCornerWithinTheFrame) {
  // The last text is far wider than the frame, so its box is cut to 640 - 2 * 8 = 624.
  const int widths[] = {100, 40, 2000};
  using Corner = NoticeCorner;
  // 8 from the edges, 8 of padding either side of the text, 24 high, 4 apart.
  struct Case {
    Corner corner;
    std::vector<graphics::Rect> boxes;
  };
  // For the top right, a text of 100 gives a box of 100 + 2 * 8 = 116 at x = 640 - 8 - 116 = 516.
  // The next box down begins at 8 + 24 + 4 = 36. At the bottom the first box stands at 480 - 8 -
  // 24 = 448 and the others go up by 28 each.
  const Case cases[] = {
      {Corner::TopRight, {{516, 8, 116, 24}, {576, 36, 56, 24}, {8, 64, 624, 24}}},
      {Corner::BottomRight, {{516, 448, 116, 24}, {576, 420, 56, 24}, {8, 392, 624, 24}}},
      {Corner::TopLeft, {{8, 8, 116, 24}, {8, 36, 56, 24}, {8, 64, 624, 24}}},
      {Corner::BottomLeft, {{8, 448, 116, 24}, {8, 420, 56, 24}, {8, 392, 624, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.corner));
    const std::vector<graphics::Rect> boxes = stackNoticeBoxes(widths, 640, 480, c.corner);
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (std::size_t index = 0; index < boxes.size(); ++index) {
      EXPECT_EQ(boxes[index].x, c.boxes[index].x) << index;
      EXPECT_EQ(boxes[index].y, c.boxes[index].y) << index;
      EXPECT_EQ(boxes[index].width, c.boxes[index].width) << index;
      EXPECT_EQ(boxes[index].height, c.boxes[index].height) << index;
    }
  }
}

// A corner is refused as soon as one box of the stack covers text. The cases show the order top
// right, bottom right, top left, and the return to the top right when no corner is clear.
TEST(NoticeBoard, TheStackTakesTheFirstCornerWhereItCoversNoText) {
  const int widths[] = {100, 100};
  // Text over the top right's second box, then over the whole top and the
  // bottom right, then everywhere.
  struct Case {
    graphics::Rect text;
    int firstX;
    int firstY;
  };
  // In the first case the text spans y 40 to 50: it misses the first box (8 to 32) but meets the
  // second (36 to 60), so the whole stack moves to the bottom right. In the third the text fills x
  // from 300 on, which rules out both right corners and leaves x = 8.
  const Case cases[] = {
      {{600, 40, 10, 10}, 516, 448},
      {{0, 0, 640, 100}, 516, 448},
      {{300, 0, 340, 480}, 8, 8},
      {{0, 0, 640, 40}, 516, 448},
      {{0, 0, 640, 480}, 516, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.text.x) + "," + std::to_string(c.text.y));
    // Boxes are half-open: one that only touches the edge of the text does not cover it.
    const auto covers = [&c](graphics::Rect box) {
      return box.x < c.text.x + c.text.width && c.text.x < box.x + box.width && box.y < c.text.y + c.text.height &&
             c.text.y < box.y + box.height;
    };
    const std::vector<graphics::Rect> boxes = placeNoticeStack(widths, 640, 480, covers);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x, c.firstX);
    EXPECT_EQ(boxes[0].y, c.firstY);
  }
  // With a clear frame: the top right.
  const std::vector<graphics::Rect> clear = placeNoticeStack(widths, 640, 480, [](graphics::Rect) { return false; });
  EXPECT_EQ(clear[0].x, 516);
  EXPECT_EQ(clear[0].y, 8);
}

TEST(NoticeBoard, AnOverlongTextKeepsItsEndAfterAnEllipsis) {
  // Eight pixels a byte: "…" is two.
  const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 8; };
  // In Shift-JIS this is 19 bytes: three two-byte characters, a one-byte space and six more
  // two-byte characters.
  const std::string tail = core::sjis("データ に保存します");
  struct Case {
    std::string text;
    int widest;
    std::string fitted;
  };
  // The path is 13 bytes, 104 pixels, and fits exactly. One pixel less leaves 103 - 16 = 87 beside
  // the ellipsis, room for the last 10 bytes. For the Japanese text 152 - 16 = 136 pixels hold 17
  // bytes, which is the tail without its first character. When not even the ellipsis fits, it is
  // returned alone.
  const Case cases[] = {
      {"/home/me/game", 104, "/home/me/game"},
      {"/home/me/game", 103, core::sjis("…") + "me/me/game"},
      {"/home/me/game", 80, core::sjis("…") + "/me/game"},
      {"/home/me/game", 79, core::sjis("…") + "me/game"},
      // A two-byte character goes whole.
      {"/a/" + tail, 8 * 19, core::sjis("…") + tail.substr(2)},
      {"abc", 8, core::sjis("…")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widest);
    EXPECT_EQ(fitNoticeText(c.text, c.widest, measure), c.fitted);
  }
  // The margin to the frame's edge and the padding inside the box are each taken off on both
  // sides, leaving 608 for the text.
  EXPECT_EQ(widestNoticeText(640), 640 - 2 * 8 - 2 * 8);
}

TEST(NoticeBoard, TheBackingsCornersAreRoundAndItsBlendIsExact) {
  struct Case {
    int x;
    int y;
    bool inside;
  };
  // Coordinates count from the box's own corner, so a box of 100 by 24 ends at (99, 23) and x =
  // 100 is already outside. Only the outermost pixels of a corner are cut: (1, 0) and (0, 1) are
  // out, (1, 1) is in.
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true},  {5, 0, true},
                        {0, 5, true},  {99, 23, false}, {98, 22, true}, {50, 12, true}, {100, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(insideRoundedBox(100, 24, c.x, c.y), c.inside);
  }
  // White and black behind the backing end up 63 apart in each channel, so about a quarter of the
  // picture's contrast (63 of 255) shows through. The two ends of the opacity range must give back
  // exactly the colour behind and exactly the colour on top.
  EXPECT_EQ(blendColour({255, 255, 255}, kNoticeBacking, kNoticeBackingOpacity), (graphics::Rgb{75, 75, 81}));
  EXPECT_EQ(blendColour({0, 0, 0}, kNoticeBacking, kNoticeBackingOpacity), (graphics::Rgb{12, 12, 18}));
  EXPECT_EQ(blendColour({40, 80, 120}, kNoticeText, 0), (graphics::Rgb{40, 80, 120}));
  EXPECT_EQ(blendColour({40, 80, 120}, kNoticeText, kFullOpacity), kNoticeText);
}

// A gradient behind dimmed narration.
std::string gradient() {
  // Red grows from 0 to 255 across and green from 0 to 255 down, with blue constant. Because the
  // colour depends on the place, a backing blended from pixels elsewhere in the frame would not
  // match.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pixels.push_back((static_cast<std::uint32_t>(x * 255 / 639) << 16) |
                       (static_cast<std::uint32_t>(y * 255 / 479) << 8) | 0x60);
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, pixels));
}

// A game stopped at a line of narration over the gradient, with a copy of the frame taken before
// any notice. The tests press keys, then compare the frame now on screen with values computed from
// that copy, so they need no stored pictures and do not depend on the frame's pixel format.
class NarrationGame {
 public:
  explicit NarrationGame(std::string_view line = "短い語りの一行。") {
    // The picture has to be in the folder before the scenario runs, as its first command shows it.
    game_.folder().writeBytes("bg.bmp", gradient());
    game_.play({"＃絵", "bg.bmp", "＃文章半透明オン", "＃文章", line, ""});
    // One pass of the loop puts the narration on screen; the copy taken next must contain it, but
    // no notice.
    game_.session().wait(1);
    before_ = engine().display.presentedPixels;
  }

  Engine& engine() { return game_.engine(); }
  testing_support::GameRun& game() { return game_; }
  // The key is handled by run(); the wait of 1 ms then lets the changed frame reach the screen, so
  // the pixels can be read straight after the call.
  void press(platform::Key key) {
    game_.session().key(key);
    game_.session().run();
    game_.session().wait(1);
  }
  // Waits until `milliseconds` after the notice at `index` appeared.
  void waitUntil(std::size_t index, std::uint32_t milliseconds) {
    // Counting from the notice's own start leaves out the time that earlier presses and waits
    // took. The moment asked for must still lie ahead and the notice must still be shown: at()
    // throws for one already dropped.
    const std::uint32_t due = engine().notices.shown.at(index).start + milliseconds;
    game_.session().wait(static_cast<int>(due - engine().platform.tickCount()));
  }

  // Reads a pixel as the packed number that packColour gives. The low byte is stored first, so the
  // loop goes from the last byte to the first: 0x34, 0x12 becomes 0x1234. The pixels must have the
  // back surface's pitch and format.
  std::uint32_t pixelIn(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const graphics::Surface& back = engine().display.backSurface;
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(back.pitch()) +
                           static_cast<std::size_t>(x * back.format().bytesPerPixel);
    std::uint32_t value = 0;
    for (int byte = back.format().bytesPerPixel - 1; byte >= 0; --byte)
      value = (value << 8) | pixels[at + static_cast<std::size_t>(byte)];
    return value;
  }
  std::uint32_t shown(int x, int y) { return pixelIn(engine().display.presentedPixels, x, y); }
  std::uint32_t before(int x, int y) { return pixelIn(before_, x, y); }
  // What the backing at `opacity` makes of the pixel the frame had before.
  std::uint32_t backed(int x, int y, int opacity) {
    // The old pixel is unpacked, blended and packed again in the frame's own format, so the
    // rounding to that format is part of the expected value. The notice's opacity scales the
    // backing's: 127 gives about half of its usual strength.
    const graphics::PixelFormat& format = engine().display.backSurface.format();
    return graphics::packColour(
        format, blendColour(graphics::unpackColour(format, before(x, y)), kNoticeBacking,
                            opacity * kNoticeBackingOpacity / kFullOpacity));
  }
  // The box of the notice at `index` when the stack stands in `corner`.
  graphics::Rect box(std::size_t index, NoticeCorner corner = NoticeCorner::TopRight) {
    // A box's place depends on the notices before it, so all the texts shown are measured. The
    // result follows the present list: a test that looks at the place after the notice has gone
    // must keep the box from before.
    std::vector<int> widths;
    for (const Notice& notice : engine().notices.shown)
      widths.push_back(engine().defaultText.measureWidth(notice.text, kNoticeCell));
    return stackNoticeBoxes(widths, 640, 480, corner).at(index);
  }
  // Pixels of the box that are exactly the text's white, and of the text
  // drawn alone.
  int whiteIn(graphics::Rect area) {
    // Only an exact match counts, so text blended with the background during the fade drops out of
    // the count.
    const std::uint32_t white = graphics::packColour(engine().display.backSurface.format(), kNoticeText);
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x) count += shown(x, y) == white;
    return count;
  }
  // Draws the text by itself in the same size, colour and pixel format as in the notice. Its count
  // of white pixels is what whiteIn must find in the box if no part of the text is missing or
  // covered.
  int glyphPixels(const std::string& shiftJis) {
    graphics::Surface alone(640, kNoticeCell, engine().display.backSurface.format());
    text::DrawStyle style;
    style.pixelHeight = kNoticeCell;
    style.colour = kNoticeText;
    engine().defaultText.drawText(alone, 0, 0, shiftJis, style);
    const std::uint32_t white = graphics::packColour(alone.format(), kNoticeText);
    int count = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x) count += alone.pixel(x, y) == white;
    return count;
  }

 private:
  testing_support::GameRun game_;
  // A copy, so later frames do not change it.
  std::vector<std::uint8_t> before_;
};

TEST(Notices, AVolumeNoticeOverNarrationHasItsBackingItsWhiteTextAndFades) {
  NarrationGame game;
  ASSERT_TRUE(game.engine().wait.clickWait);
  game.press(platform::Key::F7);
  ASSERT_EQ(game.engine().notices.shown.size(), 1u);
  EXPECT_EQ(core::shiftJisToUtf8(game.engine().notices.shown[0].text), "音楽 90%");
  const graphics::Rect box = game.box(0);
  EXPECT_EQ(box.y, 8);
  // The right edge is 8 from the side of the frame: 640 - 8 = 632.
  EXPECT_EQ(box.x + box.width, 632);
  const int middle = box.y + box.height / 2;
  // The padding left of the text: the backing alone over the narration.
  for (int x : {box.x + 1, box.x + 4, box.x + 7}) EXPECT_EQ(game.shown(x, middle), game.backed(x, middle, 255));
  EXPECT_EQ(game.shown(box.x + box.width - 2, box.y + 2), game.backed(box.x + box.width - 2, box.y + 2, 255));
  // Outside the box and in its rounded corners the narration is untouched.
  EXPECT_EQ(game.shown(box.x - 1, middle), game.before(box.x - 1, middle));
  // The corner pixel belongs to the rectangle but lies outside its rounded shape, so it keeps the
  // narration.
  EXPECT_EQ(game.shown(box.x, box.y), game.before(box.x, box.y));
  EXPECT_EQ(game.shown(box.x + 10, box.y + box.height), game.before(box.x + 10, box.y + box.height));
  // Every pixel of the text is there in white.
  const int glyphs = game.glyphPixels(game.engine().notices.shown[0].text);
  // Without this bound a font that drew nothing would let the next check pass as 0 equal to 0.
  EXPECT_GT(glyphs, 50);
  EXPECT_EQ(game.whiteIn(box), glyphs);

  // Half way through the fade: the backing at half strength, the text no
  // longer white.
  game.waitUntil(0, session::kVolumeNoticeMilliseconds - kNoticeFadeMilliseconds / 2);
  // Half of the fade is left, which is step 8 of 16. That step begins at exactly this moment and
  // lasts some 31 ms, so a pass slightly later gives the same pixel.
  EXPECT_EQ(game.shown(box.x + 4, middle), game.backed(box.x + 4, middle, 255 * 8 / 16));
  EXPECT_EQ(game.whiteIn(box), 0);
  game.waitUntil(0, session::kVolumeNoticeMilliseconds - 10);
  // With 10 ms left the step is rounded up to 1, so a faint backing is still there.
  EXPECT_EQ(game.shown(box.x + 4, middle), game.backed(box.x + 4, middle, 255 / 16));
  game.waitUntil(0, session::kVolumeNoticeMilliseconds);
  EXPECT_TRUE(game.engine().notices.shown.empty());
  // Once the notice is dropped, the frame has to be composed afresh: the pixel is again the one
  // from before, with no trace of the backing.
  EXPECT_EQ(game.shown(box.x + 4, middle), game.before(box.x + 4, middle));
}

TEST(Notices, NarrationUnderTheTopRightCornerSendsTheNoticeToTheBottomRight) {
  NarrationGame game("この一行の語りは長く続いて、画面の右の端の近くまで届いてしまうのです。");
  // The narration has to stay on one line to reach under the top right corner while the bottom
  // right stays clear.
  ASSERT_EQ(game.engine().textPage.lines.size(), 1u);
  game.press(platform::Key::F7);
  // The place the notice would have taken, then the place it should take. Both are computed from
  // the same text; only the corner differs.
  const graphics::Rect top = game.box(0);
  const graphics::Rect bottom = game.box(0, NoticeCorner::BottomRight);
  EXPECT_EQ(bottom.y, 480 - 8 - 24);
  const int middle = bottom.y + bottom.height / 2;
  EXPECT_EQ(game.shown(bottom.x + 4, middle), game.backed(bottom.x + 4, middle, 255));
  EXPECT_EQ(game.whiteIn(bottom), game.glyphPixels(game.engine().notices.shown[0].text));
  // The narration in the top right corner is as it was.
  for (int y = top.y; y < top.y + top.height; ++y)
    for (int x = top.x; x < top.x + top.width; ++x) ASSERT_EQ(game.shown(x, y), game.before(x, y)) << x << "," << y;
}

TEST(Notices, TwoNoticesStandOneUnderTheOtherWithoutOverlapping) {
  NarrationGame game;
  game.press(platform::Key::F7);
  game.press(platform::Key::A);
  // The volume was posted first and stands on top at index 0; the mark of auto-advance follows at
  // index 1.
  ASSERT_EQ(game.engine().notices.shown.size(), 2u);
  EXPECT_EQ(core::shiftJisToUtf8(game.engine().notices.shown[1].text), "オート");
  const graphics::Rect top = game.box(0);
  const graphics::Rect under = game.box(1);
  EXPECT_EQ(under.y, top.y + top.height + kNoticeGap);
  // Texts of different length give boxes of different width, lined up on their right edges.
  EXPECT_EQ(under.x + under.width, top.x + top.width);
  for (const graphics::Rect& box : {top, under}) {
    const int middle = box.y + box.height / 2;
    EXPECT_EQ(game.shown(box.x + 3, middle), game.backed(box.x + 3, middle, 255));
  }
  // The rows between them show the narration.
  for (int y = top.y + top.height; y < under.y; ++y)
    EXPECT_EQ(game.shown(under.x + 10, y), game.before(under.x + 10, y)) << y;
  // Auto-advance's mark stays while it is on; the volume's goes.
  game.waitUntil(0, session::kVolumeNoticeMilliseconds);
  // Auto-advance's mark was posted after the volume's and is held, so when the volume goes it
  // moves from index 1 to index 0.
  ASSERT_EQ(game.engine().notices.shown.size(), 1u);
  EXPECT_EQ(game.box(0).y, 8);
}

TEST(Notices, F12SaysTheScreenshotsName) {
  NarrationGame game;
  game.press(platform::Key::F12);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(game.game().folder().path() / "screenshots"))
    names.push_back(entry.path().filename().string());
  // The folder must hold exactly one file, whose name is then the one the notice has to give.
  ASSERT_EQ(names.size(), 1u);
  ASSERT_EQ(game.engine().notices.shown.size(), 1u);
  const std::string text = game.engine().notices.shown[0].text;
  EXPECT_EQ(core::shiftJisToUtf8(text), "スクリーンショット " + names[0]);
  const graphics::Rect box = game.box(0);
  // A full count of white pixels means that the long text was drawn to its end inside the box.
  EXPECT_EQ(game.whiteIn(box), game.glyphPixels(text));
  // The state dump lists it.
  const std::string state = game.game().session().stateJson();
  const std::size_t notices = state.find("\"notices\"");
  ASSERT_NE(notices, std::string::npos);
  // The search is limited to the part between the two keys, so the file's name turning up
  // elsewhere in the dump would not count.
  const std::string section = state.substr(notices, state.find("\"volume\"", notices) - notices);
  EXPECT_NE(section.find("\"スクリーンショット " + names[0] + "\""), std::string::npos) << section;
  // It stays long enough to be read.
  game.waitUntil(0, kNoticeReadingMilliseconds - kNoticeFadeMilliseconds);
  // The fade is only about to begin here, so the text is still entirely white; one fade later the
  // notice is gone.
  EXPECT_EQ(game.whiteIn(box), game.glyphPixels(text));
  game.waitUntil(0, kNoticeReadingMilliseconds);
  EXPECT_TRUE(game.engine().notices.shown.empty());
}

}  // namespace
}  // namespace shell
