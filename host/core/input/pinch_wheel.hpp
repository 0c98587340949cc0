#pragma once
// The interface zooms on Control + wheel, as browsers deliver a touchpad pinch. The host turns each pinch
// step into such a wheel step so the page sees one kind of zoom input on every platform.

namespace tessary::input {

// Wheel delta in CSS pixels for a pinch step from previous_scale to scale (both cumulative since the pinch
// began): spreading the fingers (scale grows) gives a negative delta, like rolling the wheel up to zoom in.
// The logarithm makes a pinch out and back in cancel exactly.
double pinch_wheel_delta(double previous_scale, double scale);

}  // namespace tessary::input
