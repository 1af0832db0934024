#include "engine/Graphics.h"

namespace pb {

const MessageTable* SpriteRenderer::Messages() const {
    static const MessageTable table{{
        {"SetSprite", [](Behaviour& b, const MessageArg& a) { static_cast<SpriteRenderer&>(b).sprite = a.AsString(); }},
    }};
    return &table;
}

const MessageTable* Label::Messages() const {
    static const MessageTable table{{
        {"SetText", [](Behaviour& b, const MessageArg& a) { static_cast<Label&>(b).SetText(a.AsString()); }},
    }};
    return &table;
}

}  // namespace pb
