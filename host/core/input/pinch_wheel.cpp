#include "input/pinch_wheel.hpp"

#include <cmath>

namespace tessary::input {
namespace {
// One doubling of the finger distance reads like a brisk wheel flick of about 70 pixels.
constexpr double kPixelsPerNaturalLog = 100.0;
}  // namespace

double pinch_wheel_delta(double previous_scale, double scale) {
  if (!(previous_scale > 0.0) || !(scale > 0.0)) return 0.0;
  return -kPixelsPerNaturalLog * std::log(scale / previous_scale);
}

}  // namespace tessary::input
