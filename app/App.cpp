#include "app/App.h"

#include <chrono>
#include <memory>

#include "app/Network.h"
#include "app/NewLevelsNoticeLayout.h"
#include "app/Screens.h"
#include "community/CloudInitializer.h"
#include "community/LevelLinkOpener.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/fribidi/FribidiTextShaper.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/local/JsonLinesUsageStatistics.h"
#include "platform/local/SystemClock.h"
#include "platform/sdl/SdlLinks.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "services/HouseAdverts.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"

namespace pb {

// Everything the program holds while it runs, in the order it is made (and so taken down in the
// opposite order).
struct App::Parts {
    explicit Parts(const AppOptions& o)
        : files(o.dataDir, o.resources),
          settings(Settings::Load(files.ResourcePath("settings.ini"))),
          random(o.frames > 0 ? 12345u : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())),
          usage(files.DataPath("usage.jsonl")) {
        for (auto& assignment : o.settings) settings.Override(assignment);
    }

    Files files;
    Settings settings;
    // A counted run (--frames) steps a fixed 1/60 s with a fixed seed, so its screenshot is the
    // same every time; a played run follows the real clock.
    HeadlessClock fixedClock;
    SystemClock systemClock;
    Random random;
    std::unique_ptr<SqlitePreferenceStore> preferences;
    JsonLinesUsageStatistics usage;
    // Right-to-left labels and links to the outside (the store page, sharing) work the same
    // with or without a window.
    FribidiTextShaper shaper;
    SdlLinks links;
    std::unique_ptr<SdlPlatform> sdl;
    HeadlessInput headlessInput;
    RecordingRenderer headlessRenderer;
    RecordingAudio headlessAudio;
    HeadlessClipboard headlessClipboard;
    std::unique_ptr<Network> network;
    std::unique_ptr<HouseAdverts> adverts;
    std::unique_ptr<Engine> engine;
    int frame = 0;
    int status = 0;
};

App::App(const AppOptions& options) : options_(options) {}

App::~App() {
    if (!parts_) return;
    // The screens go first, then the network (its completions reach the cloud controller), then
    // the rest; Platform() is emptied last.
    parts_->engine.reset();
    parts_->network.reset();
    parts_.reset();
    Platform() = PlatformServices{};
}

int App::Status() const { return parts_ ? parts_->status : 0; }

bool App::Start() {
    parts_ = std::make_unique<Parts>(options_);
    Parts& a = *parts_;
    const AppOptions& o = options_;
    bool counted = o.frames > 0;

    auto& p = Platform();
    p.files = &a.files;
    p.settings = &a.settings;
    p.random = &a.random;
    p.clock = counted ? static_cast<Clock*>(&a.fixedClock) : &a.systemClock;

    // Saved progress, the web and the on-device usage log: the same backends for a played and
    // a counted run, so a screenshot shows what a player would see.
    a.preferences = InstallPreferenceStore(a.files);
    p.usage = &a.usage;
    p.textShaper = &a.shaper;
    p.links = &a.links;

    if (o.headless) {
        p.input = &a.headlessInput;
        p.renderer = &a.headlessRenderer;
        p.audio = &a.headlessAudio;
        p.clipboard = &a.headlessClipboard;
    } else {
        SdlWindow::Options window;
        window.width = o.width;
        window.height = o.height;
        a.sdl = std::make_unique<SdlPlatform>(window, a.files.ResourceFolder());
        if (!a.sdl->ok()) {
            a.status = 1;
            return false;
        }
        if (!a.sdl->renderer.hasSprites()) Log::Error("Sprites missing under " + a.files.ResourceFolder().string());
        a.sdl->Install(p);
    }

    // The network points the settings for the cloud store, the probe and the feed at its
    // community server, so it starts before anything reads them.
    a.network = StartNetwork(a.files, a.settings);

    // Adverts of the game's own: no network, placements named by the settings.
    a.adverts = std::make_unique<HouseAdverts>(std::vector<std::string>{a.settings.Get("ads_video_placement"),
                                                                        a.settings.Get("ads_rewarded_placement"),
                                                                        a.settings.Get("ads_banner_placement")});
    p.adverts = a.adverts.get();

    a.engine = std::make_unique<Engine>();
    RegisterScreens();
    std::string first = o.screen.empty() ? std::string(FIRST_SCREEN) : o.screen;
    if (!Screens::Exists(first)) {
        Log::Error("No screen named \"" + first + "\"");
        a.status = 2;
        return false;
    }
    // The cloud controller lives for the whole run: it signs the player in and keeps the
    // community lists fresh whatever screen is open.
    auto* cloud = GameObject::Create("Cloud")->AddComponent<CloudInitializer>();
    cloud->newLevelsCountTemplate = MakeNewLevelsNoticeTemplate();
    // The game-services front too; it asks who the local player is at once.
    GooglePlayGameServicesAndGameCenterStuff::Instance();
    if (o.level > 0) RunTimeValues::currentLevel = SharedLevelIndex::Game().Value = o.level - 1;
    // A shared link's level opens once the start screen is up.
    if (!o.sharedLevel.empty())
        GameObject::Create("Level Link")->AddComponent<LevelLinkOpener>()->checksum = o.sharedLevel;
    a.engine->LoadScreenNow(first);
    return true;
}

bool App::Frame() {
    Parts& a = *parts_;
    bool last = options_.frames > 0 && a.frame + 1 >= options_.frames;
    if (last && a.sdl && !options_.screenshot.empty()) a.sdl->renderer.RequestScreenshot(options_.screenshot);
    a.engine->Frame();
    ++a.frame;
    if (last && a.sdl && !options_.screenshot.empty() && !a.sdl->renderer.screenshotWritten()) a.status = 1;
    return !last && !a.engine->QuitRequested();
}

void App::PaceFrame() {
    if (parts_->sdl && options_.frames == 0) parts_->sdl->PaceFrame();
}

int RunApp(const AppOptions& options) {
    App app(options);
    if (app.Start())
        while (app.Frame()) app.PaceFrame();
    return app.Status();
}

}  // namespace pb
