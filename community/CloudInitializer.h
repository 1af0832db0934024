// The long-lived cloud controller: signs the player in anonymously, keeps the user identifier,
// fetches the three community lists (most played, newest, the player's own) and the count of
// levels published since the last notice, looks a level up, publishes one, and counts plays.
//
// Completions of the cloud store run on its worker thread. They only fill the lists, set the
// flags and fields below; the main loop reads a list only once its flag is set.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "platform/SignIn.h"

namespace pb {

class DataSnapshot;
class LevelInfo;

// How a lookup or an upload ended, for the caller that waited on it.
struct CloudOutcome {
    bool done = false;       // the store answered and did what was asked
    long status = 0;         // the server's status when it refused; 0 when none answered
    bool signedOut = false;  // nothing was sent: no player is signed in
    std::string error;       // what went wrong, as the log says it
};

class CloudInitializer : public Component<CloudInitializer> {
public:
    static CloudInitializer* Instance;

    static std::vector<std::shared_ptr<LevelInfo>> popularLevels;
    static std::vector<std::shared_ptr<LevelInfo>> recentLevels;
    static std::vector<std::shared_ptr<LevelInfo>> myLevels;
    static std::atomic<bool> popularLevelsFetched;
    static std::atomic<bool> recentLevelsFetched;
    static std::atomic<bool> myLevelsFetched;
    // Set instead of the fetched flag when that list's read failed (no answer, an error, a level
    // that does not read), so a reader waiting for the list can stop waiting.
    static std::atomic<bool> popularLevelsFailed;
    static std::atomic<bool> recentLevelsFailed;
    static std::atomic<bool> myLevelsFailed;
    // Levels published since the last notice; read by the community screen.
    static int newLevelsCount;

    int storedCommunityLevelCount = 0;  // preference "StoredCommunityLevelCount"
    int levelsCountInServer = 0;        // last value of counters/levelsCounterIncrement
    Ref<GameObject> newLevelsCountTemplate;  // the new-levels notice, copied when there are new levels
    bool levelExists = false;           // result of the last FetchSingleLevel

    // Sign-in (the player's identity).
    SignIn* auth = nullptr;
    std::map<std::string, std::optional<CloudUser>> userByAuth;
    std::string displayName;

    void Awake() override;
    void OnDestroy() override;

    void InitializeCloud();
    void SigninAnonymouslyAsync();
    void AuthStateChanged(SignIn& sender);

    void InitializeDatabase();
    void GetCommunityLevels();
    void GetPopularLevelsFromCloud();
    void GetRecentLevelsFromCloud();
    void GetMyLevelsFromCloud();
    // Fills a record from one level object. Throws when a member is missing, a number is not
    // a whole number or the grid text does not parse.
    static void SetupLevel(const DataSnapshot& snapshot, LevelInfo& level);
    // Routines to co_await on the main loop: they resume once the cloud store has answered,
    // and say how it went in `outcome` when given one.
    Routine FetchSingleLevel(std::string checksum, CloudOutcome* outcome = nullptr);
    Routine SaveLevelInCloudAsync(std::shared_ptr<LevelInfo> level, CloudOutcome* outcome = nullptr);
    // Starts the play-count transaction and returns at once.
    void IncrementPlayCount(const std::string& levelChecksum);
    std::string GetUserID() const;

    Routine GetLevelsCount();

    // Replaces the three lists by empty ones and clears their flags, fetched and failed (also
    // for tests).
    static void ResetLists();

private:
    struct Shared;
    enum class ListKind { Popular, Recent, Mine };
    void FetchList(ListKind kind);
    static void MarkFailed(ListKind kind, uint64_t generation);

    std::shared_ptr<Shared> shared_;
    int stateChangedHandler_ = 0;
};

}  // namespace pb
