#include "screens/SplashScript.h"

#include "engine/Engine.h"
#include "engine/Screens.h"
#include "engine/Tween.h"
#include "layout/ScreenNames.h"
#include "platform/Log.h"

namespace pb {

void SplashScript::Start() {
    asyncOperation = Engine::Current().LoadScreenAsync(ScreenNames::LEVELS);
    asyncOperation->allowSceneActivation = false;
    if (logo) {
        Vec3 size = logo->localScale;
        logo->localScale = {0, 0, size.z};
        std::weak_ptr<ScreenLoad> load = asyncOperation;
        Tweens::Scale(logo, size, 0.5f).SetEase(Ease::Spring).OnComplete([load] {
            if (auto l = load.lock()) l->allowSceneActivation = true;
        });
    } else {
        asyncOperation->allowSceneActivation = true;
    }
    // The splash goes with the load it waits for, so the load itself says when it is done.
    asyncOperation->completed.push_back([] { Log::Info("Loading complete"); });
}

}  // namespace pb
