#pragma once

// The two fade times scene changes use (seconds): the old scene fades to black, the new
// one fades in.
namespace app {

inline constexpr float kShortFade = 0.5f;
inline constexpr float kLongFade = 0.8f;

}  // namespace app
