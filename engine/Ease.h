// Ease curves for tweens. The Penner curves come from the tweeny library; Spring, the one
// overshooting curve the game uses that tweeny lacks, is written in Ease.cpp.
#pragma once

namespace pb {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
};

// The eased fraction for t in [0, 1]; 0 at 0 and 1 at 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace pb
