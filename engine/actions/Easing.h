#pragma once

namespace engine::easing {

// Penner's easing equations on normalised time: each maps 0 to exactly 0 and 1 to
// exactly 1. Bounce stays within 0..1; elastic overshoots on both sides.

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// period: length of one oscillation as a fraction of the whole (0.3 is the classic look;
// zero or less falls back to it).
inline constexpr float kDefaultElasticPeriod = 0.3f;
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

}  // namespace engine::easing
