/*
 * Builds the whole advert interface once, hidden, and then switches its parts on and off. Begin
 * starts an advert and stops game time; Update advances it on real time until End, reached by
 * running out or through Close, hides it, restores the time scale and reports to the service. The
 * banner is separate and takes no part in that timing. Update also passes real time to the service
 * when no advert is playing.
 */
#include "services/HouseAdvertView.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "layout/LayoutElements.h"
#include "services/HouseAdverts.h"

namespace pb {

namespace {

using namespace layout;

// A small board with a ball about to be pushed: the editor advert's picture.
void EditorPicture(GameObject* parent) {
    const char* balls[3][3] = {{"Ball-White", nullptr, "Ball-Red"}, {nullptr, "Ball-Blue", nullptr}, {"Ball-Black", nullptr, nullptr}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Cells are 84 apart around the centre cell, and y falls as the row grows: row 0,
            // column 2 lands at (84, 84) and row 2, column 0 at (-84, -84).
            Vec2 at{(c - 1) * 84.f, (1 - r) * 84.f};
            auto* cell = Element("Advert Cell", parent, {80, 80}, at);
            Picture(cell, "Grid-SSSS", {80, 80});
            auto* hole = Element("Advert Hole", cell, {80, 80}, {});
            Picture(hole, r == 1 && c == 2 ? "Goal-Full" : "Hole-Empty", {80, 80});
            if (balls[r][c]) Picture(Element("Advert Ball", cell, {72, 72}, {}), balls[r][c], {72, 72});
        }
    Picture(Element("Advert Tool", parent, {96, 96}, {150, -120}), "oval-tool", {96, 96});
}

// Stars around a gem and a gold ball: the community advert's picture.
void CommunityPicture(GameObject* parent) {
    Picture(Element("Advert Gem", parent, {140, 140}, {-80, 10}), "Gem", {140, 140});
    Picture(Element("Advert Gold Ball", parent, {140, 140}, {80, 10}), "Gold-Ball", {140, 140});
    for (int i = 0; i < 5; ++i) {
        // Five steps of 1.2566 radians make one full turn, starting at 0.6. The wider x radius
        // gives an ellipse: star 0 sits near (157, 78).
        float a = float(i) * 1.2566f + 0.6f;
        Picture(Element("Advert Star", parent, {48, 48}, {std::cos(a) * 190, std::sin(a) * 120 + 10}), "Star", {48, 48});
    }
}

}  // namespace

void HouseAdvertView::Awake() {
    gameObject()->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    Build();
}

void HouseAdvertView::Build() {
    GameObject* root = gameObject();
    // The banner first, so a full-screen advert draws over it.
    banner_ = Element("House Banner", root, {640, 84}, {0, -42}, {0.5f, 1});
    Picture(banner_, "Panel-Dark", {640, 84});
    Picture(Element("Banner Ball", banner_, {56, 56}, {-270, 0}), "Ball-Red", {56, 56});
    Text(Element("Banner Text", banner_, {480, 60}, {10, 0}), "Make your own levels in pushball", 22,
         Color::White());
    bannerTest_ = Element("Banner Test Mark", banner_, {60, 30}, {280, 0});
    Text(bannerTest_, "TEST", 16, GOLD);

    advert_ = Element("House Advert", root, {640, 960}, {});
    Picture(advert_, "Background", {640, 960});
    advert_->GetComponent<UIElement>()->raycastTarget = true;

    title_ = Text(Element("Advert Title", advert_, {560, 80}, {0, 300}), "", 50, Color::White());
    line_ = Text(Element("Advert Line", advert_, {560, 80}, {0, 235}), "", 26, SOFT);
    line_->box = {540, 90};

    editorPicture_ = Element("Advert Editor Picture", advert_, {300, 300}, {0, 10});
    EditorPicture(editorPicture_);
    communityPicture_ = Element("Advert Community Picture", advert_, {300, 300}, {0, 10});
    CommunityPicture(communityPicture_);

    auto* call = Element("Advert Call", advert_, {320, 84}, {0, -230});
    Picture(call, "Button-Green", {320, 84});
    Text(Element("Advert Call Title", call, {300, 60}, {0, 2}), "Free in pushball", 28, TitleColorOn("Button-Green"));

    auto* track = Element("Advert Progress Track", advert_, {420, 12}, {0, -330});
    Picture(track, "Panel-Dark", {420, 12});
    // Starts with no width at -210, the left end of the 420-wide track centred on 0.
    auto* bar = Element("Advert Progress", advert_, {0, 12}, {-210, -330});
    Picture(bar, "Button", {0, 12}, GOLD);
    progress_ = bar->GetComponent<UIElement>();

    countdown_ = Text(Element("Advert Countdown", advert_, {300, 40}, {0, -375}), "", 22, SOFT);

    close_ = Element("Advert Close", advert_, {76, 76}, {-56, -56}, {1, 1});
    Picture(close_, "Button-Round", {76, 76}, Color::Hex(0xffffff, 0.9f));
    close_->GetComponent<UIElement>()->raycastTarget = true;
    Text(Element("Advert Close Title", close_, {60, 60}, {0, 2}), "X", 34, TitleColorOn("Button-Round"));
    Ref<HouseAdvertView> self(this);
    close_->AddComponent<Button>()->onClick.push_back([self] {
        if (self) self->Close();
    });

    testRibbon_ = Element("Advert Test Ribbon", advert_, {300, 44}, {0, 400});
    Picture(testRibbon_, "Button-Orange", {300, 44});
    Text(Element("Advert Test Title", testRibbon_, {280, 40}, {0, 1}), "TEST ADVERT", 22, TitleColorOn("Button-Orange"));

    advert_->SetActive(false);
    banner_->SetActive(false);
}

void HouseAdvertView::Update() {
    // Begin sets the time scale to 0, so scaled time would freeze the advert as well.
    float dt = Time::unscaledDeltaTime();
    // Comes before the running check because the service counts its start-up delay while no advert
    // is playing.
    if (service) service->Tick(dt);
    if (!running_) return;
    // The whole screen, whatever the window's shape.
    advert_->GetComponent<UIElement>()->size = Canvas::Size();
    advert_->GetComponent<SpriteRenderer>()->size = Canvas::Size();
    elapsed_ += dt;
    float share = std::min(1.f, elapsed_ / length_);
    // The centre moves by half the width, which keeps the left end at -210. For a length of 10
    // with 2.5 elapsed, the share is 0.25, the width 105 and the centre -157.5.
    progress_->size.x = 420 * share;
    progress_->anchoredPosition.x = -210 + 210 * share;
    progress_->gameObject()->GetComponent<SpriteRenderer>()->size.x = 420 * share;
    if (elapsed_ >= closableAfter_) {
        close_->SetActive(true);
        countdown_->text = "";
    } else {
        // Rounded up, so the count does not show 0 while the button is still hidden: 5 to wait
        // with 3.2 elapsed shows 2.
        countdown_->text = "You can close this in " + std::to_string(int(std::ceil(closableAfter_ - elapsed_)));
    }
    if (elapsed_ >= length_) End(true);
}

void HouseAdvertView::Begin(Creative creative, bool testMode, float closableAfter, float length) {
    bool editor = creative == Creative::Editor;
    title_->text = editor ? "Make your own levels" : "Play the community's levels";
    line_->text = editor ? "Paint cells and balls, try your level and publish it for every player"
                         : "New puzzles from players every day: can you beat their best moves?";
    editorPicture_->SetActive(editor);
    communityPicture_->SetActive(!editor);
    testRibbon_->SetActive(testMode);
    close_->SetActive(false);
    elapsed_ = 0;
    closableAfter_ = closableAfter;
    // Update divides by the length, so zero or less is raised to a small positive value.
    length_ = std::max(length, 0.01f);
    running_ = true;
    countdown_->text = "";
    advert_->SetActive(true);
    // The game holds still while the advert plays, as it would behind a platform advert.
    savedTimeScale_ = Time::timeScale();
    // The previous scale has to be read before this, or End would restore 0.
    Time::SetTimeScale(0);
}

void HouseAdvertView::Close() {
    // Closing before the full length counts as not watched to the end; a call when nothing is
    // running is ignored.
    if (running_) End(elapsed_ >= length_);
}

void HouseAdvertView::End(bool watchedToTheEnd) {
    // The state and time scale are put back before the service is told, because a listener may
    // start the next advert from that call: its Begin must save the restored scale, and its
    // running state must not be cleared afterwards.
    running_ = false;
    advert_->SetActive(false);
    Time::SetTimeScale(savedTimeScale_);
    if (service) service->Closed(watchedToTheEnd);
}

void HouseAdvertView::ShowBanner(bool testMode, BannerPosition position) {
    auto* e = banner_->GetComponent<UIElement>();
    bool top = position == BannerPosition::TopCenter;
    e->anchor = {0.5f, top ? 1.f : 0.f};
    // Half of the banner's height of 84, inward from the anchored edge, so it sits flush with the
    // top or bottom.
    e->anchoredPosition = {0, top ? -42.f : 42.f};
    bannerTest_->SetActive(testMode);
    banner_->SetActive(true);
}

void HouseAdvertView::HideBanner() { banner_->SetActive(false); }

bool HouseAdvertView::AdvertShown() const { return running_; }

bool HouseAdvertView::CloseShown() const { return running_ && close_->ActiveSelf(); }

}  // namespace pb
