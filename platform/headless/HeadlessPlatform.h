// Everything a test or tool needs to run the engine without a window: a fixed-step clock,
// scripted input, a recording renderer and audio, a clipboard of its own, a seeded random
// generator, a private data folder (a fresh temporary one unless given) and settings.
// Constructing it installs it in Platform(); destroying it takes it out again (and removes a
// temporary data folder).
//
//     HeadlessPlatform platform;
//     Engine engine;
//     engine.LoadScreenNow("02 Gameplay");
//     platform.input.PointerDown({320, 480});
//     engine.Frame();
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingRenderer.h"

namespace pb {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(std::filesystem::path dataDir = {}, std::filesystem::path resourceDir = {})
        : saved_(Platform()) {
        if (dataDir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "pushball-test-XXXXXX").string();
            if (char* made = ::mkdtemp(pattern.data())) {
                dataDir = made;
                temporary_ = dataDir;
            }
        }
        if (resourceDir.empty()) {
            if (const char* env = std::getenv("PUSHBALL_RESOURCES")) resourceDir = env;
#ifdef PUSHBALL_SHARE_DIR
            else resourceDir = PUSHBALL_SHARE_DIR;
#endif
        }
        files = std::make_unique<Files>(dataDir, resourceDir);
        settings = Settings::Load(files->ResourcePath("settings.ini"));
        auto& p = Platform();
        p = PlatformServices{};
        p.clock = &clock;
        p.random = &random;
        p.input = &input;
        p.renderer = &renderer;
        p.audio = &audio;
        p.files = files.get();
        p.settings = &settings;
        p.clipboard = &clipboard;
        p.links = &links;
    }
    ~HeadlessPlatform() {
        Platform() = saved_;
        if (!temporary_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(temporary_, ec);
        }
    }
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    HeadlessClock clock;
    HeadlessInput input;
    RecordingRenderer renderer;
    RecordingAudio audio;
    HeadlessClipboard clipboard;
    RecordingLinks links;
    Random random{12345};
    std::unique_ptr<Files> files;
    Settings settings;

private:
    PlatformServices saved_;
    std::filesystem::path temporary_;
};

}  // namespace pb
