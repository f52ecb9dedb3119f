#pragma once
// The orthographic size that keeps the design width of a scene in view on the
// screen's aspect: 21.945 world units wide, never above 7.5, and 5 when the
// fit would come out below 5.5 (a very wide screen keeps the design size).
namespace Game {

inline constexpr float kDesignCameraSize = 5;
inline constexpr float kDesignVisibleWidth = 21.945f;

float FittedCameraSize(float screenAspect);
// The size for the current screen.
float FittedCameraSize();

}  // namespace Game
