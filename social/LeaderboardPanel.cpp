/*
 * Loads the leaderboard and lays it out as rows in a scrolling list. Popup clears the old rows,
 * shows a loading message and asks the front for the board; the answer goes to Fill, or its error
 * to the message. A running request number ties an answer to the opening that asked for it, so
 * Popup and Close both raise it.
 */
#include "social/LeaderboardPanel.h"

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ScrollList.h"
#include "engine/UI.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"

namespace pb {

using Front = GooglePlayGameServicesAndGameCenterStuff;

LeaderboardPanel* LeaderboardPanel::Instance = nullptr;

namespace {

void SetText(GameObject* row, const char* child, const std::string& text) {
    if (GameObject* o = row->FindChild(child))
        if (auto* label = o->GetComponent<Label>()) label->text = text;
}

}  // namespace

std::string LeaderboardPanel::FormatScore(int64_t score) {
    std::string digits = std::to_string(score < 0 ? -score : score);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three: 1234567 gets
        // one before the 2 (6 left) and one before the 5 (3 left). The sign is kept out of the
        // count, so -123 does not become -,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return score < 0 ? "-" + out : out;
}

void LeaderboardPanel::Awake() { Instance = this; }

void LeaderboardPanel::Start() {
    Ref<LeaderboardPanel> self(this);
    Front::onShowLeaderboard.RegisterListener({this, "Popup", [self] { if (self) self->Popup(); }});
}

void LeaderboardPanel::OnDestroy() {
    Front::onShowLeaderboard.UnregisterListener({this, "Popup", {}});
    if (Instance == this) Instance = nullptr;
}

void LeaderboardPanel::Clear() {
    if (list && list->content)
        for (GameObject* row : list->content->Children()) GameObject::Destroy(row);
    if (list) {
        list->SetContentHeight(0);
        list->ScrollTo(0);
    }
    if (ownRow) ownRow->SetActive(false);
}

void LeaderboardPanel::Popup() {
    Show();
    Clear();
    if (message) {
        message->gameObject()->SetActive(true);
        message->text = "Loading the leaderboard...";
    }
    int request = ++request_;
    Ref<LeaderboardPanel> self(this);
    Front* front = Front::Instance();
    front->LoadLeaderboard([self, request](const GameServicesResult& result, const Leaderboard& board) {
        // The panel may be gone by now, or closed or opened again, which raised request_; such an
        // answer is dropped.
        if (!self || request != self->request_) return;
        if (!result.ok) {
            if (self->message) self->message->text = result.error;
            return;
        }
        self->Fill(board, Front::_instace ? Front::_instace->player.userId : "");
    });
}

void LeaderboardPanel::FillRow(GameObject* row, const LeaderboardEntry& entry, bool own) {
    SetText(row, "Rank", std::to_string(entry.rank));
    SetText(row, "Name", entry.displayName);
    SetText(row, "Score", FormatScore(entry.score));
    if (GameObject* highlight = row->FindChild("Highlight")) highlight->SetActive(own);
}

void LeaderboardPanel::Fill(const Leaderboard& board, const std::string& own) {
    Clear();
    if (message) {
        message->gameObject()->SetActive(board.top.empty());
        message->text = "No scores yet. Win a level to be the first!";
    }
    if (!list || !list->content || !rowTemplate) return;
    for (size_t i = 0; i < board.top.size(); ++i) {
        const LeaderboardEntry& entry = board.top[i];
        GameObject* row = GameObject::Instantiate(rowTemplate, list->content);
        row->name = "Row " + std::to_string(i + 1);
        if (auto* e = row->GetComponent<UIElement>()) {
            e->anchor = {0.5f, 1};
            // With the default sizes row 0 lies at -10 - 36 = -46 and row 1 at -118, one rowHeight
            // further down.
            e->anchoredPosition = {0, -padding - rowHeight * (float(i) + 0.5f)};
        }
        // Without a local identifier no row counts as the player's, even if an entry's userId is
        // empty too.
        bool mine = !own.empty() && entry.userId == own;
        FillRow(row, entry, mine);
        // Every other row striped, but for the player's own, which is lit.
        if (GameObject* stripe = row->FindChild("Stripe")) stripe->SetActive(i % 2 == 1 && !mine);
    }
    list->SetContentHeight(2 * padding + rowHeight * float(board.top.size()));
    // Clear has hidden ownRow, so it stays hidden when the board has no entry for the player.
    if (ownRow && board.own) {
        ownRow->SetActive(true);
        FillRow(ownRow, *board.own, true);
    }
}

void LeaderboardPanel::Close() {
    if (!Shown()) return;
    // Makes an answer still on its way stale, so it can't fill the closed panel.
    ++request_;
    Hide();
}

}  // namespace pb
