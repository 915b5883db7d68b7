// Frame placement in the window and the mapping of window points to frame
// coordinates (stretch in windowed mode, letterbox in full screen).
#include "platform/sdl/frame_placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct PlacementCase {
  int outputWidth;
  int outputHeight;
  FrameFit fit;
  FramePlacement expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PlacesFrame) {
  const PlacementCase& c = GetParam();
  const FramePlacement placement = placeFrame(c.outputWidth, c.outputHeight, 640, 480, c.fit);
  EXPECT_EQ(placement.x, c.expected.x);
  EXPECT_EQ(placement.y, c.expected.y);
  EXPECT_EQ(placement.width, c.expected.width);
  EXPECT_EQ(placement.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PlacementTest,
    ::testing::Values(PlacementCase{640, 480, FrameFit::Letterbox, {0, 0, 640, 480}},
                      // A window resized to another aspect keeps the frame's.
                      PlacementCase{1280, 720, FrameFit::Letterbox, {160, 0, 960, 720}},
                      PlacementCase{300, 700, FrameFit::Letterbox, {0, 237, 300, 225}},
                      // Whole factors: 1920x1080 holds the frame twice, not 2.25 times.
                      PlacementCase{1920, 1080, FrameFit::WholeFactorLetterbox, {320, 60, 1280, 960}},
                      PlacementCase{1280, 960, FrameFit::WholeFactorLetterbox, {0, 0, 1280, 960}},
                      PlacementCase{1279, 960, FrameFit::WholeFactorLetterbox, {319, 240, 640, 480}},
                      // Smaller than one frame: as small as it must be.
                      PlacementCase{320, 480, FrameFit::WholeFactorLetterbox, {0, 120, 320, 240}},
                      PlacementCase{1024, 768, FrameFit::Letterbox, {0, 0, 1024, 768}},
                      // 16:9 desktop: bars left and right.
                      PlacementCase{1920, 1080, FrameFit::Letterbox, {240, 0, 1440, 1080}},
                      // 5:4 desktop: bars above and below.
                      PlacementCase{1280, 1024, FrameFit::Letterbox, {0, 32, 1280, 960}},
                      // Scale factors that are not whole numbers still fill one side.
                      PlacementCase{1366, 768, FrameFit::Letterbox, {171, 0, 1024, 768}},
                      PlacementCase{0, 480, FrameFit::Letterbox, {0, 0, 0, 0}}));

TEST(OutputToFrameTest, FractionalScaleMapsEveryOutputPixelToTheFramePixelDrawnThere) {
  const FramePlacement placement = placeFrame(1280, 720, 640, 480, FrameFit::Letterbox);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 160, 0).x, 0);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 1119, 719).x, 639);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 1119, 719).y, 479);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 640, 360).x, 320);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 640, 360).y, 240);
  // 1.5 output pixels per frame row: row 1 starts at output row 2.
  EXPECT_EQ(outputToFrame(placement, 640, 480, 160, 1).y, 0);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 160, 2).y, 1);
}

TEST(OutputToFrameTest, LetterboxBarsMapOutsideTheFrame) {
  const FramePlacement placement = placeFrame(1920, 1080, 640, 480, FrameFit::Letterbox);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 240, 0).x, 0);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 1679, 1079).x, 639);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 1679, 1079).y, 479);
  // The last bar pixel before the frame is column -1, not 0.
  EXPECT_EQ(outputToFrame(placement, 640, 480, 239, 0).x, -1);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 0, 0).x, -107);
  EXPECT_EQ(outputToFrame(placement, 640, 480, 1680, 0).x, 640);
}

}  // namespace
}  // namespace platform
