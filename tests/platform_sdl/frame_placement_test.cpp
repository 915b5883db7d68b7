// Frame placement in the window and the mapping of window points to frame
// coordinates (stretch in windowed mode, letterbox in full screen).
#include "platform/sdl/frame_placement.h"

#include <gtest/gtest.h>

#include <string>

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

// The steps from the frame to its place for windows of many sizes: the
// frame's place (4:3 kept, letterboxed), the whole factor it is pre-scaled
// by and whether the last step is linear.
TEST(ScalingStepsTest, WholeFactorsStayNearestAndSharpPreScalesToTheNextWholeFactor) {
  struct Case {
    int outputWidth;
    int outputHeight;
    ScaleFilter filter;
    FramePlacement placement;
    ScalingSteps steps;
  };
  constexpr int kLargest = 4096;
  const Case cases[] = {
      // Whole factors: nearest whatever the filter.
      {640, 480, ScaleFilter::Sharp, {0, 0, 640, 480}, {1, false}},
      {640, 480, ScaleFilter::Smooth, {0, 0, 640, 480}, {1, false}},
      {1280, 960, ScaleFilter::Sharp, {0, 0, 1280, 960}, {1, false}},
      {1280, 1024, ScaleFilter::Sharp, {0, 32, 1280, 960}, {1, false}},
      {2560, 1440, ScaleFilter::Smooth, {320, 0, 1920, 1440}, {1, false}},
      // 1.67x, full screen on 1280x800: 2x with nearest, then linear down.
      {1280, 800, ScaleFilter::Sharp, {107, 0, 1066, 800}, {2, true}},
      {1280, 800, ScaleFilter::Nearest, {107, 0, 1066, 800}, {1, false}},
      {1280, 800, ScaleFilter::Smooth, {107, 0, 1066, 800}, {1, true}},
      // 1.5x and 2.25x: the next whole factors are 2 and 3.
      {1280, 720, ScaleFilter::Sharp, {160, 0, 960, 720}, {2, true}},
      {1920, 1080, ScaleFilter::Sharp, {240, 0, 1440, 1080}, {3, true}},
      // Just above one frame: twice, then down by nearly half.
      {641, 481, ScaleFilter::Sharp, {0, 0, 641, 480}, {2, true}},
      // Smaller than one frame: only linear.
      {320, 240, ScaleFilter::Sharp, {0, 0, 320, 240}, {1, true}},
      // 3840x2160 holds it 4.5 times: five frames across fit the limit.
      {3840, 2160, ScaleFilter::Sharp, {480, 0, 2880, 2160}, {5, true}},
      // 6.75x would want 7 (4480 pixels): the limit allows 6, then linear up.
      {5760, 3240, ScaleFilter::Sharp, {720, 0, 4320, 3240}, {6, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outputWidth) + "x" + std::to_string(c.outputHeight));
    const FramePlacement placement = placeFrame(c.outputWidth, c.outputHeight, 640, 480, FrameFit::Letterbox);
    EXPECT_EQ(placement.x, c.placement.x);
    EXPECT_EQ(placement.y, c.placement.y);
    EXPECT_EQ(placement.width, c.placement.width);
    EXPECT_EQ(placement.height, c.placement.height);
    EXPECT_EQ(planScaling(placement, 640, 480, c.filter, kLargest), c.steps);
  }
  // A renderer that cannot hold two frames across: plain linear.
  EXPECT_EQ(planScaling({107, 0, 1066, 800}, 640, 480, ScaleFilter::Sharp, 1024), (ScalingSteps{1, true}));
  EXPECT_EQ(planScaling({}, 640, 480, ScaleFilter::Sharp, kLargest), (ScalingSteps{1, false}));
}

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
