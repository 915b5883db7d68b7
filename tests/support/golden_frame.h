// Exact comparison of frames with the reviewed PNGs under tests/golden.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace testing_support {

// Compares the frame with tests/golden/NAME.png. On a difference the actual
// frame is written to tests/golden/NAME.actual.png in the build folder. With the
// environment variable MONOGATARI_UPDATE_GOLDEN=1 the golden file is
// rewritten instead (scripts/update-goldens).
::testing::AssertionResult matchesGoldenFrame(const platform::FrameView& frame, const std::string& name);

}  // namespace testing_support
