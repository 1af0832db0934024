// The game-services front: the one long-lived object through which the sign-in button, the
// signed-in panel and the play screen reach the game services (Platform().gameServices, kept
// by our community server). Signing in gives the device's community account a display name the
// player picks; the leaderboard keeps every player's best total score of the built-in levels,
// submitted after a win; achievements are milestones the game itself keeps (Achievements.h).
//
// Two plain preference flags record what the player chose: "Was Signed In" (1 at sign-in, 0 at
// sign-out; a new run signs in again only when it is 1) and "Don't Ask Sign In Again" (1 at
// sign-out and when signing in fails).
//
// The services answer on a worker thread; the front hands every answer to the main loop and
// raises its notifications there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "layout/GameEvent.h"
#include "platform/GameServices.h"

namespace pb {

class MainLoopLink;

class GooglePlayGameServicesAndGameCenterStuff : public Component<GooglePlayGameServicesAndGameCenterStuff> {
public:
    static constexpr const char* WAS_SIGNED_IN = "Was Signed In";
    static constexpr const char* DONT_ASK_AGAIN = "Don't Ask Sign In Again";

    static GooglePlayGameServicesAndGameCenterStuff* _instace;
    // Raised on the main loop.
    static GameEvent onSignIn;
    static GameEvent onSignOut;
    static GameEvent onSignInFailed;     // the reason is in lastError
    static GameEvent onShowLeaderboard;  // the screen's leaderboard opens on it
    static GameEvent onShowAchievements;
    static GameEvent onScoreSubmitted;   // the player's best is in player.score

    // The live front; one is made (and kept across screens) when there is none.
    static GooglePlayGameServicesAndGameCenterStuff* Instance();

    // --- state, on the main loop ---
    bool signedIn = false;
    GamePlayer player;      // as the server last told
    std::string lastError;  // of the last failed sign-in or submission

    void Awake() override;
    void OnDestroy() override;

    // Signs in under the name the player picked.
    void SignIn(const std::string& displayName);
    void SignOut();
    void AuthenticationFailedEvent(const std::string& message);
    void OpenLeaderboards();
    void ShowAchievements();
    // Offers a total to the leaderboard when signed in; the server keeps the best.
    void SubmitScore(int64_t score);
    // The leaderboard as the server has it now; `done` runs on the main loop.
    void LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done);

    // The player's best total score of the built-in levels: each level won scores what its
    // fewest moves score against its par (rules/Score.h); levels not won or skipped count 0.
    static int64_t BestTotalScore();

    // A copy of progress kept elsewhere: there is nowhere to keep one yet.
    static void SaveCloudGameData();
    static void LoadCloudGameData();
    // Imports a copy: enciphered with the saved data's cipher, a comma-separated list of
    // decimal integers, one level result per catalogue index from 0, then the star balance, then
    // a last field that is ignored. A better result already stored stays; a field that is not
    // a number, or more results than the catalogue has levels, ends the import there.
    static void SetCloudGameData(const std::string& byteData);

    // Called by the Game Center side when the services know the local player.
    void Authenticated(const GameServicesResult& result, const GamePlayer& who);

private:
    void BecomeSignedIn(const GamePlayer& who);
    std::shared_ptr<MainLoopLink> mainLoop_;
};

}  // namespace pb
