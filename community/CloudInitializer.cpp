/*
 * Signs the player in anonymously, then loads the community levels and the count of newly
 * published ones, and handles lookups, uploads and play counts. Awake hooks the sign-in event; a
 * change of user is posted to the main loop, where AuthStateChanged saves the identifier and
 * starts the loading. The three lists are static and filled straight from database completions,
 * guarded by listsMutex and a generation number that rejects late answers. The routines wait on a
 * small shared record which the completion fills before raising its done flag.
 */
#include "community/CloudInitializer.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/LevelInfo.h"
#include "platform/CloudDatabase.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "progress/GameDataManagement.h"

namespace pb {

CloudInitializer* CloudInitializer::Instance = nullptr;
// Static, so the lists survive the controller and a completion can fill them without it. Writers
// hold listsMutex.
std::vector<std::shared_ptr<LevelInfo>> CloudInitializer::popularLevels;
std::vector<std::shared_ptr<LevelInfo>> CloudInitializer::recentLevels;
std::vector<std::shared_ptr<LevelInfo>> CloudInitializer::myLevels;
// Raised after the list is in place. Fetched and failed both false means the answer is still
// awaited.
std::atomic<bool> CloudInitializer::popularLevelsFetched{false};
std::atomic<bool> CloudInitializer::recentLevelsFetched{false};
std::atomic<bool> CloudInitializer::myLevelsFetched{false};
std::atomic<bool> CloudInitializer::popularLevelsFailed{false};
std::atomic<bool> CloudInitializer::recentLevelsFailed{false};
std::atomic<bool> CloudInitializer::myLevelsFailed{false};
// Keeps the result of the last check that found something new; a check that finds nothing leaves
// it alone.
int CloudInitializer::newLevelsCount = 0;

namespace {

constexpr const char* STORED_COUNT_KEY = "StoredCommunityLevelCount";
constexpr const char* TIME_SENTINEL = "blablabla";
// Limits the popular and recent lists; the player's own levels are fetched without a limit.
constexpr int LIST_SIZE = 50;

// A list completion belongs to the fetch that started it: when a newer fetch has replaced the
// lists since, the older answer is dropped instead of overwriting the newer one.
std::mutex listsMutex;
// Read and changed under listsMutex alone.
uint64_t listsGeneration = 0;

// Whole decimal numbers only, as the stored members hold them.
std::optional<long long> ParseWhole(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing text, so "12a" gives nothing instead of 12. A number too large
    // for long long is reported through ec, and "-5" is accepted.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Null where there is no database, so callers test the result before each use.
CloudDatabase* Database() { return CloudDatabase::DefaultInstance(); }

}  // namespace

// What outlives the controller for the sake of completions and events from the worker: the
// way back to the main loop, cut when the controller goes.
struct CloudInitializer::Shared {
    std::mutex mutex;
    // Null once the controller is destroyed, which turns Post into a no-op.
    Engine* engine = nullptr;
    Ref<CloudInitializer> owner;

    // Runs work on the main loop if the controller is still there by then.
    void Post(std::function<void(CloudInitializer&)> work) {
        // Held until the work is queued, so OnDestroy cannot clear the engine between the test and
        // the call.
        std::lock_guard lock(mutex);
        if (!engine) return;
        engine->Post([this_ = owner, work = std::move(work)] {
            // Tested again on the main loop, because the controller can go between posting and
            // running.
            if (auto* controller = this_.get()) work(*controller);
        });
    }
};

void CloudInitializer::Awake() {
    if (!ClaimSingleInstance(Instance, this)) {
        // A later copy: it only takes the sign-in object, then goes.
        auth = SignIn::DefaultInstance();
        return;
    }
    // Made before the services are checked, so OnDestroy finds it even when the set-up stops
    // early.
    shared_ = std::make_shared<Shared>();
    shared_->engine = &Engine::Current();
    shared_->owner = this;
    if (!Database() || !SignIn::DefaultInstance()) {
        Log::Error("Could not resolve all cloud dependencies: Unavailable");
        return;
    }
    InitializeCloud();
}

void CloudInitializer::OnDestroy() {
    // A later copy leaves here; otherwise it would remove the handler and the Instance that belong
    // to the first.
    if (Instance != this) return;
    Instance = nullptr;
    if (shared_) {
        // Waits for a Post in progress; those that come later find no engine and drop their work.
        std::lock_guard lock(shared_->mutex);
        shared_->engine = nullptr;
    }
    if (auth) auth->RemoveStateChanged(stateChangedHandler_);
    auth = nullptr;
}

// --- sign-in ---

void CloudInitializer::InitializeCloud() {
    Log::Info("Setting up cloud sign-in");
    auth = SignIn::DefaultInstance();
    // The event may come from the sign-in's worker; the identifier is saved in the saved-data
    // store, which belongs to the main loop, so the handler runs there.
    std::weak_ptr<Shared> shared = shared_;
    // Passed along so that AuthStateChanged can tell whether the event comes from the sign-in
    // object still in use.
    SignIn* source = auth;
    // The handler holds a weak reference, so it does not keep the shared state alive after the
    // controller has let go of it.
    stateChangedHandler_ = auth->AddStateChanged([shared, source](SignIn&) {
        if (auto state = shared.lock())
            state->Post([source](CloudInitializer& controller) { controller.AuthStateChanged(*source); });
    });
    // Comes after the handler is added, so the change of user that this causes is not missed.
    SigninAnonymouslyAsync();
}

// The completion just logs. What follows a successful sign-in hangs on the state event, which also
// covers a user who is signed in by other means.
void CloudInitializer::SigninAnonymouslyAsync() {
    Log::Info("Attempting to sign anonymously...");
    auth->SignInAnonymouslyAsync([](const SignInResult& result) {
        const std::string operation = "Sign-in";
        if (result.status == TaskStatus::Cancelled) {
            Log::Info(operation + " canceled.");
        } else if (result.status == TaskStatus::Faulted) {
            std::string errors;
            for (const auto& error : result.errors) errors += " " + error;
            Log::Error(operation + " encounted an error." + errors);
        } else {
            Log::Info(operation + " completed");
            // The result may come without a user, and the name is then left empty.
            Log::Info((result.user ? result.user->displayName : std::string()) + " signed in");
        }
    });
}

void CloudInitializer::AuthStateChanged(SignIn& sender) {
    if (&sender != auth) return;
    const std::string app = auth->AppName();
    // Counting first keeps operator[] from adding an empty entry for an app not seen before.
    std::optional<CloudUser> previous = userByAuth.count(app) ? userByAuth[app] : std::nullopt;
    std::optional<CloudUser> current = auth->CurrentUser();
    // Equal means both absent or the same identifier. A repeated event for the same user ends
    // here, so it does not fetch the lists again.
    bool same = previous.has_value() == current.has_value() && (!current || current->userId == previous->userId);
    if (same) return;
    if (!current) {
        if (previous) Log::Info("Signed out " + previous->userId);
        // With the entry gone, the same user signing in again counts as a change and reloads the
        // lists.
        userByAuth.erase(app);
        return;
    }
    userByAuth[app] = current;
    Log::Info("Signed in " + current->userId);
    // Saved before InitializeDatabase runs, because the query for the player's own levels reads
    // this value.
    GameDataManagement::SaveString("UserID", current->userId);
    displayName = current->displayName;
    Log::Info("User: " + current->userId + (current->isAnonymous ? " (anonymous)" : "") +
              (displayName.empty() ? "" : ", " + displayName));
    InitializeDatabase();
}

// Asks the sign-in object directly instead of reading the saved identifier. Empty means nobody is
// signed in, which SaveLevelInCloudAsync takes as a reason not to send.
std::string CloudInitializer::GetUserID() const {
    if (!auth) return "";
    auto user = auth->CurrentUser();
    return user ? user->userId : "";
}

// --- the store ---

void CloudInitializer::InitializeDatabase() {
    PreferenceStore* preferences = Platform().preferences;
    // Without a stored count the baseline is 0, and the whole published number counts as new. It
    // must be read before GetLevelsCount compares against it.
    storedCommunityLevelCount = preferences ? preferences->GetInt(STORED_COUNT_KEY, 0) : 0;
    StartRoutine(GetLevelsCount());
    GetCommunityLevels();
}

void CloudInitializer::ResetLists() {
    std::lock_guard lock(listsMutex);
    // Raised under the same lock that clears the lists. If the number goes from 4 to 5, an answer
    // to a request made under 4 is dropped and cannot refill a cleared list.
    ++listsGeneration;
    popularLevels = {};
    recentLevels = {};
    myLevels = {};
    popularLevelsFetched = false;
    recentLevelsFetched = false;
    myLevelsFetched = false;
    popularLevelsFailed = false;
    recentLevelsFailed = false;
    myLevelsFailed = false;
}

void CloudInitializer::GetCommunityLevels() {
    // Has to come first: the three fetches pick up the new generation, and with the old one their
    // answers could be dropped.
    ResetLists();
    GetPopularLevelsFromCloud();
    GetRecentLevelsFromCloud();
    GetMyLevelsFromCloud();
}

// Called on its own, this refreshes one list under the current generation: the old list and both
// its flags stay until the answer comes.
void CloudInitializer::GetPopularLevelsFromCloud() { FetchList(ListKind::Popular); }
void CloudInitializer::GetRecentLevelsFromCloud() { FetchList(ListKind::Recent); }
void CloudInitializer::GetMyLevelsFromCloud() { FetchList(ListKind::Mine); }

// The failed flag of a list, set only while the fetch that failed is still the latest.
void CloudInitializer::MarkFailed(ListKind kind, uint64_t generation) {
    // Takes listsMutex itself, so a caller must not be holding it.
    std::lock_guard lock(listsMutex);
    if (generation != listsGeneration) return;
    (kind == ListKind::Popular ? popularLevelsFailed : kind == ListKind::Recent ? recentLevelsFailed : myLevelsFailed) = true;
}

void CloudInitializer::FetchList(ListKind kind) {
    uint64_t generation;
    {
        // The number is taken before the request goes out, and the lock is let go at once because
        // MarkFailed needs it below.
        std::lock_guard lock(listsMutex);
        generation = listsGeneration;
    }
    CloudDatabase* database = Database();
    if (!database) {
        MarkFailed(kind, generation);
        return;
    }
    DatabaseReference levels = database->GetReference("levels");
    // The order is ascending, so the last 50 are the most played or the newest. The third query
    // instead matches the saved identifier exactly.
    Query query = kind == ListKind::Popular  ? levels.OrderByChild("numberOfPlays").LimitToLast(LIST_SIZE)
                  : kind == ListKind::Recent ? levels.OrderByChild("timeCreated").LimitToLast(LIST_SIZE)
                                             : levels.OrderByChild("ownerID").EqualTo(GameDataManagement::LoadString("UserID"));
    const char* name = kind == ListKind::Popular ? "popular" : kind == ListKind::Recent ? "recent" : "own";
    // Captures plain values and no controller, so the answer can still be handled after the
    // controller is gone. The name points to a string literal, which outlives the request.
    query.GetValueAsync([kind, generation, name](const ReadResult& result) {
        if (result.status != TaskStatus::Completed) {
            Log::Error(std::string("Could not fetch the ") + name + " levels: " + result.error);
            MarkFailed(kind, generation);
            return;
        }
        std::vector<std::shared_ptr<LevelInfo>> list;
        // One unreadable level fails the whole list: the exception leaves the loop before anything
        // is stored, so no partial list is shown.
        try {
            for (const DataSnapshot& child : result.snapshot.Children()) {
                auto level = std::make_shared<LevelInfo>();
                SetupLevel(child, *level);
                list.push_back(std::move(level));
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Could not read the ") + name + " levels: " + e.what());
            MarkFailed(kind, generation);
            return;
        }
        // The store answers in ascending order; the popular and recent lists show the top first.
        if (kind != ListKind::Mine) std::reverse(list.begin(), list.end());
        // The levels are read before locking, which keeps the lock short. The generation is
        // compared under the lock, so a reset cannot slip in between the test and the store.
        std::lock_guard lock(listsMutex);
        if (generation != listsGeneration) return;
        switch (kind) {
            case ListKind::Popular:
                popularLevels = std::move(list);
                // Set after the list, so a reader who sees the flag finds the new list there.
                popularLevelsFetched = true;
                break;
            case ListKind::Recent:
                recentLevels = std::move(list);
                recentLevelsFetched = true;
                break;
            case ListKind::Mine:
                myLevels = std::move(list);
                myLevelsFetched = true;
                break;
        }
    });
}

// Throws on a missing member or a bad number, possibly with the level half filled; the caller
// discards it then. Extra members in the snapshot are ignored.
void CloudInitializer::SetupLevel(const DataSnapshot& snapshot, LevelInfo& level) {
    auto text = [&](const char* member) {
        DataSnapshot child = snapshot.Child(member);
        if (!child.Exists()) throw std::runtime_error(std::string("level without ") + member);
        return child.ValueText();
    };
    auto whole = [&](const char* member) {
        auto value = ParseWhole(text(member));
        // The range is tested before narrowing, so 3000000000 is refused instead of becoming some
        // other number.
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            throw std::runtime_error(std::string(member) + " is not a whole number");
        return int32_t(*value);
    };
    level.checksum = text("checksum");
    level.dataAsString = text("dataAsString");
    level.message = text("message");
    level.ownerID = text("ownerID");
    level.ownerName = text("ownerName");
    level.timeCreated = text("timeCreated");
    level.title = text("title");
    level.moves = whole("moves");
    level.numberOfPlays = whole("numberOfPlays");
    // Needs dataAsString, read above; the grid is not stored as a member of its own.
    level.data = LevelInfo::StringToLevel(level.dataAsString);
}

Routine CloudInitializer::GetLevelsCount() {
    CloudDatabase* database = Database();
    if (!database) co_return;
    struct CounterRead {
        std::atomic<bool> done{false};
        std::optional<long long> value;
    };
    // Shared by the routine and the completion, so whichever ends last still finds it.
    auto read = std::make_shared<CounterRead>();
    database->GetReference("counters/levelsCounterIncrement").GetValueAsync([read](const ReadResult& result) {
        if (result.status != TaskStatus::Completed) {
            Log::Error("Could not read the published-level count: " + result.error);
        } else {
            read->value = ParseWhole(result.snapshot.ValueText());
            if (!read->value) Log::Error("The published-level count is not a number");
        }
        // Comes last: once the routine sees it set, the value is complete. It is also set on
        // failure, or the routine would wait for ever.
        read->done = true;
    });
    auto counted = [read] { return read->done.load(); };
    co_await WaitUntil(counted);
    // After a failed read the earlier count stays, and the comparison below works with that.
    if (read->value) levelsCountInServer = int(*read->value);

    // With 120 stored and 123 on the server, 3 are new. A count that fell gives a negative number
    // and is treated as nothing new, leaving the stored count as it was.
    int fresh = levelsCountInServer - storedCommunityLevelCount;
    if (fresh <= 0) {
        Log::Info("No new levels available");
        co_return;
    }
    Log::Info(std::to_string(fresh) + " new level(s)");
    if (PreferenceStore* preferences = Platform().preferences) {
        // Stored as soon as the new levels are noticed, so the next start does not announce them
        // again.
        preferences->SetInt(STORED_COUNT_KEY, levelsCountInServer);
        preferences->Flush();
    }
    storedCommunityLevelCount = levelsCountInServer;
    // Set before the notice is created, so the number is there for it to read.
    newLevelsCount = fresh;
    if (GameObject* notice = newLevelsCountTemplate.get()) GameObject::Instantiate(notice);
}

// The checksum is taken by value because the routine outlives the call. The outcome pointer may be
// null; otherwise it has to stay valid until the routine ends.
Routine CloudInitializer::FetchSingleLevel(std::string checksum, CloudOutcome* outcome) {
    // Cleared first, so a lookup that fails leaves it false. The outcome tells a level that is not
    // there from a question that got no answer.
    levelExists = false;
    CloudDatabase* database = Database();
    if (!database) {
        if (outcome) *outcome = CloudOutcome{false, 0, false, "no community server"};
        co_return;
    }
    struct Lookup {
        std::atomic<bool> done{false};
        bool exists = false;
        CloudOutcome outcome;
    };
    auto lookup = std::make_shared<Lookup>();
    database->GetReference("levels").Child(checksum).GetValueAsync([lookup](const ReadResult& result) {
        if (result.status != TaskStatus::Completed) {
            Log::Error("Could not look the level up: " + result.error);
            lookup->outcome = CloudOutcome{false, result.httpStatus, false, result.error};
        } else {
            // A level that is absent is still a successful lookup: done becomes true while exists
            // stays false.
            lookup->exists = result.snapshot.Exists();
            lookup->outcome.done = true;
        }
        lookup->done = true;
    });
    auto answered = [lookup] { return lookup->done.load(); };
    co_await WaitUntil(answered);
    levelExists = lookup->exists;
    if (outcome) *outcome = lookup->outcome;
}

Routine CloudInitializer::SaveLevelInCloudAsync(std::shared_ptr<LevelInfo> level, CloudOutcome* outcome) {
    // Changes the caller's level: owner and creation time are overwritten even when the upload is
    // then not made.
    level->ownerID = GetUserID();
    level->timeCreated = TIME_SENTINEL;
    nlohmann::ordered_json object = {{"checksum", level->checksum},   {"dataAsString", level->dataAsString},
                                     {"ownerName", level->ownerName}, {"ownerID", level->ownerID},
                                     {"moves", level->moves},         {"timeCreated", level->timeCreated},
                                     {"title", level->title},         {"numberOfPlays", level->numberOfPlays},
                                     {"message", level->message}};
    // Written without spaces, which the search below depends on; an indented form would put a
    // space after the colon and the text would not be found.
    std::string json = object.dump();
    // Only the creation time becomes the placeholder: a title that happens to read "blablabla"
    // stays a title.
    const std::string sentinel = std::string("\"timeCreated\":\"") + TIME_SENTINEL + "\"";
    // Quotes inside a title or message are escaped in the JSON, so such text cannot match this
    // pattern.
    auto at = json.find(sentinel);
    // The replacement goes in without quotes, so the server's placeholder is read as a JSON value
    // and not as a string.
    if (at != std::string::npos) json.replace(at, sentinel.size(), std::string("\"timeCreated\":") + ServerTimestamp());
    Log::Info(json);

    CloudDatabase* database = Database();
    if (!database) {
        if (outcome) *outcome = CloudOutcome{false, 0, false, "no community server"};
        co_return;
    }
    if (level->ownerID.empty()) {
        // Nobody to own the level: the store would refuse it, so it is not sent.
        Log::Error("Level upload status: not signed in");
        // The third member is true here and for a 401 answer below, so the caller can treat both
        // as a sign-in matter.
        if (outcome) *outcome = CloudOutcome{false, 0, true, "not signed in"};
        co_return;
    }
    struct Upload {
        std::atomic<bool> done{false};
        WriteResult result;
    };
    auto upload = std::make_shared<Upload>();
    // The checksum is the key, so uploading a level with the same checksum addresses the same
    // entry.
    database->GetReference("levels").Child(level->checksum).SetRawJsonValueAsync(json, [upload](const WriteResult& r) {
        // Copied before done is set, since the routine reads it as soon as it sees the flag.
        upload->result = r;
        upload->done = true;
    });
    auto stored = [upload] { return upload->done.load(); };
    co_await WaitUntil(stored);
    const WriteResult& result = upload->result;
    std::string line = std::string("Level upload status: ") + TaskStatusName(result.status);
    if (result.status == TaskStatus::Completed) Log::Info(line);
    else Log::Error(line + (result.error.empty() ? "" : ": " + result.error));
    // Written after the answer has come, so the caller's object must last as long as the routine.
    if (outcome) {
        *outcome = CloudOutcome{result.status == TaskStatus::Completed, result.httpStatus, result.httpStatus == 401,
                                result.error};
    }
}

void CloudInitializer::IncrementPlayCount(const std::string& levelChecksum) {
    CloudDatabase* database = Database();
    // Without a database the play goes uncounted and the game carries on.
    if (!database) return;
    // The store adds the play itself, so a level many players start at once counts every play
    // in one round trip instead of a read-compare-write that busy levels make clients repeat.
    Log::Info("Running Transaction...");
    // Nothing waits for the answer, and the completion just logs it, so a failed increment is not
    // tried again here.
    database->GetReference("levels").Child(levelChecksum).Child("numberOfPlays").SetRawJsonValueAsync(
        ServerIncrement(), [](const WriteResult& result) {
            if (result.status == TaskStatus::Completed) {
                Log::Info(result.stored);
                Log::Info("Transaction complete.");
            } else if (result.absent) {
                // No play count there (no such level): nothing to count.
                Log::Error("No play count to raise");
            } else {
                Log::Error(result.error);
            }
        });
}

}  // namespace pb
