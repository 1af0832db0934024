// The game services as a player meets them, headless, against a real community server: signing
// in from the settings with a name, wins offered to the leaderboard, the leaderboard read back,
// a second data folder on the same server, staying signed in across runs, signing out, and a
// name the server refuses.
#include <filesystem>

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "platform/PreferenceStore.h"
#include "play/GameController.h"
#include "progress/GameDataManagement.h"
#include "rules/Score.h"
#include "screens/InputField.h"
#include "screens/ModalPanel.h"
#include "social/OutOfSight.h"
#include "screens/SettingsPopup.h"
#include "social/GooglePlaySignIn.h"
#include "social/LeaderboardPanel.h"
#include "tests/social/SocialFixture.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;
using Front = GooglePlayGameServicesAndGameCenterStuff;

// Each test gets its own community server and talks to it through a Device, which stands for one
// run of the game. Start replaces the current Device: the same player name reopens the same data
// folder, so a second call acts as that player's next run, while another name acts as another
// installation. The server lives on across these restarts and keeps the scores. Engine time is
// advanced with RunSeconds, but anything that depends on a server answer is awaited with
// RunUntilReal.
class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestServerOptions options;
        options.feedFile = CatalogueFeed();
        server = std::make_unique<TestServer>("sqlite", options);
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("pushball-players-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The device goes first, as it is the server's client and uses files in the folder removed
        // below.
        device.reset();
        server.reset();
        // Passing an error code makes remove_all report a failure through it instead of throwing
        // during teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The old device is destroyed before the new one is built, so two runs never hold the same
    // data folder together. References returned by an earlier call are dead after this, which is
    // why the tests keep them in blocks of their own.
    Device& Start(const std::string& player = "") {
        device.reset();
        device = std::make_unique<Device>(server->BaseUrl(), player.empty() ? fs::path() : folder / player);
        return *device;
    }

    // From the start screen's settings, as a player does it.
    void SignInFromSettings(Device& d, const std::string& name) {
        d.Tap("Settings Button");
        d.engine->RunSeconds(0.6);
        d.Tap("Sign In Button");
        d.engine->RunSeconds(0.6);
        d.Tap("Input");
        d.platform.input.Type(name);
        d.engine->Frame();
        d.Tap("Button 1");
        // The answer comes from a real server, so this waits on the signedIn flag rather than for
        // a fixed engine time. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(d.RunUntilReal([&] { return d.Front().signedIn; }));
    }
    // Plays a made-up level from the start screen, wins it with its one push and goes back
    // through the level-clear dialog's "Menu".
    void Win(Device& d, int level) {
        // The level is set in both places before the gameplay screen loads, as the screen is built
        // for the level chosen by then.
        RunTimeValues::currentLevel = level;
        SharedLevelIndex::Game().Value = level;
        ScreenManager::Instance()->LoadScene(ScreenNames::GAMEPLAY);
        d.engine->RunSeconds(1);
        ASSERT_EQ(d.engine->CurrentScreen(), "02 Gameplay");
        // The board row follows the level number modulo 8: level 0 is grabbed at [0][4] and level
        // 1 at [1][4].
        Grid* cell = LevelBuilder::Instance->levelGrids[level % 8][4].get();
        Vec2 from = Camera::main()->WorldToScreen(cell->gameObject()->Position());
        d.platform.input.PointerDown(from);
        d.engine->Frame();
        // Eight steps of 12 make a drag of 96 to the right, with a frame after each so the game
        // sees a moving pointer and not a jump. The release below is at the same 96.
        for (int i = 1; i <= 8; ++i) {
            d.platform.input.PointerMove(from + Vec2{12.f * i, 0});
            d.engine->Frame();
        }
        d.platform.input.PointerUp(from + Vec2{96, 0});
        // Leaves time for the push to finish and the win to be noticed before levelCleared is
        // read.
        d.engine->RunSeconds(1.5);
        ASSERT_TRUE(GameController::Instance->levelCleared);
        d.Tap("Button 1");
        ASSERT_TRUE(d.engine->RunUntil([&] { return d.engine->CurrentScreen() == "Levels"; }, 300));
        d.engine->RunSeconds(0.5);
    }
    // Gives an empty string when the row or its child is missing, so a comparison fails with a
    // message instead of a crash. A child that exists must have a Label.
    static std::string TextOf(const std::string& row, const char* child) {
        GameObject* o = GameObject::Find(row);
        return o && o->FindChild(child) ? o->FindChild(child)->GetComponent<Label>()->text : "";
    }
    // Controls are hidden by moving them to a fixed x far away, not by deactivating them, so the
    // position tells whether one is on show. An object that is not found counts as not parked.
    static bool Parked(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o && o->localPosition.x == outofsight::DISTANCE;
    }
    // The callback writes to this function's locals, so the board is returned after waiting for
    // done. It works signed out too.
    Leaderboard Load(Device& d) {
        bool done = false;
        Leaderboard board;
        d.Front().LoadLeaderboard([&](const GameServicesResult& result, const Leaderboard& b) {
            EXPECT_TRUE(result.ok) << result.error;
            board = b;
            done = true;
        });
        EXPECT_TRUE(d.RunUntilReal([&] { return done; }));
        return board;
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<Device> device;
    fs::path folder;
};

TEST_F(GameServicesTest, ANewPlayerSignsInWinsTwoLevelsAndFindsTheirTotalOnTheLeaderboard) {
    Device& d = Start();
    d.Open("Levels");
    SignInFromSettings(d, "Ada");
    EXPECT_TRUE(Parked("Sign In"));
    EXPECT_FALSE(Parked("Signed In"));
    EXPECT_EQ(GameObject::Find("Player Name")->GetComponent<Label>()->text, "Ada");

    Win(d, 0);
    Win(d, 1);
    const auto& levels = World::Levels();
    // Both wins took one push, and the score also depends on each level's own move count: 20000
    // for level 0 and 21000 for level 1, hence the "41,000" in the rows below.
    int64_t total = rules::ScoreForWin(1, levels[0].moves) + rules::ScoreForWin(1, levels[1].moves);
    EXPECT_EQ(total, 20000 + 21000);
    // The score in player changes after the server has accepted the offer, so the leaderboard
    // opened next already includes it.
    ASSERT_TRUE(d.RunUntilReal([&] { return d.Front().player.score == total; }));

    d.Tap("Settings Button");
    d.engine->RunSeconds(0.6);
    d.Tap("Leaderboard Button");
    ASSERT_TRUE(d.RunUntilReal([&] { return GameObject::Find("Row 1") != nullptr; }));
    EXPECT_EQ(TextOf("Row 1", "Rank"), "1");
    EXPECT_EQ(TextOf("Row 1", "Name"), "Ada");
    EXPECT_EQ(TextOf("Row 1", "Score"), "41,000");
    EXPECT_TRUE(GameObject::Find("Row 1")->FindChild("Highlight")->ActiveSelf());
    EXPECT_EQ(TextOf("Own Place", "Score"), "41,000");
    // The back key closes the leaderboard, then the settings, and stays on the screen.
    auto x = [](const char* popup) { return GameObject::Find(popup)->GetComponent<UIElement>()->anchoredPosition.x; };
    // One press closes just the topmost popup: the leaderboard moves away while the settings stay
    // at 0 until the second press.
    d.PressBack();
    EXPECT_EQ(x("Leaderboard Popup"), LeaderboardPanel::AWAY);
    EXPECT_EQ(x("Settings Popup"), 0);
    d.PressBack();
    EXPECT_EQ(x("Settings Popup"), SettingsPopup::AWAY);
    EXPECT_EQ(d.engine->CurrentScreen(), "Levels");
}

TEST_F(GameServicesTest, ASecondDataFolderOnTheSameServerSeesBothPlayersInOrder) {
    {
        Device& ada = Start("ada");
        // Results are stored directly, as playing is covered elsewhere. One move each on levels 0
        // and 1 totals 41000; Bob's third level adds 22000 and makes 63000.
        for (int i : {0, 1}) GameDataManagement::SaveLevelData(World::Levels()[i].checksum, 1);
        ada.Front().SignIn("Ada");
        ASSERT_TRUE(ada.RunUntilReal([&] { return ada.Front().signedIn; }));
        ada.Front().SubmitScore(Front::BestTotalScore());
        ASSERT_TRUE(ada.RunUntilReal([&] { return ada.Front().player.score == 41000; }));
    }
    {
        Device& bob = Start("bob");
        // Bob's folder is new, so Ada's sign-in on the same server must not carry over to him.
        EXPECT_FALSE(bob.Front().signedIn);
        for (int i : {0, 1, 2}) GameDataManagement::SaveLevelData(World::Levels()[i].checksum, 1);
        bob.Front().SignIn("Bob");
        ASSERT_TRUE(bob.RunUntilReal([&] { return bob.Front().signedIn; }));
        bob.Front().SubmitScore(Front::BestTotalScore());
        ASSERT_TRUE(bob.RunUntilReal([&] { return bob.Front().player.score == 63000; }));
        Leaderboard board = Load(bob);
        ASSERT_EQ(board.top.size(), 2u);
        EXPECT_EQ(board.top[0].displayName, "Bob");
        EXPECT_EQ(board.top[0].score, 63000);
        EXPECT_EQ(board.top[1].displayName, "Ada");
        EXPECT_EQ(board.top[1].score, 41000);
        ASSERT_TRUE(board.own);
        EXPECT_EQ(board.own->rank, 1);
    }
    // Ada's next run: still signed in, without asking, and second.
    Device& ada = Start("ada");
    // SignIn is not called in this run; being signed in comes from what the first run left in
    // Ada's folder.
    ASSERT_TRUE(ada.RunUntilReal([&] { return ada.Front().signedIn; }));
    EXPECT_EQ(ada.Front().player.displayName, "Ada");
    Leaderboard board = Load(ada);
    ASSERT_TRUE(board.own);
    EXPECT_EQ(board.own->displayName, "Ada");
    // Her 41000 stands below Bob's 63000.
    EXPECT_EQ(board.own->rank, 2);
}

TEST_F(GameServicesTest, SigningOutStopsTheOffersAndTheNextRunStaysSignedOut) {
    {
        Device& d = Start("ada");
        d.Open("Levels");
        SignInFromSettings(d, "Ada");
        d.Tap("Sign Out Button");
        EXPECT_FALSE(d.Front().signedIn);
        EXPECT_TRUE(Parked("Signed In"));
        EXPECT_FALSE(Parked("Sign In"));
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(d.store->GetInt(Front::WAS_SIGNED_IN, -1), 0);
        EXPECT_EQ(d.store->GetInt(Front::DONT_ASK_AGAIN, -1), 1);
        // No level was won before signing out, so a score on the board could only come from the
        // offer made here. The board staying empty shows that the offer was dropped.
        GameDataManagement::SaveLevelData(World::Levels()[0].checksum, 1);
        d.Front().SubmitScore(Front::BestTotalScore());
        d.engine->RunSeconds(0.5);
        EXPECT_TRUE(Load(d).top.empty());
    }
    // The same folder again, so the stored sign-out is what this run starts from.
    Device& d = Start("ada");
    d.engine->RunSeconds(1);
    EXPECT_FALSE(d.Front().signedIn);
}

TEST_F(GameServicesTest, ANameTheServerRefusesIsExplainedAndTheButtonComesBack) {
    Device& d = Start();
    d.Open("Levels");
    d.Tap("Settings Button");
    d.engine->RunSeconds(0.6);
    // Longer than the server keeps (the question's input stops at twenty characters).
    GameObject::Find("Sign In")->GetComponent<GooglePlaySignIn>()->SignIn(std::string(30, 'x'));
    // Checked before any frame runs: the button is put away as soon as the request starts, which
    // keeps it from being pressed twice.
    EXPECT_TRUE(Parked("Sign In"));
    ASSERT_TRUE(d.RunUntilReal([&] { return !d.Front().lastError.empty(); }));
    // One frame lets the settings and the dialog take up the error.
    d.engine->Frame();
    EXPECT_FALSE(d.Front().signedIn);
    EXPECT_FALSE(Parked("Sign In"));
    EXPECT_TRUE(Parked("Signed In"));
    // An ASSERT, because the next line reads through this result.
    ASSERT_TRUE(ModalPanel::Instance()->shown());
    EXPECT_NE(ModalPanel::Instance()->shown()->question.find("20 characters"), std::string::npos);
    // A refused name also stores the choice not to be asked again, just as signing out does.
    EXPECT_EQ(d.store->GetInt(Front::DONT_ASK_AGAIN, -1), 1);
}

}  // namespace
}  // namespace pb::test
