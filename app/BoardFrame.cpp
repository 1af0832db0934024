#include "app/BoardFrame.h"

#include <algorithm>

#include "app/FitCamera.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "services/AdAvoider.h"

namespace pb {
namespace {

struct Span {
    float low = 0, high = 0;
};

// Where an object rests on its canvas: the place its layout gives it, without the scales and
// turns of anything on the way up (those are animations here, not layout). An element making
// room for the banner rests where it is going, so the board takes its place once and stays.
Vec2 RestingPlace(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o; o = o->Parent()) chain.push_back(o);
    Vec2 at;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Vec2 local = (*it)->localPosition.xy();
        if (auto* element = (*it)->GetComponent<UIElement>()) {
            Vec2 anchored = element->anchoredPosition;
            if (auto* avoider = (*it)->GetComponent<AdAvoider>(); avoider && avoider->Avoiding()) anchored.y = avoider->y;
            local = element->LaidOutAt(anchored);
        }
        at = at + local;
    }
    return at;
}

// The heights of the pictures and texts drawn under `root` that lie inside the view.
void CollectSpans(GameObject* root, Vec2 view, std::vector<Span>& spans) {
    if (!root->ActiveSelf()) return;
    // Hidden for the banner a moment from now: it takes no room.
    if (auto* avoider = root->GetComponent<AdAvoider>(); avoider && avoider->Avoiding() && avoider->deactivate) return;
    float height = 0;
    if (auto* picture = root->GetComponent<SpriteRenderer>(); picture && picture->enabled() && !picture->sprite.empty())
        height = picture->size.y;
    if (auto* text = root->GetComponent<Label>(); text && text->enabled() && !text->text.empty())
        height = std::max(height, text->box.y > 0 ? text->box.y : text->fontSize);
    if (height > 0) {
        Vec2 at = RestingPlace(root);
        if (std::abs(at.x) < view.x / 2 && std::abs(at.y) < view.y / 2)
            spans.push_back({at.y - height / 2, at.y + height / 2});
    }
    for (GameObject* child : root->Children()) CollectSpans(child, view, spans);
}

}  // namespace

void BoardFrame::LateUpdate() {
    Camera* camera = Camera::main();
    if (!board || !camera) return;

    Rect bounds = board->Bounds();
    if (bounds.w <= 0) return;  // no board yet

    // The room between the pieces above and below, in canvas units.
    Vec2 view = Canvas::Size();
    float ceiling = view.y / 2, floor = -view.y / 2;
    std::vector<Span> spans;
    for (GameObject* piece : above) {
        spans.clear();
        if (piece) CollectSpans(piece, view, spans);
        for (const Span& s : spans) ceiling = std::min(ceiling, s.low);
    }
    for (GameObject* piece : below) {
        spans.clear();
        if (piece) CollectSpans(piece, view, spans);
        for (const Span& s : spans) floor = std::max(floor, s.high);
    }
    float roomTop = ceiling - margin, roomBottom = floor + margin;
    float roomWidth = view.x - 2 * sideMargin, roomHeight = roomTop - roomBottom;

    // Never larger than the board's own size; smaller only as far as the room asks.
    float scale = std::min({1.f, roomWidth / bounds.w, roomHeight / bounds.h});
    scale = std::max(scale, 0.1f);  // a room squeezed to nothing still shows a board
    Vec2 boardCentre = bounds.Center();
    float roomCentre = (roomTop + roomBottom) / 2;
    Vec3& at = gameObject()->localPosition;
    at.x = boardCentre.x;
    at.y = boardCentre.y - roomCentre / scale;
    if (fit) fit->designZoom = scale;
    camera->zoom = Canvas::ScaleFactor() * scale;
}

}  // namespace pb
