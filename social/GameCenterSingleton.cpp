/*
 * Asks the game services for the local player once, when the object awakes, and passes the answer
 * to the front. The answer is posted through a MainLoopLink and reaches Authenticated on the main
 * loop, where the front raises onSignIn.
 */
#include "social/GameCenterSingleton.h"

#include "engine/GameObject.h"
#include "engine/MainLoopLink.h"
#include "platform/GameServices.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "social/Achievements.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"

namespace pb {

GameCenterSingleton* GameCenterSingleton::instance = nullptr;
GameEvent GameCenterSingleton::onSignIn("Game Center Sign In");

GameCenterSingleton* GameCenterSingleton::Instance() {
    if (!instance) GameObject::Create("Game Center")->AddComponent<GameCenterSingleton>();
    return instance;
}

void GameCenterSingleton::Awake() {
    // A duplicate stops here, before it can send a second request.
    if (!ClaimSingleInstance(instance, this)) return;
    mainLoop_ = MainLoopLink::ToCurrentEngine();
    achievements = Achievements::UnlockedIds();
    auto* store = Platform().preferences;
    GameServices* services = Platform().gameServices;
    using Front = GooglePlayGameServicesAndGameCenterStuff;
    if (!services || !store || store->GetInt(Front::WAS_SIGNED_IN, 0) != 1) return;
    // The callback holds the link weakly, so an answer arriving after the link is gone is dropped.
    std::weak_ptr<MainLoopLink> link = mainLoop_;
    services->Authenticate([link](const GameServicesResult& result, const GamePlayer& who) {
        if (auto l = link.lock())
            l->Post([result, who] {
                if (Front::_instace) Front::_instace->Authenticated(result, who);
            });
    });
}

void GameCenterSingleton::OnDestroy() {
    // A duplicate owns neither the instance pointer nor a link, so it leaves both alone.
    if (instance != this) return;
    instance = nullptr;
    if (mainLoop_) mainLoop_->Cut();
}

}  // namespace pb
