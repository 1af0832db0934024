// The leaderboard popup: the best 50 players by their best total score, the player's own row
// lit among them, and their own place under the list, wherever it lies. It opens when
// the game-services front shows the leaderboard, and asks the server afresh each time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/GameServices.h"
#include "screens/PopupWindow.h"

namespace pb {

class Label;
class ScrollList;

class LeaderboardPanel : public Component<LeaderboardPanel, PopupWindow> {
public:
    static LeaderboardPanel* Instance;

    // --- set with the screen ---
    ScrollList* list = nullptr;
    // A row: labels "Rank", "Name" and "Score", a "Highlight" shown on the player's own row and
    // a "Stripe" on every other row.
    GameObject* rowTemplate = nullptr;
    float rowHeight = 72;
    float padding = 10;  // above the first row and below the last
    Label* message = nullptr;     // loading, no scores yet, or what went wrong
    GameObject* ownRow = nullptr;  // laid out as a row, under the list

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Popup() override;
    void Close() override;
    // Fills the list; `own` is the local player's identifier.
    void Fill(const Leaderboard& board, const std::string& own);

    // 1234567 as "1,234,567".
    static std::string FormatScore(int64_t score);

private:
    void Clear();
    void FillRow(GameObject* row, const LeaderboardEntry& entry, bool own);
    int request_ = 0;  // an answer to an older opening is dropped
};

}  // namespace pb
