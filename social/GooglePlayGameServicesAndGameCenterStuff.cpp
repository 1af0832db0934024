/*
 * Carries sign-in, score and leaderboard requests to the game services and turns the answers into
 * state and events. A request captures a weak main-loop link; the worker's callback only posts
 * through it, and the posted step touches the front after checking that it still exists. State is
 * written before the matching event is raised, because listeners read signedIn, player and
 * lastError from it. The rest totals the built-in levels' scores and imports an enciphered copy of
 * progress.
 */
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MainLoopLink.h"
#include "level/World.h"
#include "platform/Cipher.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "rules/Score.h"
#include "social/GameCenterSingleton.h"

namespace pb {

using Front = GooglePlayGameServicesAndGameCenterStuff;

Front* Front::_instace = nullptr;
GameEvent Front::onSignIn("Game Services Sign In");
GameEvent Front::onSignOut("Game Services Sign Out");
GameEvent Front::onSignInFailed("Game Services Sign In Failed");
GameEvent Front::onShowLeaderboard("Show Leaderboard");
GameEvent Front::onShowAchievements("Show Achievements");
GameEvent Front::onScoreSubmitted("Score Submitted");

namespace {

// Flushes at once, so the player's choice does not wait for a later save. Without a store the flag
// is dropped.
void SetFlag(const char* key, int value) {
    if (auto* store = Platform().preferences) {
        store->SetInt(key, value);
        store->Flush();
    }
}

GameServices* Services() { return Platform().gameServices; }

// The whole text must be one number that fits an int. A minus sign is accepted, but an empty text,
// "12a", a leading space or plus, and an overflowing value give nullopt.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps empty fields, so "7,0,30," gives four: "7", "0", "30" and "". An empty text gives one
// empty field.
std::vector<std::string> SplitOnCommas(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace

Front* Front::Instance() {
    // Awake sets _instace while the component is being added, which is why the pointer can be
    // returned right after.
    if (!_instace) GameObject::Create("Game Services")->AddComponent<Front>();
    return _instace;
}

void Front::Awake() {
    if (!ClaimSingleInstance(_instace, this)) return;
    mainLoop_ = MainLoopLink::ToCurrentEngine();
    // The Game Center side asks who the local player is as soon as it exists.
    GameCenterSingleton::Instance();
}

void Front::OnDestroy() {
    // A duplicate must not clear the live front's pointer.
    if (_instace != this) return;
    _instace = nullptr;
    // Ends the link, so that answers still under way no longer reach a front that is going away.
    if (mainLoop_) mainLoop_->Cut();
}

// With no services the failure event is raised before this returns; otherwise the outcome comes
// later on the main loop. Callers must finish their own preparations before calling.
void Front::SignIn(const std::string& displayName) {
    SetFlag(WAS_SIGNED_IN, 1);
    Log::Info("Activating...");
    GameServices* services = Services();
    if (!services) {
        AuthenticationFailedEvent("The game services are not available.");
        return;
    }
    std::weak_ptr<MainLoopLink> link = mainLoop_;
    Ref<Front> self(this);
    services->SetDisplayName(displayName, [link, self](const GameServicesResult& result, const GamePlayer& who) {
        if (auto l = link.lock())
            l->Post([self, result, who] {
                if (!self) return;
                // An ok answer without a display name still counts as a failure, since there is no
                // name to sign in under.
                if (result.ok && !who.displayName.empty()) self->BecomeSignedIn(who);
                else self->AuthenticationFailedEvent(result.ok ? "The name was not taken." : result.error);
            });
    });
}

// Shared by a fresh sign-in and by the remembered one that arrives through Authenticated. The
// front's listeners run before those of GameCenterSingleton.
void Front::BecomeSignedIn(const GamePlayer& who) {
    signedIn = true;
    player = who;
    lastError.clear();
    Log::Info("Signed in to the game services as " + who.displayName);
    onSignIn.Invoke();
    GameCenterSingleton::onSignIn.Invoke();
}

// Unlike SignIn, this raises no failure event: the player did not just ask for anything. An ok
// answer with an empty name means nobody is signed in and changes nothing.
void Front::Authenticated(const GameServicesResult& result, const GamePlayer& who) {
    if (result.ok && !who.displayName.empty()) {
        BecomeSignedIn(who);
    } else if (!result.ok) {
        // No answer is not a refusal: the flags stay, and the next run asks again.
        Log::Info("The game services did not answer: " + result.error);
    }
}

// Purely local: nothing is sent to the services, and player keeps its last values, so signedIn is
// the field to test.
void Front::SignOut() {
    SetFlag(WAS_SIGNED_IN, 0);
    SetFlag(DONT_ASK_AGAIN, 1);
    Log::Info("Signing out");
    signedIn = false;
    onSignOut.Invoke();
}

// WAS_SIGNED_IN is left as it was. The message goes into lastError before the event because the
// sign-in button's dialog reads it from there.
void Front::AuthenticationFailedEvent(const std::string& message) {
    SetFlag(DONT_ASK_AGAIN, 1);
    signedIn = false;
    lastError = message;
    Log::Info("Signing in to the game services failed: " + message);
    onSignInFailed.Invoke();
}

void Front::OpenLeaderboards() {
    Log::Info("Showing Leaderboard");
    onShowLeaderboard.Invoke();
}

void Front::ShowAchievements() {
    Log::Info("Showing Achievements");
    onShowAchievements.Invoke();
}

void Front::SubmitScore(int64_t score) {
    GameCenterSingleton::Instance();
    GameServices* services = Services();
    // While signed out the score is dropped, not queued for later.
    if (!signedIn || !services) return;
    std::weak_ptr<MainLoopLink> link = mainLoop_;
    Ref<Front> self(this);
    services->SubmitScore(score, [link, self, score](const GameServicesResult& result, const GamePlayer& who) {
        if (auto l = link.lock())
            l->Post([self, result, who, score] {
                if (!self) return;
                if (!result.ok) {
                    self->lastError = result.error;
                    Log::Info("The score " + std::to_string(score) + " was not taken: " + result.error);
                    return;
                }
                // Takes the score the server answered with, which may differ from the one just
                // sent.
                self->player.score = who.score;
                onScoreSubmitted.Invoke();
            });
    });
}

// With no services, done runs at once, inside this call; otherwise it runs from a posted step. If
// the link is gone by the time the answer comes, done never runs, so a caller must not depend on
// it for cleanup.
void Front::LoadLeaderboard(std::function<void(const GameServicesResult&, const Leaderboard&)> done) {
    GameServices* services = Services();
    if (!services) {
        if (done) done({false, "The game services are not available."}, {});
        return;
    }
    std::weak_ptr<MainLoopLink> link = mainLoop_;
    services->LoadLeaderboard([link, done = std::move(done)](const GameServicesResult& result, const Leaderboard& board) {
        if (auto l = link.lock())
            l->Post([done, result, board] {
                if (done) done(result, board);
            });
    });
}

int64_t Front::BestTotalScore() {
    // Summed in 64 bits, so a long catalogue cannot overflow an int.
    int64_t total = 0;
    for (const LevelInfo& level : World::Levels()) {
        int fewest = GameDataManagement::LoadLevelData(level.checksum);
        if (fewest > 0) total += rules::ScoreForWin(fewest, level.moves);
    }
    return total;
}

void Front::SaveCloudGameData() {}

void Front::LoadCloudGameData() {}

void Front::SetCloudGameData(const std::string& byteData) {
    if (byteData.empty()) {
        Log::Info("byteData is empty");
        return;
    }
    Log::Info(byteData);
    std::optional<std::string> text = Cipher::Decrypt(byteData);
    if (!text) {
        Log::Error("The cloud copy does not decipher");
        return;
    }
    Log::Info(*text);

    std::vector<std::string> fields = SplitOnCommas(*text);
    if (fields.size() < 2) {
        Log::Error("The cloud copy has no star balance");
        return;
    }
    // The last two fields are the star balance and the ignored one. "7,0,30," has four fields, so
    // levels is 2 and the balance is fields[2]; with just two fields there are no results and the
    // balance is fields[0].
    size_t levels = fields.size() - 2;
    size_t catalogue = World::Levels().size();
    for (size_t i = 0; i < levels; ++i) {
        if (i >= catalogue) {
            Log::Error("The cloud copy holds more levels than the catalogue");
            return;
        }
        std::optional<int> score = ParseDecimal(fields[i]);
        if (!score) {
            Log::Error("The cloud copy's result " + std::to_string(i) + " is not a number");
            return;
        }
        int local = GameDataManagement::LoadLevelData(int(i));
        GameDataManagement::SaveLevelData(int(i), std::max(local, *score));
    }
    // Read after the results, so an import that ended early leaves the stored balance untouched.
    std::optional<int> stars = ParseDecimal(fields[levels]);
    if (!stars) {
        Log::Error("The cloud copy's star balance is not a number");
        return;
    }
    GameDataManagement::SaveStars(*stars);
}

}  // namespace pb
