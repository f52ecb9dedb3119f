#pragma once
// The shapes a tween can follow from its start value (0) to its end value (1),
// as the classic easing equations define them. Back eases overshoot by the
// usual 1.70158; elastic ones ring with a period of 0.3 of the tween.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for a linear progress t in [0, 1]; 0 and 1 map to 0 and 1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
