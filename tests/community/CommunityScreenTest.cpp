// "Community Levels" as the program builds it, headless, on the real cloud client against a real
// community server (or a page that answers as a broken one): the loading dialog, the three tabs,
// the empty-tab dialogs, a failed fetch, leaving for "Levels", and a community level played from
// the screen to its result and back.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/NewLevelsNoticeLayout.h"
#include "app/Screens.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "community/CommunityLevelBox.h"
#include "community/CommunityLevels.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Widgets.h"
#include "layout/GameEvent.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/curl/CurlWebClient.h"
#include "play/GameController.h"
#include "progress/GameDataManagement.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"
#include "tests/community/CommunityTest.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/CanvasTap.h"
#include "tests/support/LocalHttpServer.h"

namespace pb::test {
namespace {

// Plays the part of the player: opens screens, taps named objects where they lie on the canvas,
// and reads back the dialog shown, the labels and the shared level list. SetUp clears the static
// state that screens pass to one another and lends the platform a web client and adverts. A test
// then publishes its levels, calls StartTheGame and opens a screen, in that order, so that the
// first fetch already finds the levels. Network answers are awaited with RunUntilReal, which ends
// on a condition, while RunFor only lets a set number of frames go by for animations and delayed
// steps.
class CommunityScreenTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // A skip in the base SetUp returns to this function and does not end it, so the rest has
        // to be left out here.
        if (IsSkipped()) return;
        Platform().web = &web;
        Platform().adverts = &adverts;
        RunTimeValues::Reset();
        ScreenManager::popups.clear();
        ScreenManager::DisableBackButton = false;
        AdsSettings::Unload();
        SharedLevelIndex::Game().Value = 0;
        SharedLevelList::Game().levels = nullptr;
        Log::Clear();
    }
    void TearDown() override {
        // The base is torn down while the web client and the adverts are still in place. The
        // platform's pointers to them are cleared afterwards, because both objects are members and
        // go away with the fixture.
        CommunityTest::TearDown();
        Platform().web = nullptr;
        Platform().adverts = nullptr;
        AdsSettings::Unload();
        SharedLevelList::Game().levels = nullptr;
        World::Unload();
    }

    // The game on the community server at `url` (the test server when empty), with a made-up
    // catalogue of twelve levels and the cloud controller signed in (or trying to).
    void StartTheGame(const std::string& url = "") {
        if (!url.empty()) platform->settings.Set("community_server_url", url);
        if (url.empty()) {
            StartGame();
        } else {
            // For a given address the services are started here from the setting just written, in
            // place of the base's StartGame.
            services = CommunityServices::Start(*platform->files, platform->settings);
            ASSERT_TRUE(services);
            engine = std::make_unique<Engine>();
        }
        World::Unload();
        GameObject::Create("World")->AddComponent<World>();
        // Levels() hands out the catalogue itself by reference, so clearing and filling it
        // replaces what the game sees. This comes after the World object is created, so that
        // whatever it loaded is replaced too.
        auto& levels = World::Levels();
        levels.clear();
        for (int i = 0; i < 12; ++i) levels.push_back(OneRowLevel(i, 1 + i % 3));
        RegisterScreens();
        MakeController(MakeNewLevelsNoticeTemplate());
    }
    void Open(const std::string& screen) { engine->LoadScreenNow(screen); }
    // Opens the community screen and waits until its loading has ended one way or another.
    void OpenCommunity() {
        Open("Community Levels");
        // The loading dialog has to be seen first: the next wait also ends when no dialog is
        // shown, which would be true at once before the dialog appears.
        ASSERT_TRUE(RunUntilReal([&] { return Shown() && Shown()->question == CommunityLevels::LOADING_TEXT; }, 10));
        // Loading can end in three ways: a list is chosen, the dialog closes, or another dialog
        // takes its place, such as the one for no levels.
        ASSERT_TRUE(RunUntilReal([&] { return SharedLevelList::Game().levels || !Shown() ||
                                              Shown()->question != CommunityLevels::LOADING_TEXT; }));
        RunFor(0.2);
    }
    void RunFor(double seconds) {
        // Time is counted as 60 frames to the second, with any part of a frame dropped: 0.5 is 30
        // frames.
        for (int i = 0; i < int(seconds * 60); ++i) engine->Frame();
    }
    void Tap(const char* name) {
        GameObject* o = GameObject::Find(name);
        // Stops before the null pointer is followed and names the object that was not found.
        ASSERT_TRUE(o) << name;
        TapCanvas(*platform, *engine, o->Position().xy());
    }
    void TapPanelButton(int n) {
        // Buttons are numbered from 1, as in the panel's own fields, so n must be 1, 2 or 3.
        Button* buttons[] = {Panel().button1, Panel().button2, Panel().button3};
        TapCanvas(*platform, *engine, buttons[n - 1]->gameObject()->Position().xy());
    }
    bool ReachScreen(const std::string& name) {
        return RunUntilReal([&] { return engine->CurrentScreen() == name; }, 10);
    }
    // Follows the instance pointer unchecked, so a screen that has the panel must be open.
    ModalPanel& Panel() { return *ModalPanel::Instance(); }
    // Empty when no dialog is up, so it has to be checked before its question or buttons are read.
    const std::optional<ModalPanelDetails>& Shown() { return Panel().shown(); }
    CommunityLevels& Screen() { return *GameObject::Find("Community Levels")->GetComponent<CommunityLevels>(); }
    // A missing object or one without a label gives a marker text, so a comparison fails with
    // something readable and does not crash.
    std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->GetComponent<Label>() ? o->GetComponent<Label>()->text : "<none>";
    }
    // `tile` counts from 0 while the objects are named from 1: tile 0 is "Tile 1". A tile that
    // cannot be found reads as hidden.
    std::string BoxTitle(int tile) {
        GameObject* o = GameObject::Find("Tile " + std::to_string(tile + 1));
        return o ? o->FindChild("Box Title")->GetComponent<Label>()->text : "<hidden>";
    }
    // The pointer itself tells which list is in use, so tests compare it with the address of a
    // tab's list. It is null until a list has been chosen.
    const std::vector<LevelInfo>* ListShown() { return SharedLevelList::Game().levels; }
    // Publishes with the server's clock moved on, so each level is newer than the one before.
    void Publish(const Account& account, int n, const std::string& title, int plays = 1) {
        server->nowMillis += 1000;
        ASSERT_EQ(server->Publish(account, NumberedGrid(n), title), 201);
        // A new level already has 1 play, so only a higher count needs to be set.
        if (plays > 1) {
            ASSERT_EQ(server->Store().SetPlayCount(ChecksumOf(NumberedGrid(n)), 1, plays), server::PlayCountOutcome::Updated);
        }
    }

    // The platform is given the addresses of these two members in SetUp, so they must live as long
    // as it may use them.
    CurlWebClient web;
    HouseAdverts adverts{{"video", "rewardedVideo", "banner"}, HouseAdverts::Timing{0.2f, 1.0f, 2.0f}};
};

// The play counts are picked so that the two orders differ: by time it is "Newest", "Mine",
// "Oldest", by plays it is "Oldest" with 9, "Newest" with 4, "Mine" with 2.
TEST_P(CommunityScreenTest, RecentTabComesFirstThenEachTabShowsItsList) {
    Account me = KeepAccountOnDevice();
    Account other = server->SignInAnonymously();
    Publish(other, 1, "Oldest", 9);
    Publish(me, 2, "Mine, All the Way Down", 2);
    Publish(other, 3, "Newest", 4);
    StartTheGame();
    Open("Community Levels");
    ASSERT_TRUE(RunUntilReal([&] { return Shown().has_value(); }, 10));
    EXPECT_EQ(Shown()->question, "Loading levels");
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "Cancel");
    EXPECT_EQ(Shown()->button1Details->sound, SFX::Back);
    EXPECT_EQ(TextOf("Level Status"), "LOADING...");
    EXPECT_TRUE(RunTimeValues::isCommunityLevels);

    ASSERT_TRUE(RunUntilReal([&] { return ListShown() != nullptr; }));
    RunFor(0.2);
    EXPECT_FALSE(Shown()) << "the loading dialog closes once the lists are in";
    ASSERT_EQ(ListShown(), &CommunityLevels::recentLevels);
    EXPECT_EQ((*ListShown())[0].title, "Newest");
    auto& screen = Screen();
    // The chosen tab has the selected colour with white text, and the others are white with black
    // text, so a switch has to repaint both the old tab and the new one.
    EXPECT_EQ(screen.recentButton->color, CommunityLevels::SELECTED_TAB);
    EXPECT_EQ(screen.recentButtonText->color, Color::White());
    EXPECT_EQ(screen.popularButton->color, Color::White());
    EXPECT_EQ(screen.popularButtonText->color, Color::Black());
    // One box a level, newest first, each with its maker and plays.
    EXPECT_EQ(GameObject::Find("Level Strip")->GetComponent<SnappingStrip>()->PageCount(), 3);
    EXPECT_EQ(BoxTitle(0), "Newest");
    // Twelve characters of the title are left, counting the comma and the spaces.
    EXPECT_EQ(BoxTitle(1), "Mine, All th\xe2\x80\xa6") << "a box cuts a long title by characters";
    EXPECT_EQ(BoxTitle(2), "Oldest");
    EXPECT_EQ(BoxTitle(3), "<hidden>");
    EXPECT_EQ(GameObject::Find("Tile 1")->FindChild("Box Plays")->GetComponent<Label>()->text, "\xef\x81\x8b 4 plays");
    EXPECT_EQ(TextOf("Level Title"), "Newest");
    EXPECT_EQ(TextOf("Level Details"), "by Self   \xc2\xb7   \xef\x81\x8b 4 plays");

    // Moved off the first level so that the check below proves that changing tabs sets the index
    // back to 0.
    SharedLevelIndex::Game().Value = 2;
    Tap("Popular Tab");
    ASSERT_EQ(ListShown(), &CommunityLevels::popularLevels);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 0);
    EXPECT_EQ((*ListShown())[0].title, "Oldest") << "most played first";
    EXPECT_EQ(screen.popularButton->color, CommunityLevels::SELECTED_TAB);
    EXPECT_EQ(screen.recentButton->color, Color::White());
    RunFor(0.5);
    EXPECT_EQ(BoxTitle(0), "Oldest");
    EXPECT_EQ(TextOf("Level Title"), "Oldest");

    // The own tab tells the views twice, the second time 0.1 s later.
    int told = 0;
    // The listener holds a reference to the local `told`, so it is taken off again before the test
    // ends. The owner and the name identify it there, and the callback is left empty.
    screen.levelsChanged->RegisterListener({this, "count", [&] { ++told; }});
    Tap("Mine Tab");
    ASSERT_EQ(ListShown(), &CommunityLevels::myLevels);
    ASSERT_EQ(ListShown()->size(), 1u);
    EXPECT_EQ((*ListShown())[0].title, "Mine, All the Way Down");
    EXPECT_EQ(told, 1);
    RunFor(0.2);
    EXPECT_EQ(told, 2);
    screen.levelsChanged->UnregisterListener({this, "count", {}});
}

TEST_P(CommunityScreenTest, OwnTabOfAPlayerWithoutLevelsOffersCancelAndTheRecentTabStays) {
    Account other = server->SignInAnonymously();
    Publish(other, 1, "Theirs");
    StartTheGame();
    OpenCommunity();
    ASSERT_EQ(ListShown(), &CommunityLevels::recentLevels);
    Tap("Mine Tab");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->question, "No levels were found. Try creating one!");
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "Open Level Editor");
    EXPECT_EQ(Shown()->button2Details->buttonTitle, "Cancel");
    EXPECT_EQ(Shown()->button2Details->sound, SFX::Back);
    // A tap aims at the button's position, so the dialog gets a second of frames to settle first.
    RunFor(1);
    TapPanelButton(2);
    EXPECT_FALSE(Shown());
    // The empty own list never became the shared one, so the recent levels are still there after
    // Cancel and their tab is still the selected one.
    EXPECT_EQ(ListShown(), &CommunityLevels::recentLevels);
    EXPECT_EQ(Screen().recentButton->color, CommunityLevels::SELECTED_TAB);
    EXPECT_EQ(Screen().mineButton->color, Color::White());
    RunFor(0.5);
    EXPECT_EQ(engine->CurrentScreen(), "Community Levels");
}

TEST_P(CommunityScreenTest, WithNoPublishedLevelTheEmptyRecentTabOffersBackWhichLeaves) {
    StartTheGame();
    OpenCommunity();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->question, "No levels were found. Try creating one!");
    // The question is the same as for an empty own tab, but there is no other list to fall back
    // on, so the second button leaves the screen.
    EXPECT_EQ(Shown()->button2Details->buttonTitle, "Back");
    EXPECT_EQ(ListShown(), nullptr);
    RunFor(1);
    TapPanelButton(2);
    EXPECT_TRUE(ReachScreen("Levels"));
    RunFor(0.1);
    EXPECT_FALSE(RunTimeValues::isCommunityLevels);
}

TEST_P(CommunityScreenTest, CancellingTheLoadingLeavesForTheLevelMap) {
    Account other = server->SignInAnonymously();
    Publish(other, 1, "Theirs");
    StartTheGame();
    Open("Community Levels");
    ASSERT_TRUE(RunUntilReal([&] { return Shown().has_value(); }, 10));
    RunFor(0.35);  // the cover gone and the dialog laid out; the lists are looked at after 0.5 s
    ASSERT_EQ(Shown()->question, "Loading levels");
    TapPanelButton(1);
    EXPECT_TRUE(ReachScreen("Levels"));
    RunFor(0.1);
    EXPECT_FALSE(RunTimeValues::isCommunityLevels);
    // Leaving hands the shared list back to the built-in catalogue; otherwise the level map would
    // go on with the community screen's list, or with none.
    EXPECT_EQ(SharedLevelList::Game().levels, &World::Levels());
}

TEST_P(CommunityScreenTest, LeavingOpensTheLevelMapOnTheFirstBuiltInLevelNotWon) {
    Account other = server->SignInAnonymously();
    Publish(other, 1, "Theirs");
    StartTheGame();
    auto& catalogue = World::Levels();
    for (int i = 0; i < 5; ++i) GameDataManagement::SaveLevelData(catalogue[i].checksum, 3);
    // Levels 0 to 4 and 7 are won, so the first one not won is index 5. Counting wins, or looking
    // past the last win, would give 6 or 8.
    GameDataManagement::SaveLevelData(catalogue[7].checksum, 3);  // a later win changes nothing
    OpenCommunity();
    platform->input.KeyDown(Key::Back);
    // One frame runs between press and release so that the game sees the key go down.
    engine->Frame();
    platform->input.KeyUp(Key::Back);
    ASSERT_TRUE(ReachScreen("Levels"));
    RunFor(1);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 5);
    // The index counts from 0 and the label from 1, so index 5 reads as level 6.
    EXPECT_EQ(TextOf("Level Status"), "LEVEL 6");
    EXPECT_EQ(TextOf("Level Title"), catalogue[5].title);
    EXPECT_EQ(GameObject::Find("Level Strip")->GetComponent<SnappingStrip>()->CurrentPage(), 5);

    // With every built-in level won, the index stays where it was.
    for (auto& level : catalogue) GameDataManagement::SaveLevelData(level.checksum, 3);
    OpenCommunity();
    // 3 is neither the first level nor the 5 chosen before, so finding it afterwards shows that
    // leaving did not touch the index.
    SharedLevelIndex::Game().Value = 3;
    Tap("Back Button");
    ASSERT_TRUE(ReachScreen("Levels"));
    EXPECT_EQ(SharedLevelIndex::Game().Value, 3);
}

TEST_P(CommunityScreenTest, PlayCountsOnceKeepsTheWinAsACommunityResultAndComesBack) {
    Account other = server->SignInAnonymously();
    Publish(other, 1, "First");
    Publish(other, 2, "Second");
    StartTheGame();
    OpenCommunity();
    const std::string checksum = ChecksumOf(NumberedGrid(1));
    // "Second" was published later and takes page 0, so "First", whose checksum is followed here,
    // is on page 1.
    GameObject::Find("Level Strip")->GetComponent<SnappingStrip>()->GoToScreen(1, false);
    RunFor(0.5);
    ASSERT_EQ(SharedLevelIndex::Game().Value, 1);
    Tap("Play Button");
    ASSERT_TRUE(ReachScreen("02 Gameplay"));
    // From the 1 play of a new level to 2. The wait is needed because the count is sent while the
    // gameplay screen goes on.
    ASSERT_TRUE(RunUntilReal([&] { return Get("/v1/db/levels/" + checksum + "/numberOfPlays") == 2; }, 10));
    RunFor(1);
    ASSERT_TRUE(GameController::Instance && GameController::Instance->levelInfo);
    EXPECT_EQ(GameController::Instance->levelInfo->checksum, checksum);

    // The white ball next to the goal goes left into it.
    Grid* ball = LevelBuilder::Instance->levelGrids[0][1].get();
    Vec2 from = Camera::main()->WorldToScreen(ball->gameObject()->Position());
    platform->input.PointerDown(from);
    engine->Frame();
    // The drag goes in eight steps of 12 to the left with a frame after each, so the game sees it
    // as movement. The last step is at 96, where the pointer is then lifted.
    for (int i = 1; i <= 8; ++i) {
        platform->input.PointerMove(from - Vec2{12.f * i, 0});
        engine->Frame();
    }
    platform->input.PointerUp(from - Vec2{96, 0});
    RunFor(1.5);
    ASSERT_TRUE(GameController::Instance->levelCleared);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown()->button1Details && Shown()->button2Details);
    EXPECT_FALSE(Shown()->button3Details) << "no next level after a community level";
    // Kept as a community result: under the checksum and under checksum and par.
    EXPECT_EQ(GameDataManagement::LoadLevelData(checksum), 1);
    EXPECT_EQ(GameDataManagement::GetCommunityLevelsCompleted(), 1);
    // The first community result has the number 0 in its key, and the 3 after the star is the par.
    EXPECT_EQ(preferences->FindString("communityLevel_0").value_or(""), checksum + "*3");

    RunFor(1);
    TapPanelButton(1);  // menu, past an advert of our own
    RunFor(4);
    EXPECT_TRUE(ReachScreen("Community Levels"));
    EXPECT_EQ(Get("/v1/db/levels/" + checksum + "/numberOfPlays"), 2) << "counted once";
    OpenCommunity();
    EXPECT_EQ(TextOf("Gold Count"), "1");
}

TEST_P(CommunityScreenTest, NoConnectionSendsThePlayerBack) {
    LocalHttpServer pages;
    // This page answers without an error, as a network's login page does, so the case passes only
    // if the screen looks at what the page says and not just at whether one came.
    pages.routes.Get("/probe", [](const httplib::Request&, httplib::Response& out) {
        out.set_content("<html><head><title>Welcome to the hotel network</title></head></html>", "text/html");
    });
    // A poor network: the answer takes a second, and the screen goes on meanwhile.
    pages.routes.Get("/slow", [](const httplib::Request&, httplib::Response& out) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        out.set_content("<html><head><title>Welcome to the hotel network</title></head></html>", "text/html");
    });
    ASSERT_GT(pages.Start(), 0);
    struct Case {
        const char* name;
        std::string probe;
        bool slow = false;
    };
    // The community server itself stays up in all three cases; only the probe's address changes,
    // so the probe alone decides that there is no connection.
    for (const Case& c : {Case{"nothing answers", "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/probe"},
                          Case{"a page without the marker", pages.Url("/probe")},
                          Case{"a page without the marker, late", pages.Url("/slow"), true}}) {
        SCOPED_TRACE(c.name);
        platform->settings.Set("probe_url", c.probe);
        // The game is started once, for the first case. Later cases go on from "Levels", where the
        // previous one ended, and open the screen again with the new probe address.
        if (!engine) StartTheGame();
        Open("Community Levels");
        // The probe runs under the loading dialog, frames going on, until it has its answer.
        const std::string offline = "This area requires internet connection.\nGoing back";
        bool loadingShown = false;
        ASSERT_TRUE(RunUntilReal([&] {
            // Looked at on every poll, because the loading dialog is gone by the time the offline
            // one shows.
            if (Shown() && Shown()->question == "Loading levels") loadingShown = true;
            return Shown() && Shown()->question == offline;
        }, 10)) << (Shown() ? Shown()->question : "no dialog");
        // Checked for the slow page alone, since a quick answer may replace the loading dialog
        // before a poll catches it.
        if (c.slow) {
            EXPECT_TRUE(loadingShown) << "the screen stood still while the probe waited";
        }
        EXPECT_EQ(Shown()->button1Details->buttonTitle, "Return");
        EXPECT_FALSE(Shown()->button2Details);
        RunFor(1);
        TapPanelButton(1);
        EXPECT_TRUE(ReachScreen("Levels"));
    }
}

// The probe page answers, but the community server does not, refuses, or answers nonsense: the
// loading ends with a dialog that leaves, instead of waiting for ever.
TEST_P(CommunityScreenTest, AFailedFetchEndsTheLoadingWithADialogThatLeaves) {
    struct Case {
        const char* name;
        int status;  // 0: nothing listens at the server's address
        std::string levels;
    };
    // The key is a real checksum, so what keeps this level from being read is its value, which has
    // a title and no grid.
    const std::string unreadable = ChecksumOf(NumberedGrid(4));
    const Case cases[] = {
        {"server down", 0, ""},
        {"refused", 503, R"({"error":"down for maintenance"})"},
        {"not a list", 200, R"({"levels":"soon"})"},
        {"a level that does not read", 200, R"([{"key":")" + unreadable + R"(","value":{"title":"no grid"}}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer community;
        community.routes.Get("/v1/probe", [](const httplib::Request&, httplib::Response& out) {
            out.set_content("<html><title>pushball community</title></html>", "text/html");
        });
        // Sign-in and the counter are answered properly, so in the cases where the server is
        // reached the request for the levels is the one that goes wrong.
        community.routes.Post("/v1/auth/anonymous", [](const httplib::Request&, httplib::Response& out) {
            out.set_content(R"({"uid":"player-one","token":"secret"})", "application/json");
        });
        community.routes.Get("/v1/db/counters/levelsCounterIncrement", [](const httplib::Request&, httplib::Response& out) {
            out.set_content("0", "application/json");
        });
        community.routes.Get("/v1/db/levels", [c](const httplib::Request&, httplib::Response& out) {
            out.status = c.status;
            out.set_content(c.levels, "application/json");
        });
        ASSERT_GT(community.Start(), 0);
        // With status 0 the game is sent to a port where nothing listens, while the probe below
        // still goes to the running server. The connection check therefore passes, and it is the
        // fetch that fails.
        std::string url = c.status ? community.Base() : "http://127.0.0.1:" + std::to_string(UnusedPort());
        platform->settings.Set("probe_url", community.Url("/v1/probe"));
        StartTheGame(url);
        Open("Community Levels");
        // Waits for a dialog other than the loading one. A screen that kept on loading would fail
        // here at the time limit.
        ASSERT_TRUE(RunUntilReal([&] { return Shown() && Shown()->question != CommunityLevels::LOADING_TEXT; }));
        EXPECT_EQ(Shown()->question, "The levels could not be loaded.\nPlease try again later.");
        EXPECT_EQ(Shown()->button1Details->buttonTitle, "Return");
        EXPECT_EQ(ListShown(), nullptr);
        RunFor(1);
        TapPanelButton(1);
        EXPECT_TRUE(ReachScreen("Levels"));
        // Each case has its own server at its own address, so the game and its services are
        // dropped and started again.
        engine.reset();
        services.reset();
    }
}

TEST_P(CommunityScreenTest, LevelsPublishedSinceTheLastRunAreAnnouncedOnLevelsAndOpenTheScreen) {
    Account other = server->SignInAnonymously();
    for (int i = 0; i < 4; ++i) Publish(other, 10 + i, "Level " + std::to_string(i));
    // Four levels on the server against 1 stored on the device makes 3 new ones, and the stored
    // number then moves up to 4.
    preferences->SetInt("StoredCommunityLevelCount", 1);
    StartTheGame();
    Open("Levels");
    // The button is made from the template given to the controller, and it appears only after the
    // counter has come back from the server.
    ASSERT_TRUE(RunUntilReal([&] { return GameObject::Find("New Levels Button") != nullptr; }));
    RunFor(0.5);
    EXPECT_EQ(TextOf("New Levels Text"), "3 new levels available!");
    EXPECT_EQ(preferences->GetInt("StoredCommunityLevelCount"), 4);
    Tap("New Levels Button");
    EXPECT_TRUE(ReachScreen("Community Levels"));
}

// These tests are about the screen, so they run on one storage backend; the controller's tests
// cover the others. The lambda puts the backend's name into each test's name in place of a number.
INSTANTIATE_TEST_SUITE_P(Sqlite, CommunityScreenTest, ::testing::Values("sqlite"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pb::test
