// The asset build: every picture the game names is in the atlases at every scale, crisp
// enough for a 1080 x 1920 window, and every clip it names was synthesised.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "assets/SoundNames.h"
#include "assets/SpriteNames.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
const fs::path kShare = PUSHBALL_SHARE_DIR;

struct AtlasSprite {
    int page, w, h;
    float designW, designH;
};

TEST(Assets, EveryNamedSpriteIsInTheAtlasAtEveryScale) {
    std::ifstream in(kShare / "sprites" / "atlas.txt");
    ASSERT_TRUE(in) << "no atlas.txt";
    std::vector<std::pair<float, std::string>> pages;
    std::map<std::string, std::vector<AtlasSprite>> sprites;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        if (kind == "page") {
            float scale;
            std::string file;
            f >> scale >> file;
            pages.emplace_back(scale, file);
            EXPECT_TRUE(fs::exists(kShare / "sprites" / file)) << file;
        } else if (kind == "sprite") {
            std::string name;
            AtlasSprite s{};
            int x, y;
            float slice;
            f >> name >> s.page >> x >> y >> s.w >> s.h >> s.designW >> s.designH >> slice;
            ASSERT_TRUE(f) << line;
            sprites[name].push_back(s);
        }
    }
    std::set<float> scales;
    for (auto& p : pages) scales.insert(p.first);
    EXPECT_EQ(scales, (std::set<float>{1, 2, 3}));
    for (const char* name : sprites::ALL) {
        auto it = sprites.find(name);
        ASSERT_NE(it, sprites.end()) << name;
        ASSERT_EQ(it->second.size(), 3u) << name;
        for (auto& s : it->second) {
            float scale = pages.at(s.page).first;
            // Rasterised at the page's scale, except that very large pictures (the background,
            // the strip band) are capped at 1600 pixels a side: they are soft anyway.
            float expected = s.designW * std::min(scale, 1600 / std::max(s.designW, s.designH));
            EXPECT_NEAR(s.w, expected, 1.0) << name << " at " << scale;
            EXPECT_GT(s.h, 0);
        }
    }
    EXPECT_EQ(sprites.at(sprites::BALL_WHITE).front().designW, 72);
    EXPECT_EQ(sprites.at(sprites::GRID_RSSR).front().designW, 80);
}

TEST(Assets, EveryNamedClipWasSynthesisedAsAWaveFile) {
    for (const char* name : sounds::ALL) {
        fs::path file = kShare / "sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        char riff[4], wave[4];
        in.read(riff, 4);
        in.seekg(8);
        in.read(wave, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF") << name;
        EXPECT_EQ(std::string(wave, 4), "WAVE") << name;
        EXPECT_GT(fs::file_size(file), 2000u) << name << " is nearly empty";
    }
    // Nine ball sounds that really differ, so moves do not drone.
    std::set<std::string> contents;
    for (const char* name : sounds::BALL_MOVE) {
        std::ifstream in(kShare / "sounds" / (std::string(name) + ".wav"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        contents.insert(s.str());
    }
    EXPECT_EQ(contents.size(), 9u);
}

TEST(Assets, FontsAreStaged) {
    EXPECT_TRUE(fs::exists(kShare / "fonts" / "Comfortaa-Bold.ttf"));
    EXPECT_TRUE(fs::exists(kShare / "fonts" / "DejaVuSans.ttf"));
}

}  // namespace
}  // namespace pb
