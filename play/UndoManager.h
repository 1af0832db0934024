// The undo booster on the play screen: a button with a count badge. The count is the player's
// stock of undos: it starts from the saved data, a full set from the shop adds 10, and every
// undo the player makes spends one. With none left an undo is refused and the control tells its
// listeners (the screen opens the undo shop there).
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class Label;

class UndoManager : public Component<UndoManager> {
public:
    static UndoManager* Instance;
    static constexpr int undoIncrementValue = 10;

    int undoCounter = 0;
    Label* undoCountText = nullptr;  // its parent object is the count badge
    std::vector<std::function<void()>> outOfUndos;  // an undo was asked for with none left

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    void SetUndoString();
    void GetFullSetOfUndos();
    void DecreaseUndoByOne();
    void IncreaseUndoByOne();
    void ResetUndoCount();
    void ShowUndoButtonIfPossible();
    void HideUndoButton();
    void Undo() {}

    // Whether the player has an undo to spend.
    bool HasUndoLeft() const { return undoCounter > 0; }
    void OutOfUndos();

private:
    Vec3 fullScale_{1, 1, 1};
};

}  // namespace pb
