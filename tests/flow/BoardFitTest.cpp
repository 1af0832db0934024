// Every catalogue level on both play screens ("02 Gameplay", and "Semi Gameplay" with the
// level's title over the board), at the window shapes players have, with the banner
// advert and without: the whole board is on screen, nothing of the interface (the top bar, the
// controls along the bottom, the banner, whatever else is drawn there) covers any of it, it is
// not shrunk more than it must be, and every picture it draws exists.
//
// The interface is read from what the last frame drew, so pieces added to the screen later are
// held to the same rule without this test knowing them.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "board/BallScript.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "play/GameController.h"
#include "tests/flow/FlowFixture.h"

namespace pb::test {
namespace {

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Add(Vec2 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
    std::string Text() const {
        std::ostringstream out;
        out << "(" << left << ", " << bottom << ") to (" << right << ", " << top << ")";
        return out.str();
    }
};

// The sprite names the atlas holds.
std::set<std::string> AtlasSprites() {
    std::set<std::string> names;
    std::ifstream index(std::string(PUSHBALL_SHARE_DIR) + "/sprites/atlas.txt");
    for (std::string line; std::getline(index, line);) {
        std::istringstream words(line);
        std::string kind, name;
        if (words >> kind >> name && kind == "sprite") names.insert(name);
    }
    return names;
}

class BoardFitTest : public FlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        World::Unload();  // the shipped catalogue, not the made-up one
        ASSERT_EQ(World::Levels().size(), 100u);
        sprites = AtlasSprites();
        ASSERT_FALSE(sprites.empty());
    }

    // The board's cells (and any ball built on a gap) on screen, in pixels.
    Box BoardOnScreen(float& cellPixels) const {
        Box box;
        Camera* camera = Camera::main();
        LevelBuilder* builder = LevelBuilder::Instance;
        const float half = builder->spacing / 2;
        for (auto& row : builder->levelGrids)
            for (auto& cell : row)
                if (cell) {
                    Vec3 c = cell->gameObject()->Position();
                    box.Add(camera->WorldToScreen(c + Vec3(-half, -half, 0)));
                    box.Add(camera->WorldToScreen(c + Vec3(half, half, 0)));
                }
        for (auto& ball : builder->balls)
            if (ball && !ball->GetGrid()) {
                Vec3 c = ball->gameObject()->Position();
                box.Add(camera->WorldToScreen(c + Vec3(-half, -half, 0)));
                box.Add(camera->WorldToScreen(c + Vec3(half, half, 0)));
            }
        cellPixels = (camera->WorldToScreen({builder->spacing, 0, 0}) - camera->WorldToScreen({0, 0, 0})).x;
        return box;
    }

    // What is wrong with the level as the last frame showed it; empty when nothing is.
    std::string Faults(Vec2 window) {
        std::ostringstream out;
        float cellPixels = 0;
        Box board = BoardOnScreen(cellPixels);
        Box screen{0, 0, window.x, window.y};
        if (!board.Inside(screen)) out << "the board " << board.Text() << " runs off the window\n";
        // It shrinks only as far as the room between the bars asks: on these shapes a six-row
        // board fits at nearly its full size.
        float full = LevelBuilder::Instance->spacing * Canvas::ScaleFactor();
        if (cellPixels < 0.75f * full) out << "cells are drawn " << cellPixels << " px wide, of " << full << "\n";
        for (const auto& item : platform.renderer.lastFrame) {
            const DrawCommon& common = item.common();
            if (!item.isText && !sprites.count(item.sprite.sprite))
                out << common.object << " draws \"" << item.sprite.sprite << "\", which the atlas lacks\n";
            if (!common.onCanvas || common.color.a < 0.02f) continue;
            Vec2 size = item.isText ? item.text.box : item.sprite.size;
            if (item.isText) {
                // A one-line text: as tall as its font, and a generous width for its length.
                if (size.y <= 0) size.y = item.text.fontSize;
                if (size.x <= 0) size.x = 0.6f * item.text.fontSize * float(item.text.text.size());
            }
            Box piece;
            piece.Add(common.center - size * 0.5f);
            piece.Add(common.center + size * 0.5f);
            if (piece.Overlaps(screen) && piece.Overlaps(board))
                out << common.object << " " << piece.Text() << " covers the board " << board.Text() << "\n";
        }
        return out.str();
    }

    std::set<std::string> sprites;
};

TEST_P(BoardFitTest, EveryLevelSitsWholeBetweenTheTopBarAndTheBottomControls) {
    const Vec2 shapes[] = {{640, 960}, {1080, 1920}, {768, 1024}, {900, 900}};
    for (bool banner : {false, true}) {
        // With the adverts ready when the screen starts, the top bar makes room for the banner;
        // without an advert service there is none.
        Platform().adverts = banner ? &adverts : nullptr;
        if (AdsSettings::Instance) AdsSettings::Instance->InitAdvertisements();
        for (Vec2 shape : shapes) {
            platform.renderer.outputSize = shape;
            Open("Levels", 0.5);
            ASSERT_EQ(AdsSettings::Instance && AdsSettings::Instance->BannerAdIsReady(), banner);
            int failed = 0;
            for (int level = 0; level < int(World::Levels().size()) && failed < 5; ++level) {
                RunTimeValues::currentLevel = level;
                SharedLevelIndex::Game().Value = level;
                engine.LoadScreenNow(GetParam());
                engine.RunSeconds(banner ? 1.7 : 0.4);
                // A dialog that opens by itself over the board (the rating request) is meant to
                // cover it: the board must fit once the back key has closed it.
                for (int open = 0; open < 5 && !ScreenManager::popups.empty(); ++open) {
                    ScreenManager::Instance()->ClosePopUp();
                    engine.RunSeconds(0.1);
                }
                ASSERT_TRUE(ScreenManager::popups.empty());
                ASSERT_TRUE(LevelBuilder::Instance && LevelBuilder::Instance->layout);
                if (banner) {
                    ASSERT_TRUE(GameObject::Find("House Banner")) << "no banner";
                }
                std::string faults = Faults(shape);
                if (!faults.empty()) ++failed;
                EXPECT_EQ(faults, "") << GetParam() << " level " << level + 1 << " at " << shape.x << " x " << shape.y
                                      << (banner ? " with" : " without") << " the banner";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlayScreens, BoardFitTest, ::testing::Values("02 Gameplay", "Semi Gameplay"),
                         [](const auto& info) { return std::string(info.param[0] == '0' ? "Gameplay" : "SemiGameplay"); });

}  // namespace
}  // namespace pb::test
