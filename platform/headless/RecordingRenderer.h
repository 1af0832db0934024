// A renderer that draws nothing and remembers what the last frame showed, so tests can ask
// which picture or text an object shows, in which colour, where.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Renderer.h"

namespace pb {

class RecordingRenderer : public Renderer {
public:
    struct Item {
        bool isText = false;
        SpriteDraw sprite;  // valid when !isText
        TextDraw text;      // valid when isText
        const DrawCommon& common() const { return isText ? static_cast<const DrawCommon&>(text) : sprite; }
    };

    Vec2 outputSize{640, 960};
    std::map<std::string, Vec2> spriteSizes;  // optional sizes for SpriteSize()

    Vec2 OutputSize() const override { return outputSize; }
    void BeginFrame() override { building_.clear(); }
    void DrawSprite(const SpriteDraw& draw) override { building_.push_back({false, draw, {}}); }
    void DrawText(const TextDraw& draw) override { building_.push_back({true, {}, draw}); }
    void EndFrame() override {
        lastFrame.swap(building_);
        ++frames;
    }
    Vec2 SpriteSize(const std::string& name) const override {
        auto it = spriteSizes.find(name);
        return it == spriteSizes.end() ? Vec2{} : it->second;
    }

    // The last frame's items, back to front.
    std::vector<Item> lastFrame;
    int frames = 0;

    // Everything the named object showed in the last frame.
    std::vector<Item> Of(const std::string& object) const {
        std::vector<Item> out;
        for (auto& item : lastFrame)
            if (item.common().object == object) out.push_back(item);
        return out;
    }
    std::optional<SpriteDraw> SpriteOf(const std::string& object) const {
        for (auto& item : lastFrame)
            if (!item.isText && item.sprite.object == object) return item.sprite;
        return std::nullopt;
    }
    std::optional<TextDraw> TextOf(const std::string& object) const {
        for (auto& item : lastFrame)
            if (item.isText && item.text.object == object) return item.text;
        return std::nullopt;
    }

private:
    std::vector<Item> building_;
};

}  // namespace pb
