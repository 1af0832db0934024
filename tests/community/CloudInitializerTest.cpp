// Sign-in, the three community lists, the new-levels count, lookup, upload and play counting,
// from the game's controller to a real server and back.
#include <algorithm>

#include "level/LevelInfo.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "progress/GameDataManagement.h"
#include "tests/community/CommunityTest.h"

namespace pb::test {
namespace {

// Drives the controller against a running community server. The tests put accounts and levels
// straight into `server`, start the game with StartGame, add the controller with MakeController
// and then run frames until a list flag or a log line shows that the answer has arrived. Results
// are read from the controller's static lists, the preferences, the log and the server's own
// database through Get. The static lists, the log and the new-levels count outlive an engine, so a
// test that starts the game twice, or signs in twice, clears what it is about to wait for.
class CloudInitializerTest : public CommunityTest {};

// A behaviour that runs one of the controller's routines as the publish flow would.
class Awaiter : public Component<Awaiter> {
public:
    // The routine is taken by value and moved into the co_await, so it lives in this coroutine's
    // frame for as long as it is waited on. The flag turns true only after the inner routine has
    // run to its end.
    Routine Await(Routine inner) {
        co_await std::move(inner);
        done = true;
    }
    // Nothing here sets this back to false, so a test that uses the same Awaiter again must clear
    // it first, or its next wait ends at once.
    bool done = false;
};

// Sixty levels by two other players and three by the device's own player overfill the popular and
// recent lists, which stop at 50, while the own list holds just the three.
TEST_P(CloudInitializerTest, SignsInSavesTheUserAndFetchesTheThreeLists) {
    Account me = KeepAccountOnDevice();
    Account others[2] = {server->SignInAnonymously(), server->SignInAnonymously()};
    for (int i = 0; i < 60; ++i) {
        server->nowMillis += 1000;
        ASSERT_EQ(server->Publish(others[i % 2], NumberedGrid(i), "Level " + std::to_string(i)), 201);
        // Since 37 and 60 share no factor, 1 + (i * 37) % 60 gives each count from 1 to 60 exactly
        // once: level 0 gets 1, level 1 gets 38, level 2 gets 15. The order by plays therefore has
        // no ties among these levels and differs from the order of publishing.
        ASSERT_EQ(server->Store().SetPlayCount(ChecksumOf(NumberedGrid(i)), 1, 1 + (i * 37) % 60),
                  server::PlayCountOutcome::Updated);
    }
    std::vector<std::string> mine;
    for (int i = 100; i < 103; ++i) {
        server->nowMillis += 1000;
        ASSERT_EQ(server->Publish(me, NumberedGrid(i)), 201);
        mine.push_back(ChecksumOf(NumberedGrid(i)));
    }
    // The own list is expected in rising order of checksum, not of time, so the expected checksums
    // are sorted before the comparison.
    std::sort(mine.begin(), mine.end());

    StartGame();
    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    EXPECT_EQ(GameDataManagement::LoadString("UserID"), me.uid);
    EXPECT_EQ(CloudInitializer::Instance->GetUserID(), me.uid);

    // Most played first: plays 60 down to 11 (the own levels have 1 play each).
    const auto& popular = CloudInitializer::popularLevels;
    ASSERT_EQ(popular.size(), 50u);
    for (size_t i = 0; i < popular.size(); ++i) EXPECT_EQ(popular[i]->numberOfPlays, 60 - int(i)) << i;

    // Newest first: the three own levels, then levels 59 down to 13.
    const auto& recent = CloudInitializer::recentLevels;
    ASSERT_EQ(recent.size(), 50u);
    EXPECT_EQ(recent[3]->title, "Level 59");
    // Three own levels leave 47 places, and 59 down to 13 is 47 levels.
    EXPECT_EQ(recent[49]->title, "Level 13");
    EXPECT_EQ(recent[3]->data, NumberedGrid(59));
    // Publishing alternated between the two accounts by i % 2, so level 59 belongs to the second
    // one.
    EXPECT_EQ(recent[3]->ownerID, others[1].uid);
    EXPECT_EQ(recent[3]->moves, 3);
    // The clock moves on 1000 ms before each publish, so level 59, the sixtieth, carries the start
    // time plus 60 * 1000.
    EXPECT_EQ(recent[3]->timeCreated, std::to_string(1700000000000 + 60 * 1000));

    std::vector<std::string> own;
    for (const auto& level : CloudInitializer::myLevels) own.push_back(level->checksum);
    EXPECT_EQ(own, mine);
}

TEST_P(CloudInitializerTest, PlayerWithoutLevelsGetsAnEmptyOwnListWithItsFlagSet) {
    StartGame();
    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    EXPECT_TRUE(CloudInitializer::myLevels.empty());
    EXPECT_NE(GameDataManagement::LoadString("UserID"), "User ID does not exist.");
}

TEST_P(CloudInitializerTest, NextStartIsTheSamePlayerAndFetchesTheListsAgain) {
    StartGame();
    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    const std::string first = GameDataManagement::LoadString("UserID");
    engine.reset();
    services.reset();

    // The lists are static, so without this the second wait could be met by what the first run
    // fetched.
    CloudInitializer::ResetLists();
    // With the saved id emptied, the final comparison can only hold if the second sign-in wrote
    // the same id again.
    GameDataManagement::SaveString("UserID", "");
    StartGame();
    MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    EXPECT_EQ(GameDataManagement::LoadString("UserID"), first);
}

TEST_P(CloudInitializerTest, SecondControllerLeavesTheFirstInCharge) {
    StartGame();
    auto* first = MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    Log::Clear();
    auto* second = MakeController();
    // The object's address is taken before the frame, because the second controller may be gone
    // after it; from then on the pointer is compared and not followed.
    GameObject* secondObject = second->gameObject();
    engine->Frame();
    EXPECT_EQ(CloudInitializer::Instance, first);
    EXPECT_TRUE(GameObject::Find("Cloud") == first->gameObject());
    EXPECT_NE(GameObject::Find("Cloud"), secondObject);
    EXPECT_FALSE(Log::Contains("Attempting to sign anonymously..."));
}

TEST_P(CloudInitializerTest, SigningOutAndInAgainIsFollowed) {
    StartGame();
    auto* controller = MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    const std::string uid = controller->GetUserID();
    Log::Clear();
    controller->auth->SignOut();
    ASSERT_TRUE(RunUntilReal([&] { return Log::Contains("Signed out " + uid); }));
    EXPECT_EQ(controller->GetUserID(), "");

    // Clearing the lists makes the next wait depend on a fetch that follows the new sign-in. The
    // same uid is then expected in the log, so signing out does not cost the player the account.
    CloudInitializer::ResetLists();
    controller->SigninAnonymouslyAsync();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    EXPECT_TRUE(Log::Contains("Signed in " + uid));
}

// `published` is the server's counter and `stored` the number the device last kept. What is
// announced is the difference, or 0 when it is not positive, and the stored number never goes
// down: 38 against 40 announces 0 and keeps 40, 42 against 40 announces 2 and keeps 42.
struct CounterCase {
    const char* name;
    int published, stored;
    int announced, storedAfter;
};

// In rising order of the server's counter, which only ever rises.
const CounterCase COUNTER_CASES[] = {
    {"CounterBelowStored", 38, 40, 0, 40},
    {"NoneNew", 40, 40, 0, 40},
    {"TwoNew", 42, 40, 2, 42},
};

TEST_P(CloudInitializerTest, NewLevelsCountAnnouncesEachNewLevelOnce) {
    Account someone = server->SignInAnonymously();
    // Carried over from case to case, because the levels stay on the server: the loop publishes
    // 38, then 2 more to reach 40, then 2 more to reach 42.
    int published = 0;
    auto startAndReadTheCount = [&] {
        Log::Clear();
        CloudInitializer::newLevelsCount = 0;
        StartGame();
        auto* notice = GameObject::CreateTemplate("Notice");
        notice->tag = "NewLevelsNotice";
        auto* controller = MakeController(notice);
        // The wait ends on either outcome, so a wrong one shows up in the checks that follow and
        // not as a timeout. It is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(RunUntilReal([&] { return Log::Contains("new level(s)") || Log::Contains("No new levels available"); }));
        return controller;
    };
    for (const auto& c : COUNTER_CASES) {
        SCOPED_TRACE(c.name);
        for (; published < c.published; ++published)
            ASSERT_EQ(server->Publish(someone, NumberedGrid(1000 + published)), 201);
        preferences->SetInt("StoredCommunityLevelCount", c.stored);
        preferences->Flush();

        auto* controller = startAndReadTheCount();
        EXPECT_EQ(controller->levelsCountInServer, c.published);
        EXPECT_EQ(CloudInitializer::newLevelsCount, c.announced);
        EXPECT_EQ(preferences->GetInt("StoredCommunityLevelCount"), c.storedAfter);
        // Two new levels still make one notice. When nothing is announced the count is 0, so the
        // template itself is not found by its tag.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("NewLevelsNotice").size(), c.announced > 0 ? 1u : 0u);
        // Engine and services are both dropped so that the next case starts the game afresh and
        // reads the counter again.
        engine.reset();
        services.reset();
    }

    // The next start with the same counter announces nothing.
    startAndReadTheCount();
    EXPECT_TRUE(Log::Contains("No new levels available"));
    EXPECT_EQ(CloudInitializer::newLevelsCount, 0);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("NewLevelsNotice").empty());
}

TEST_P(CloudInitializerTest, PublishesLooksUpAndCountsALevel) {
    Account me = KeepAccountOnDevice();
    StartGame();
    auto* controller = MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));

    auto level = std::make_shared<LevelInfo>("blablabla", NumberedGrid(77));
    level->moves = 4;
    // A fixed server clock gives the upload a time that can be compared exactly.
    server->nowMillis = 1766448000555;
    Log::Clear();
    auto* awaiter = GameObject::Create("Publish")->AddComponent<Awaiter>();
    awaiter->StartRoutine(awaiter->Await(controller->SaveLevelInCloudAsync(level)));
    ASSERT_TRUE(RunUntilReal([&] { return awaiter->done; }));
    EXPECT_TRUE(Log::Contains("Level upload status: RanToCompletion"));
    // The upload carries a placeholder for the time and the server fills in its own clock. The
    // stored level therefore has 1766448000555, while the object in the game keeps its text.
    EXPECT_TRUE(Log::Contains(R"("timeCreated":{".sv":"timestamp"})"));
    EXPECT_EQ(level->timeCreated, "blablabla");
    // The level was made without an owner; saving it writes the signed-in player's id into the
    // same shared object.
    EXPECT_EQ(level->ownerID, me.uid);

    auto stored = Get("/v1/db/levels/" + level->checksum);
    EXPECT_EQ(stored["timeCreated"], 1766448000555);
    EXPECT_EQ(stored["title"], "blablabla");
    EXPECT_EQ(stored["ownerID"], me.uid);
    EXPECT_EQ(stored["moves"], 4);
    EXPECT_EQ(stored["message"], level->message);

    // The duplicate check the publish flow runs first.
    awaiter->done = false;
    awaiter->StartRoutine(awaiter->Await(controller->FetchSingleLevel(level->checksum)));
    ASSERT_TRUE(RunUntilReal([&] { return awaiter->done; }));
    EXPECT_TRUE(controller->levelExists);
    awaiter->done = false;
    awaiter->StartRoutine(awaiter->Await(controller->FetchSingleLevel(ChecksumOf(NumberedGrid(78)))));
    ASSERT_TRUE(RunUntilReal([&] { return awaiter->done; }));
    EXPECT_FALSE(controller->levelExists);

    // Counting a play returns at once; the count arrives shortly after.
    controller->IncrementPlayCount(level->checksum);
    ASSERT_TRUE(RunUntilReal([&] { return Log::Contains("Transaction complete."); }));
    // A new level starts at 1 play, so one counted play makes 2, and the 30 started together below
    // must end at exactly 32.
    EXPECT_EQ(Get("/v1/db/levels/" + level->checksum + "/numberOfPlays"), 2);
    EXPECT_TRUE(Log::Contains("2")) << "the count the play reached";

    // Plays started together are each counted once, none lost to another's write.
    for (int i = 0; i < 30; ++i) controller->IncrementPlayCount(level->checksum);
    EXPECT_TRUE(RunUntilReal([&] { return Get("/v1/db/levels/" + level->checksum + "/numberOfPlays") == 32; }));
}

TEST_P(CloudInitializerTest, CountingAPlayOfAnAbsentLevelWritesNothing) {
    StartGame();
    auto* controller = MakeController();
    ASSERT_TRUE(RunUntilReal([&] { return ListsFetched(); }));
    Log::Clear();
    std::string absent = ChecksumOf(NumberedGrid(5));
    controller->IncrementPlayCount(absent);
    ASSERT_TRUE(RunUntilReal([&] { return Log::Contains("No play count to raise"); }));
    // Raising the count must not create a level that holds nothing but a play count, so the path
    // still reads as null.
    EXPECT_TRUE(Get("/v1/db/levels/" + absent).is_null());
}

// TEST_P bodies run only once their suite is instantiated; this line does that for the storage
// backends.
PUSHBALL_ALL_BACKENDS(CloudInitializerTest);

}  // namespace
}  // namespace pb::test
