// Publishing from the editor to a real community server on loopback, through the real cloud
// client: a cleared level stored with its name, the trial's moves, one play and the player as
// owner; the same grid found again; no connection; a server that is gone; a refusal; and a
// player who is not signed in.
#include "tests/editor/EditorFixture.h"

#include <chrono>
#include <thread>

#include "app/CommunityServices.h"
#include "community/CloudInitializer.h"
#include "editor/LevelButton.h"
#include "engine/Graphics.h"
#include "platform/SignIn.h"
#include "platform/curl/CurlWebClient.h"
#include "screens/InputField.h"
#include "tests/server/TestServer.h"
#include "tests/support/LocalHttpServer.h"

namespace pb::test {
namespace {

// Publishes through the editor's own dialogs and then asks the server directly what it stored, so
// the screen and the database are checked apart. A test calls StartCloud first, then PublishNamed,
// which builds and wins a level and returns the text of the last dialog, and finally Stored with
// the same grid. Answers arrive in real time while the game moves only when a frame is run, so
// waits go through RunUntilReal, which keeps running frames until a condition holds. Tests that
// need a fault point the probe or the server address at a port or page of their own.
class PublishTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        server = std::make_unique<TestServer>("sqlite");
        web = InstallWebClient();
        // These lists are static, so levels fetched by an earlier test would still be in them.
        CloudInitializer::ResetLists();
    }
    void TearDown() override {
        // The controller first, then the cloud client it listens to, then the server.
        if (CloudInitializer::Instance) {
            // Destroying takes effect when a frame runs, so one is run before the services go
            // away.
            GameObject::Destroy(CloudInitializer::Instance->gameObject());
            engine.Frame();
        }
        services.reset();
        web.reset();
        // The platform holds a plain pointer to the client just freed, so it must not be left set.
        Platform().web = nullptr;
        server.reset();
        // Comes last because the frame above still needs the engine of the base fixture.
        EditorTest::TearDown();
    }
    // The game's cloud on `url` (the test server unless told otherwise), signed in.
    void StartCloud(const std::string& url = "", const std::string& probe = "") {
        // The addresses reach the services through the settings handed to Start, so they have to
        // be set before it is called.
        platform.settings.Set("community_server_url", url.empty() ? server->BaseUrl() : url);
        platform.settings.Set("probe_url", probe);
        services = CommunityServices::Start(*platform.files, platform.settings);
        ASSERT_TRUE(services);
        GameObject::Create("Cloud")->AddComponent<CloudInitializer>();
        // With a different address there may be nobody to sign in with, and the wait would run its
        // full 30 seconds. A failed assertion here leaves this helper only, not the calling test.
        if (url.empty()) {
            ASSERT_TRUE(RunUntilReal([] { return !CloudInitializer::Instance->GetUserID().empty(); }));
        }
    }
    // Runs a frame before each look at the condition, so the condition sees what that frame
    // changed. Gives false once the real time is used up.
    bool RunUntilReal(const std::function<bool()>& condition, double seconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            engine.Frame();
            if (condition()) return true;
            // Gives other threads room to work and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Paints, tries and wins a level (two moves: up, then right onto the goal), names it and
    // presses Publish; answers the dialog the publish ended on.
    std::string PublishNamed(const std::string& name, LevelGrid* published = nullptr) {
        OpenEditor();
        // The ball starts at row 3, column 4, goes up to (2, 4) and then right to the goal at (2,
        // 5).
        Paint(SpotType::Hole, {{2, 3}, {2, 4}});
        Paint(SpotType::Goal, {{2, 5}});
        Paint(SpotType::WhiteBall, {{3, 4}});
        // Copied before the trial moves the ball, so it is the starting position, the grid whose
        // checksum Stored looks up.
        if (published) *published = Level().data;
        Editor().TryLevel();
        engine.RunSeconds(0.5);
        // Positive y is up the screen while rows count downwards, so this drag takes the ball from
        // row 3 to row 2.
        Drag(3, 4, {0, 96});
        Drag(2, 4, {96, 0});
        // Returned as text because the assertion macros that stop a test need a function returning
        // void. The caller's comparison then fails and prints it.
        if (!Editor().gameController->levelCleared) return "the trial was not won";
        // The tap gives the field the focus, so that the typed name lands in it. The frame after
        // typing takes the text in before Publish is pressed.
        Tap(Panel().input->gameObject());
        platform.input.Type(name);
        engine.Frame();
        return PressPublish();
    }
    // Any dialog other than the two progress texts counts as the end, success and failure alike. A
    // moment with no dialog does not. If the editor's wording of a progress text changes, it has
    // to change here too, or the wait stops on it too early.
    std::string PressPublish() {
        Press(1);
        bool ended = RunUntilReal([&] {
            const ModalPanelDetails* shown = Shown();
            return shown && shown->question != "Checking the connection..." && shown->question != "Uploading...";
        });
        return ended ? Shown()->question : "the publish never ended";
    }
    // Goes past the game's own client and lists. The result is null when the request gets no
    // answer, and the tests read null as no level stored for this grid.
    nlohmann::json Stored(const LevelGrid& grid) {
        auto answer = server->Client().Get("/v1/db/levels/" + ChecksumOf(grid));
        return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
    }

    // Members are destroyed in reverse order, so the services go before the web client and the
    // client before the server, as in TearDown.
    std::unique_ptr<TestServer> server;
    std::unique_ptr<CurlWebClient> web;
    std::unique_ptr<CommunityServices> services;
};

TEST_F(PublishTest, AClearedLevelIsStoredWithItsNameTheTrialsMovesOnePlayAndItsOwner) {
    StartCloud();
    LevelGrid grid;
    EXPECT_EQ(PublishNamed("Up and over", &grid), "Level published!");
    EXPECT_FALSE(Shown()->animate);
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "OK");
    nlohmann::json level = Stored(grid);
    ASSERT_TRUE(level.is_object()) << level;
    EXPECT_EQ(level["title"], "Up and over");
    // One for each drag of the trial, up and right.
    EXPECT_EQ(level["moves"], 2);
    EXPECT_EQ(level["numberOfPlays"], 1);
    EXPECT_EQ(level["ownerID"], CloudInitializer::Instance->GetUserID());
    EXPECT_EQ(level["ownerName"], "Self");
    EXPECT_EQ(level["dataAsString"], LevelInfo::LevelToString(grid));
    // OK goes back to editing, and the community lists are read again with the level in them.
    Press(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Editor().IsTrying());
    // The list is filled by a request that ends some frames later, so the flag is awaited before
    // the list is read.
    ASSERT_TRUE(RunUntilReal([] { return CloudInitializer::recentLevelsFetched.load(); }));
    ASSERT_EQ(CloudInitializer::recentLevels.size(), 1u);
    EXPECT_EQ(CloudInitializer::recentLevels[0]->title, "Up and over");
}

TEST_F(PublishTest, TheSameGridAgainIsFoundUnderAnyTitleAndNothingIsWritten) {
    StartCloud();
    LevelGrid grid;
    ASSERT_EQ(PublishNamed("First", &grid), "Level published!");
    Press(1);
    // The match is made on the grid, whose checksum is the key on the server, so a new name does
    // not make a new level.
    EXPECT_EQ(PublishNamed("Second"), "Whoops, someome created the same level before ;)");
    EXPECT_EQ(Stored(grid)["title"], "First");
    Press(1);
    EXPECT_FALSE(Editor().IsTrying());

    // Published from another device by another player first: the same answer.
    Account other = server->SignInAnonymously();
    // A grid other than the one above, so this key is still free and the other player's publish is
    // answered with 201, created.
    LevelGrid theirs = OneRowLevel(3, 1).data;
    ASSERT_EQ(server->Publish(other, theirs, "Theirs"), 201);
    OpenEditor();
    Editor().EditLevel(std::make_shared<LevelInfo>("Mine now", theirs));
    TryAndWin(3);
    EXPECT_EQ(PressPublish(), "Whoops, someome created the same level before ;)");
    // Had the second publish overwritten the entry, this would be the signed-in player's id.
    EXPECT_EQ(Stored(theirs)["ownerID"], other.uid);
}

TEST_F(PublishTest, WithoutAConnectionNothingIsSentAndReturnGoesBackToEditing) {
    // Only the probe address is dead; the community server still runs and could take the level.
    // That is why finding nothing stored shows that the editor itself held the upload back.
    StartCloud("", "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/v1/probe");
    LevelGrid grid;
    EXPECT_EQ(PublishNamed("Offline", &grid), "You need internet connection to publish level");
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "\xef\x85\x81 Return");
    EXPECT_EQ(Shown()->button1Details->sound, SFX::Back);
    EXPECT_TRUE(Stored(grid).is_null());
    Press(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Editor().IsTrying());
}

TEST_F(PublishTest, APageWithoutTheMarkerIsNoConnectionEither) {
    LocalHttpServer portal;
    // The page is served without error, so a check that looked only at the status would pass. Its
    // title differs from the one served by the probe pages of the tests that get past the check.
    portal.routes.Get("/", [](const httplib::Request&, httplib::Response& out) {
        out.set_content("<html><head><title>Sign in to the hotel network</title></head></html>", "text/html");
    });
    ASSERT_GT(portal.Start(), 0);
    StartCloud("", portal.Url("/"));
    EXPECT_EQ(PublishNamed("Portal"), "You need internet connection to publish level");
}

TEST_F(PublishTest, AServerThatIsGoneGetsTheErrorDialogNotPublished) {
    // The probe page answers, the community server does not.
    LocalHttpServer probe;
    probe.routes.Get("/v1/probe", [](const httplib::Request&, httplib::Response& out) {
        out.set_content("<html><head><title>pushball community</title></head></html>", "text/html");
    });
    ASSERT_GT(probe.Start(), 0);
    // Here the two are swapped: the probe succeeds and the server's port has no listener. Passing
    // an address also skips the wait for a user id.
    StartCloud("http://127.0.0.1:" + std::to_string(UnusedPort()), probe.Url("/v1/probe"));
    std::string said = PublishNamed("Nowhere");
    // Searching backwards from position 0 tests for a prefix. Only the opening is fixed, because
    // the rest of the text carries the reason, which depends on the failure.
    EXPECT_EQ(said.rfind("The community server did not answer, so the level was not published.", 0), 0u) << said;
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "\xef\x85\x81 Return");
    // Shows that the publish stopped at the look-up, before any upload.
    EXPECT_TRUE(Log::Contains("Could not look the level up"));
}

// The server proves what a level claims: a client that claims fewer moves than the level can
// be won in (here, one that says the trial took one) is refused, and the player hears why.
TEST_F(PublishTest, ARefusalSaysWhatTheServerSaid) {
    StartCloud();
    OpenEditor();
    // The same level as in PublishNamed, played step by step because the move count has to be
    // changed between the win and the publish.
    Paint(SpotType::Hole, {{2, 3}, {2, 4}});
    Paint(SpotType::Goal, {{2, 5}});
    Paint(SpotType::WhiteBall, {{3, 4}});
    LevelGrid grid = Level().data;
    Editor().TryLevel();
    engine.RunSeconds(0.5);
    Drag(3, 4, {0, 96});
    Drag(2, 4, {96, 0});
    ASSERT_TRUE(Editor().gameController->levelCleared);
    // The two drags made the count 2, the fewest this level allows, so 1 is a claim the server can
    // disprove.
    Editor().gameController->numberOfMoves = 1;
    std::string said = PressPublish();
    EXPECT_EQ(said.rfind("The community server checked this level and refused it.", 0), 0u) << said;
    // The HTTP status and a word from the server's own explanation must both reach the player.
    EXPECT_NE(said.find("(422)"), std::string::npos) << said;
    EXPECT_NE(said.find("fewest"), std::string::npos) << said;
    EXPECT_TRUE(Stored(grid).is_null());
    Press(1);
    EXPECT_FALSE(Editor().IsTrying());
}

TEST_F(PublishTest, APlayerWhoIsNotSignedInIsToldSoAndNothingIsSent) {
    StartCloud();
    SignIn::DefaultInstance()->SignOut();
    // Signing out reaches the cloud controller some frames later. Publishing before the id is
    // empty would still go out under the old one.
    ASSERT_TRUE(RunUntilReal([] { return CloudInitializer::Instance->GetUserID().empty(); }));
    LevelGrid grid;
    std::string said = PublishNamed("Nobody's", &grid);
    EXPECT_EQ(said.rfind("You are not signed in", 0), 0u) << said;
    EXPECT_TRUE(Stored(grid).is_null());
}

// The connection check waits for the page without holding the screen up: frames go on and the
// dialog shows its spinner meanwhile.
TEST_F(PublishTest, TheConnectionCheckKeepsTheScreenRunning) {
    LocalHttpServer slow;
    slow.routes.Get("/v1/probe", [](const httplib::Request&, httplib::Response& out) {
        // Twice the 400 milliseconds watched below, so the page is still awaited when the checks
        // are made.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        out.set_content("<html><head><title>pushball community</title></head></html>", "text/html");
    });
    ASSERT_GT(slow.Start(), 0);
    StartCloud("", slow.Url("/v1/probe"));
    OpenEditor();
    PaintOneMoveLevel();
    TryAndWin();
    Press(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->question, "Checking the connection...");
    int64_t before = engine.FrameCount();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntilReal([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(400); }));
    // The loop sleeps about 2 milliseconds a round, so 400 milliseconds leave room for far more
    // than 20 frames even on a slow machine. A check that blocked would let through only a few.
    EXPECT_GT(engine.FrameCount() - before, 20) << "frames stopped while the page was awaited";
    EXPECT_EQ(Shown()->question, "Checking the connection...");
    EXPECT_TRUE(Panel().button1->gameObject()->FindChild("Loading Indicator")->ActiveSelf());
    // A disabled button keeps the player from publishing a second time while the check is running.
    EXPECT_FALSE(Panel().button1->interactable);
    ASSERT_TRUE(RunUntilReal([&] { return Shown() && Shown()->question == "Level published!"; }));
}

// The editor's community row lists what is published; a tap puts a level on the board.
TEST_F(PublishTest, TheCommunityRowPutsAPublishedLevelOnTheBoard) {
    Account other = server->SignInAnonymously();
    LevelGrid theirs = OneRowLevel(4, 1).data;
    // Published before the cloud starts, so the level is already there when the lists are first
    // read.
    ASSERT_EQ(server->Publish(other, theirs, "Theirs"), 201);
    StartCloud();
    OpenEditor();
    PressNamed("Levels Mode");
    PressNamed("Tab COMMUNITY");
    GameObject* button = nullptr;
    // The condition also stores what it finds. The button appears only once the list has arrived,
    // so it is looked up again after every frame.
    ASSERT_TRUE(RunUntilReal([&] { return (button = GameObject::Find("Theirs")) != nullptr; }));
    EXPECT_EQ(button->GetComponent<LevelButton>()->text->text, "1-Theirs");
    EXPECT_FALSE(button->FindChild("Delete")->ActiveSelf()) << "online levels are not the player's to delete";
    Tap(button);
    EXPECT_EQ(Level().data, theirs);
    EXPECT_EQ(Level().ownerID, other.uid);
}

// FailureText is called without an editor or a server, so kinds of failure that are hard to bring
// about for real can be covered here.
TEST(PublishFailureText, SaysWhatHappenedForEachKindOfFailure) {
    struct Case {
        // A status of 0 goes with failures that had no HTTP answer. Two cases share it, and
        // signedOut is what tells them apart.
        PublishOutcome outcome;
        const char* begins;
    } cases[] = {
        {{PublishOutcome::Result::Failed, false, 503, false, "the level store is not available (503)"},
         "The community server could not say whether this level is published already"},
        {{PublishOutcome::Result::Failed, true, 0, true, "not signed in"}, "You are not signed in"},
        {{PublishOutcome::Result::Failed, true, 0, false, "Couldn't connect to server"}, "The community server did not answer"},
        {{PublishOutcome::Result::Failed, true, 413, false, "level body too large (413)"}, "This level is too large"},
        {{PublishOutcome::Result::Failed, true, 422, false, "no solution (422)"}, "The community server checked this level"},
        {{PublishOutcome::Result::Failed, true, 403, false, "this level belongs to another player (403)"},
         "The community server refused this level."},
    };
    for (const Case& c : cases) {
        std::string text = ClearLevelEditorModal::FailureText(c.outcome);
        EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
        // Being signed out is explained in the dialog's own words, so its reason need not be
        // quoted. Every other text must contain the reason it was given.
        if (!c.outcome.signedOut) {
            EXPECT_NE(text.find(c.outcome.reason), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace pb::test
