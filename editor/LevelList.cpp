/*
 * Builds, clears and measures a row of level buttons, and hands the chosen level to the editor. A
 * list calls DestroyButtons, then MakeButton for each level, then RefreshContentLength, which has
 * to come last because it measures the buttons and decides whether the empty text shows.
 * levelObjects is the shared record of the buttons made: MakeButton adds to it and DestroyButtons
 * empties it.
 */
#include "editor/LevelList.h"

#include "editor/LevelButton.h"
#include "editor/LevelEditor.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "level/LevelInfo.h"

namespace pb {

namespace {

// The board in little: a square per cell and a dot per ball, as many pieces as the level has.
void DrawPreview(GameObject* preview, const LevelGrid& board) {
    auto* area = preview->GetComponent<UIElement>();
    if (!area) return;
    // The picture fills the width of its area: an area 96 wide with eight columns gives cells of
    // 12.
    float cell = area->size.x / LEVEL_COLUMNS;
    auto piece = [&](const char* sprite, float size, Color color, int row, int column) {
        auto* o = GameObject::Create("Piece", preview);
        auto* e = o->AddComponent<UIElement>();
        e->size = {size, size};
        // Places pieces from the centre of the area, with row 0 at the top. With cells of 12,
        // column 0 lies at -42 and column 7 at 42, while row 0 lies at 42 and row 7 at -42.
        e->anchoredPosition = {(column - 3.5f) * cell, (3.5f - row) * cell};
        // The picture lies on the button, so its pieces must not catch the taps meant for it.
        e->raycastTarget = false;
        o->AddComponent<SpriteRenderer>(sprite, Vec2{size, size})->color = color;
    };
    for (int row = 0; row < LEVEL_ROWS; ++row)
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            int code = board[row][column];
            // One number holds both layers of a cell: this digit picks the square and digit 2,
            // read below, picks the ball. Values without a case draw nothing, so a ball can appear
            // without a square.
            switch (LevelInfo::GetNthDigit(code, 3)) {
                case 2: piece("Grid-SSSS", cell - 1, Color::Hex(0x9fb0d4), row, column); break;
                case 3: piece("Grid-SSSS", cell - 1, Color::Hex(0x2fc7a8), row, column); break;
                case 4: piece("Grid-SSSS", cell - 1, Color::Hex(0x6f86c2), row, column); break;
                case 5: piece("Grid-SSSS", cell - 1, Color::Hex(0x3ddc84), row, column); break;
                default: break;
            }
            const char* ball = nullptr;
            switch (LevelInfo::GetNthDigit(code, 2)) {
                case 2: ball = "Ball-White"; break;
                case 3: ball = "Ball-Black"; break;
                case 4: ball = "Ball-Red"; break;
                case 5: ball = "Ball-Blue"; break;
                default: break;
            }
            if (ball) piece(ball, cell, Color::White(), row, column);
        }
}

}  // namespace

GameObject* LevelList::MakeButton(int index, const std::string& caption, const std::string& name, bool isCloud,
                                  const LevelGrid* board) {
    if (!levelSelectionTemplate || !parent) return nullptr;
    GameObject* made = GameObject::Instantiate(levelSelectionTemplate, parent);
    // Added to the clone's own place, which comes from the template: index 0 stays there and index
    // 3 moves 315 units along.
    float along = BUTTON_SPACING * float(index);
    if (auto* e = made->GetComponent<UIElement>())
        e->anchoredPosition.x += along;
    else
        made->localPosition.x += along;
    made->name = name;
    made->SendMessage("SetText", caption);
    // The board is read only during this call, so the caller's grid need not outlive it.
    if (GameObject* preview = board ? made->FindChild("Preview") : nullptr) DrawPreview(preview, *board);
    if (auto* button = made->GetComponent<LevelButton>()) {
        button->isCloud = isCloud;
        button->scrollArea = scrollableArea;
        // The click handlers hold a Ref and do nothing once the button is gone.
        Ref<LevelButton> self(button);
        if (auto* tap = made->GetComponent<Button>()) tap->onClick.push_back([self] {
            if (self) self->Load();
        });
        if (GameObject* mark = made->FindChild("Delete")) {
            // Deleting is for the local library, so cloud buttons hide the mark.
            mark->SetActive(!isCloud);
            if (auto* tap = mark->GetComponent<Button>()) tap->onClick.push_back([self] {
                if (self) self->ConfirmDelete();
            });
        }
    }
    levelObjects.push_back(made);
    return made;
}

void LevelList::DestroyButtons() {
    for (auto& button : levelObjects) {
        // A Ref is empty when its object has already been destroyed elsewhere.
        if (!button) continue;
        // Gone at the end of the frame; out of the row's length at once.
        button->SetActive(false);
        GameObject::Destroy(button.get());
    }
    levelObjects.clear();
}

void LevelList::RefreshContentLength() {
    if (emptyText) emptyText->gameObject()->SetActive(levelObjects.empty());
    if (!scrollableArea) return;
    scrollableArea->contentLength = scrollableArea->MeasureContentLength();
    // Scrolls to the present offset again, so the position is applied against the new length after
    // the row has grown or shrunk.
    scrollableArea->ScrollTo(scrollableArea->Offset());
}

void LevelList::Disable() { gameObject()->SetActive(false); }

void LevelList::PutOnBoard(std::shared_ptr<LevelInfo> level, const std::string& caption) {
    // The caption is set even without an editor; the two steps do not depend on each other.
    if (editor) editor->EditLevel(std::move(level));
    if (currentSelectedLevel) currentSelectedLevel->text = caption;
}

}  // namespace pb
