#include "app/App.h"

#include <chrono>
#include <memory>

#include "app/CommunityServices.h"
#include "app/NewLevelsNoticeLayout.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/Screens.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "community/CloudInitializer.h"
#include "engine/GameObject.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/curl/CurlWebClient.h"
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

int RunApp(const AppOptions& o) {
    Files files(o.dataDir, o.resources);
    Settings settings = Settings::Load(files.ResourcePath("settings.ini"));
    for (auto& assignment : o.settings) settings.Override(assignment);

    // A counted run (--frames) steps a fixed 1/60 s with a fixed seed, so its screenshot is the
    // same every time; a played run follows the real clock.
    bool counted = o.frames > 0;
    HeadlessClock fixedClock;
    SystemClock systemClock;
    Random random(counted ? 12345u : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    auto& p = Platform();
    p.files = &files;
    p.settings = &settings;
    p.random = &random;
    p.clock = counted ? static_cast<Clock*>(&fixedClock) : &systemClock;

    // Saved progress, the web and the on-device usage log: the same backends for a played and
    // a counted run, so a screenshot shows what a player would see.
    auto preferences = InstallPreferenceStore(files);
    auto web = InstallWebClient();
    JsonLinesUsageStatistics usage(files.DataPath("usage.jsonl"));
    p.usage = &usage;
    // Right-to-left labels and links to the outside (the store page, sharing) work the same
    // with or without a window.
    FribidiTextShaper shaper;
    p.textShaper = &shaper;
    SdlLinks links;
    p.links = &links;

    std::unique_ptr<SdlPlatform> sdl;
    HeadlessInput headlessInput;
    RecordingRenderer headlessRenderer;
    RecordingAudio headlessAudio;
    HeadlessClipboard headlessClipboard;
    if (o.headless) {
        p.input = &headlessInput;
        p.renderer = &headlessRenderer;
        p.audio = &headlessAudio;
        p.clipboard = &headlessClipboard;
    } else {
        SdlWindow::Options window;
        window.width = o.width;
        window.height = o.height;
        sdl = std::make_unique<SdlPlatform>(window, files.ResourceFolder());
        if (!sdl->ok()) return 1;
        if (!sdl->renderer.hasSprites()) Log::Error("Sprites missing under " + files.ResourceFolder().string());
        sdl->Install(p);
    }

    // The community server the settings name, or our own on loopback; it points the settings
    // for the cloud store, the probe and the feed at itself, so it starts before anything reads them.
    std::unique_ptr<CommunityServices> community = CommunityServices::Start(files, settings);

    // Adverts of the game's own: no network, placements named by the settings.
    HouseAdverts adverts({settings.Get("ads_video_placement"), settings.Get("ads_rewarded_placement"),
                          settings.Get("ads_banner_placement")});
    p.adverts = &adverts;

    int status = 0;
    {
        Engine engine;
        RegisterScreens();
        std::string first = o.screen.empty() ? std::string(FIRST_SCREEN) : o.screen;
        if (!Screens::Exists(first)) {
            Log::Error("No screen named \"" + first + "\"");
            status = 2;
        } else {
            // The cloud controller lives for the whole run: it signs the player in and keeps
            // the community lists fresh whatever screen is open.
            auto* cloud = GameObject::Create("Cloud")->AddComponent<CloudInitializer>();
            cloud->newLevelsCountTemplate = MakeNewLevelsNoticeTemplate();
            // The game-services front too; it asks who the local player is at once.
            GooglePlayGameServicesAndGameCenterStuff::Instance();
            if (o.level > 0) RunTimeValues::currentLevel = SharedLevelIndex::Game().Value = o.level - 1;
            engine.LoadScreenNow(first);
            for (int frame = 0; !engine.QuitRequested(); ++frame) {
                bool last = counted && frame + 1 >= o.frames;
                if (last && sdl && !o.screenshot.empty()) sdl->renderer.RequestScreenshot(o.screenshot);
                engine.Frame();
                if (last) break;
                if (sdl && !counted) sdl->PaceFrame();
            }
            if (sdl && !o.screenshot.empty() && !sdl->renderer.screenshotWritten()) status = 1;
        }
    }
    community.reset();
    p = PlatformServices{};
    return status;
}

}  // namespace pb
