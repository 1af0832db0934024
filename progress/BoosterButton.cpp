/*
 * Lets a booster button spend one item from its stock, or open its popup when the stock is empty.
 * The shared click code works through the virtual Stock, SetStock and CountLabel, which the two
 * concrete buttons tie to their own saved number and label. No field holds the stock: it is loaded
 * through GameDataManagement when needed, and the static setters save it and then refresh the
 * badge of the registered button, if there is one.
 */
#include "progress/BoosterButton.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "layout/ScreenNames.h"
#include "layout/StockText.h"
#include "progress/BoosterPopup.h"
#include "progress/GameDataManagement.h"

namespace pb {

BuyMoreMovesButton* BuyMoreMovesButton::Instance = nullptr;
BuyMoreTimeButton* BuyMoreTimeButton::Instance = nullptr;

void BoosterButton::Start() { ShowStock(); }

void BoosterButton::OnCloned(const CloneMap& map) { popup = map.MapBehaviour(popup); }

void BoosterButton::ShowStock() {
    if (Label* label = CountLabel()) label->text = layout::StockText(Stock());
}

void BoosterButton::Clicked() {
    if (!popup) return;
    int stock = Stock();
    if (stock <= 0) {
        popup->Popup();
        return;
    }
    // The buy step checks no price, so the stock is charged here instead: a stock of 3 is written
    // back as 2.
    popup->BuyStep();
    SetStock(stock - 1);
}

void BoosterButton::HideButton() {
    if (Engine::Current().CurrentScreen() != ScreenNames::LEVEL_MAP) gameObject()->SetActive(false);
}

int BuyMoreMovesButton::moreMoves() { return GameDataManagement::LoadMoreMoves(); }

void BuyMoreMovesButton::moreMoves(int count) {
    GameDataManagement::SaveMoreMoves(count);
    if (Instance) Instance->ShowStock();
}

void BuyMoreMovesButton::Awake() { Instance = this; }

void BuyMoreMovesButton::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuyMoreMovesButton::OnCloned(const CloneMap& map) {
    // The base call remaps popup; without it the clone's popup pointer would be left out.
    BoosterButton::OnCloned(map);
    movesText = map.MapBehaviour(movesText);
}

int BuyMoreTimeButton::moreTime() { return GameDataManagement::LoadMoreTime(); }

void BuyMoreTimeButton::moreTime(int count) {
    GameDataManagement::SaveMoreTime(count);
    if (Instance) Instance->ShowStock();
}

void BuyMoreTimeButton::Awake() { Instance = this; }

void BuyMoreTimeButton::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuyMoreTimeButton::OnCloned(const CloneMap& map) {
    BoosterButton::OnCloned(map);
    timeText = map.MapBehaviour(timeText);
}

}  // namespace pb
