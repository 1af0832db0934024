/*
 * Moves the panel between its resting place and out of sight as the player signs in and out, and
 * hands requests for scores, achievements and signing out to the game-services front.
 */
#include "social/GooglePlaySignOut.h"

#include "engine/Graphics.h"
#include "engine/UI.h"
#include "platform/Log.h"
#include "social/GameCenterSingleton.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "social/OutOfSight.h"

namespace pb {

using Front = GooglePlayGameServicesAndGameCenterStuff;

void GooglePlaySignOut::Start() {
    // Read before the first Hide, which overwrites the position; Show needs this one to come back
    // to.
    originalPos = outofsight::RestingPlace(gameObject());
    Ref<GooglePlaySignOut> self(this);
    GameCenterSingleton::onSignIn.RegisterListener({this, "Show", [self] { if (self) self->Show(); }});
    // The sign-in may have come before this listener, so the current state is read as well.
    Front* front = Front::Instance();
    if (front && front->signedIn) Show();
    else Hide();
}

void GooglePlaySignOut::OnDestroy() {
    Log::Info("GooglePlaySignOut was destroyed");
    GameCenterSingleton::onSignIn.UnregisterListener({this, "Show", {}});
}

void GooglePlaySignOut::SignOut() {
    Hide();
    Front::Instance()->SignOut();
}

void GooglePlaySignOut::Leaderboard() { Front::Instance()->OpenLeaderboards(); }

void GooglePlaySignOut::Achievements() { Front::Instance()->ShowAchievements(); }

void GooglePlaySignOut::Hide() { outofsight::Hide(gameObject()); }

void GooglePlaySignOut::Show() {
    outofsight::Return(gameObject(), originalPos);
    if (playerName && Front::_instace) playerName->text = Front::_instace->player.displayName;
}

}  // namespace pb
