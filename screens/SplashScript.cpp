#include "screens/SplashScript.h"

#include "engine/Engine.h"
#include "engine/Screens.h"
#include "engine/Tween.h"
#include "platform/Log.h"

namespace pb {

void SplashScript::Start() {
    asyncOperation = Engine::Current().LoadScreenAsync(kFirstScreen);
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
    StartCoroutine(WaitForLoad());
}

Routine SplashScript::WaitForLoad() {
    auto load = asyncOperation;
    co_await WaitUntil([load] { return load->isDone; });
    Log::Info("Loading complete");
}

}  // namespace pb
