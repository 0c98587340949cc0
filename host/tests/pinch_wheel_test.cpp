#include "input/pinch_wheel.hpp"

#include <gtest/gtest.h>

namespace {

using tessary::input::pinch_wheel_delta;

TEST(PinchWheelDelta, SpreadingZoomsInAndStepsCancel) {
  EXPECT_LT(pinch_wheel_delta(1.0, 1.2), 0.0);
  EXPECT_GT(pinch_wheel_delta(1.2, 1.0), 0.0);
  EXPECT_EQ(pinch_wheel_delta(1.5, 1.5), 0.0);
  EXPECT_NEAR(pinch_wheel_delta(1.0, 2.0), -69.3, 0.1);
  EXPECT_NEAR(pinch_wheel_delta(1.0, 1.3) + pinch_wheel_delta(1.3, 1.0), 0.0, 1e-12);
  // Degenerate scales some drivers report at the start of a gesture produce no wheel step.
  EXPECT_EQ(pinch_wheel_delta(0.0, 1.0), 0.0);
  EXPECT_EQ(pinch_wheel_delta(1.0, -1.0), 0.0);
}

}  // namespace
