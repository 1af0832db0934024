/*
 * Builds the settings, about, leaderboard and achievements popups on one canvas, and the round
 * button for the settings. Each popup is a frame with its component on the root and its widgets on
 * the panel, and its close button reaches the component through a static Instance that is tested
 * for null. The three scrolling popups share AddList: the credits are laid out here row by row,
 * while the leaderboard and achievements panels are handed a list, a row height and a template row
 * to work with. Buttons whose behaviour lives in a component are made with a null callback and get
 * the component straight afterwards.
 */
#include "app/MenuPopups.h"

#include <string>
#include <vector>

#include "app/CommonLayout.h"
#include "app/PopupLayout.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ScrollList.h"
#include "engine/UI.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "screens/AboutButton.h"
#include "screens/AboutPopup.h"
#include "screens/CurrentBundleVersion.h"
#include "screens/FixArabicTextLabel.h"
#include "screens/SettingsButton.h"
#include "screens/SettingsPopup.h"
#include "screens/ShareButton.h"
#include "screens/VersionChecker.h"
#include "services/SetMusicButton.h"
#include "services/SetSoundButton.h"
#include "social/AchievementsPanel.h"
#include "social/GooglePlaySignIn.h"
#include "social/GooglePlaySignOut.h"
#include "social/LeaderboardPanel.h"
#include "social/RatePopup.h"

namespace pb::layout {
namespace {

// Button titles that begin with their icon (drawn from the icon set by code point).
#define ICON_LEADERBOARD "\xef\x94\xb8"
// Macros and not constants, so that the compiler can join them to the title literal beside them.
// Escapes are converted before the join, so the title's first letter cannot be taken for part of
// one.
#define ICON_ACHIEVEMENTS "\xef\xa6\x87"
#define ICON_ABOUT "\xef\x8b\xbc"
#define ICON_RATE "\xef\x93\x8e"
#define ICON_SHARE "\xef\x92\x97"
#define ICON_SIGN_OUT "\xef\x8d\x83"
#define ICON_ACCOUNT "\xef\x80\x84"

// Gives an empty string when the platform has no settings object, so callers need no null check of
// their own.
std::string Setting(const char* key) { return Platform().settings ? Platform().settings->Get(key) : ""; }

// A round switch with its two pictures and a caption under it.
template <class Switch>
void AddSwitch(const std::string& name, GameObject* parent, Vec2 at, const char* on, const char* off,
               const std::string& caption) {
    // Starts with the on picture and no callback, because the component to be called can be added
    // only once the button exists.
    auto* button = AddButton(name, parent, "", on, {96, 96}, at, nullptr, SFX::Toggle);
    auto* toggle = button->gameObject()->template AddComponent<Switch>();
    // Any Switch type needs onImage, offImage and Toggle().
    toggle->onImage = on;
    toggle->offImage = off;
    Ref<Switch> ref(toggle);
    // Flipped before the click sound plays, so switching the sounds on is heard at once.
    button->onClick.insert(button->onClick.begin(), [ref] {
        if (ref) ref->Toggle();
    });
    // The caption belongs to the parent, not the button, so its place is worked out from the
    // button's: a switch at y 222 gets its caption at 152, just under the picture, whose lower
    // edge is at 222 - 48 = 174.
    Text(Element(name + " Caption", parent, {160, 34}, {at.x, at.y - 70}), caption, 24, INK);
}

// --- settings ----------------------------------------------------------------------------

void AddSignIn(GameObject* card) {
    auto* signIn = Element("Sign In", card, {480, 210}, {});
    Picture(Element("Account Icon", signIn, {60, 60}, {-176, 40}), "Icon-F004", {60, 60}, INK);
    auto* hint = Text(Element("Sign In Hint", signIn, {320, 70}, {34, 40}), "Play under a name of your own on the leaderboard",
                      22, MUTED);
    hint->box = {320, 70};
    auto* component = signIn->AddComponent<GooglePlaySignIn>();
    Ref<GooglePlaySignIn> ref(component);
    // std::nullopt names no title colour and leaves that to AddButton; it is spelled out only so
    // that the font size can follow it.
    AddButton("Sign In Button", signIn, ICON_ACCOUNT " Sign in", "Button-Green", {260, 66}, {0, -52}, [ref] {
        if (ref) ref->SignIn();
    }, SFX::Click, std::nullopt, 28);
}

void AddSignedIn(GameObject* card) {
    auto* panel = Element("Signed In", card, {480, 210}, {});
    Text(Element("Signed In Caption", panel, {400, 28}, {0, 76}), "Signed in as", 20, MUTED);
    auto* name = Text(Element("Player Name", panel, {440, 40}, {0, 44}), "", 30, INK);
    // One component serves the whole panel: it holds the name label, and all three buttons call it
    // through the same Ref.
    auto* component = panel->AddComponent<GooglePlaySignOut>();
    component->playerName = name;
    Ref<GooglePlaySignOut> ref(component);
    AddButton("Leaderboard Button", panel, ICON_LEADERBOARD " Leaderboard", "Button-Blue", {222, 62}, {-116, -16}, [ref] {
        if (ref) ref->Leaderboard();
    }, SFX::Click, std::nullopt, 22);
    AddButton("Achievements Button", panel, ICON_ACHIEVEMENTS " Achievements", "Button-Orange", {222, 62}, {116, -16},
              [ref] {
                  if (ref) ref->Achievements();
              },
              SFX::Click, std::nullopt, 22);
    // A quiet text link: signing out is rarely wanted and should not look like the way on.
    auto* out = Element("Sign Out Button", panel, {200, 40}, {0, -78}, {0.5f, 0.5f}, true);
    Text(out, ICON_SIGN_OUT " Sign out", 22, MUTED);
    // The Button is added by hand because AddButton would bring a button picture with it. The
    // label and the click share one element.
    out->AddComponent<Button>()->onClick.push_back([ref] {
        if (ref) ref->SignOut();
    });
}

void AddSettings(GameObject* canvas) {
    const Vec2 size{560, 800};
    PopupFrame frame = AddPopupFrame("Settings Popup", canvas, size, "Settings");
    // The pointer is not kept, since the close button finds the popup through
    // SettingsPopup::Instance when it is clicked.
    frame.root->AddComponent<SettingsPopup>();
    AddCloseButton(frame, size, [] {
        if (SettingsPopup::Instance) SettingsPopup::Instance->Close();
    });
    GameObject* popup = frame.panel;

    AddSwitch<SetMusicButton>("Music Button", popup, {-100, 222}, "Music-On", "Music-Off", "Music");
    AddSwitch<SetSoundButton>("Sound Button", popup, {100, 222}, "Sound-On", "Sound-Off", "Sound");

    auto* card = Element("Account Card", popup, {480, 210}, {0, 12});
    Picture(card, "Well", {480, 210});
    // Both panels lie at the card's centre and fill its 480 by 210, so they cover each other and
    // only one is meant to show at a time. Neither is switched off here.
    AddSignIn(card);
    AddSignedIn(card);

    auto* about = AddButton("About Button", popup, ICON_ABOUT " About", "Button-Blue", {160, 64}, {-168, -178}, nullptr,
                            SFX::Click, std::nullopt, 24);
    about->gameObject()->AddComponent<AboutButton>();
    // RateNow() is static, so this button needs no component, unlike About and Share beside it.
    AddButton("Rate Button", popup, ICON_RATE " Rate", "Button-Orange", {160, 64}, {0, -178}, [] { RatePopup::RateNow(); },
              SFX::Click, std::nullopt, 24);
    auto* share = AddButton("Share Button", popup, ICON_SHARE " Share", "Button-Green", {160, 64}, {168, -178}, nullptr,
                            SFX::Click, std::nullopt, 24);
    auto* sharing = share->gameObject()->AddComponent<ShareButton>();
    // One setting feeds both platforms, and it is read while the popup is being built, so a later
    // change to it does not reach this button.
    sharing->androidUrl = Setting("share_url");
    sharing->iosUrl = Setting("share_url");

    // The two labels meet around a narrow gap: the caption is right-aligned and ends at -52 + 60 =
    // 8, the version is left-aligned and starts at 66 - 50 = 16. A longer version therefore grows
    // to the right, away from the caption.
    auto* caption = Text(Element("Version Caption", popup, {120, 30}, {-52, -300}), "Version", 22, MUTED);
    caption->align = TextAlign::Right;
    caption->box = {120, 0};
    auto* version = Text(Element("Version", popup, {100, 30}, {66, -300}), "", 22, MUTED);
    version->align = TextAlign::Left;
    version->box = {100, 0};
    version->gameObject()->AddComponent<VersionChecker>();
}

// --- about ---------------------------------------------------------------------------------

enum class Kind { Title, Heading, Name, Detail, Gap, RightToLeft };

// The kind decides the row's height, size, colour and font in AddAbout. The text of a Gap is never
// read.
struct Credit {
    Kind kind;
    std::string text;
};

// The game's credits, and those of the fonts and libraries it ships, each with its licence as
// its Debian package's copyright file names it.
std::vector<Credit> Credits() {
    // Rows appear from the top in this order. AddAbout gives their labels no box, so a credit too
    // long for one line is split by hand into two Detail entries.
    return {
        {Kind::Title, "pushball"},
        {Kind::Detail, "A push-ball puzzle game"},
        {Kind::Detail, std::string("Version ") + CurrentBundleVersion::version},
        {Kind::Gap, ""},
        {Kind::Heading, "Made by"},
        {Kind::Name, "The pushball team"},
        {Kind::Detail, "Levels, code, pictures and sounds"},
        {Kind::Gap, ""},
        {Kind::Heading, "Fonts"},
        {Kind::Name, "Comfortaa"},
        {Kind::Detail, "by Johan Aakerlund"},
        {Kind::Detail, "SIL Open Font License 1.1"},
        {Kind::Name, "DejaVu Sans"},
        {Kind::Detail, "by the DejaVu fonts team, after Bitstream Vera"},
        {Kind::Detail, "Bitstream Vera licence;"},
        {Kind::Detail, "the DejaVu changes are in the public domain"},
        {Kind::Gap, ""},
        {Kind::Heading, "Libraries"},
        {Kind::Name, "SDL2"},
        {Kind::Detail, "with SDL2_image, SDL2_ttf and SDL2_mixer"},
        {Kind::Detail, "by Sam Lantinga and contributors"},
        {Kind::Detail, "zlib licence"},
        {Kind::Name, "FreeType"},
        {Kind::Detail, "by David Turner, Robert Wilhelm, Werner Lemberg"},
        {Kind::Detail, "FreeType Licence"},
        {Kind::Name, "HarfBuzz"},
        {Kind::Detail, "MIT licence"},
        {Kind::Name, "libpng and zlib"},
        {Kind::Detail, "libpng licence and zlib licence"},
        {Kind::Name, "libcurl"},
        {Kind::Detail, "by Daniel Stenberg and contributors"},
        {Kind::Detail, "curl licence"},
        {Kind::Name, "SQLite"},
        {Kind::Detail, "by D. Richard Hipp"},
        {Kind::Detail, "public domain"},
        {Kind::Name, "OpenSSL"},
        {Kind::Detail, "by the OpenSSL Project Authors"},
        {Kind::Detail, "Apache License 2.0"},
        {Kind::Name, "libxml2"},
        {Kind::Detail, "by Daniel Veillard"},
        {Kind::Detail, "MIT licence"},
        {Kind::Name, "JSON for Modern C++"},
        {Kind::Detail, "by Niels Lohmann"},
        {Kind::Detail, "MIT (Expat) licence"},
        {Kind::Name, "tweeny"},
        {Kind::Detail, "by Leonardo G. Lucena de Freitas"},
        {Kind::Detail, "MIT (Expat) licence"},
        {Kind::Name, "GNU FriBidi"},
        {Kind::Detail, "by Behdad Esfahbod and contributors"},
        {Kind::Detail, "LGPL 2.1 or later"},
        {Kind::Name, "libpqxx"},
        {Kind::Detail, "by Jeroen T. Vermeulen"},
        {Kind::Detail, "BSD 3-clause licence"},
        {Kind::Name, "libpq"},
        {Kind::Detail, "by the PostgreSQL Global"},
        {Kind::Detail, "Development Group"},
        {Kind::Detail, "PostgreSQL licence"},
        {Kind::Gap, ""},
        {Kind::Heading, "Thank you"},
        // "Thanks to everyone who plays", drawn right to left.
        {Kind::RightToLeft, "\xd8\xb4\xd9\x83\xd8\xb1\xd8\xa7 \xd9\x84\xd9\x83\xd9\x84 \xd9\x85\xd9\x86 \xd9\x8a\xd9\x84\xd8\xb9\xd8\xa8"},
        {Kind::Detail, "Thanks to everyone who plays!"},
        {Kind::Gap, ""},
    };
}

// Each height has to leave room for the font size AddAbout picks for the same kind, such as 64 for
// a title at 46 or 28 for a detail at 20. The switch has no default, so compilers that check enum
// switches can point out a new kind left unhandled.
float HeightOf(Kind kind) {
    switch (kind) {
        case Kind::Title: return 64;
        case Kind::Heading: return 50;
        case Kind::Name: return 34;
        case Kind::Detail: return 28;
        case Kind::Gap: return 26;
        case Kind::RightToLeft: return 44;
    }
    // Reached only by a value that is none of the named kinds; without it the function could end
    // with no return value.
    return 30;
}

// A vertical list in a light well: rows go under the returned list's content.
ScrollList* AddList(const std::string& name, GameObject* parent, Vec2 size, Vec2 at) {
    auto* well = Element(name, parent, size, at, {0.5f, 0.5f}, true);
    Picture(well, "Well", size);
    // Clips the rows to the well as the content moves past its edges.
    well->AddComponent<RectMask>();
    auto* list = well->AddComponent<ScrollList>();
    // Hangs from the middle of the well's top edge with no height yet, as the rows are not known
    // here. Rows are placed below it at negative y, and whoever adds them sets the height
    // afterwards.
    list->content = Element(name + " Content", well, {size.x, 0}, {}, {0.5f, 1});
    // The bar belongs to the well and not the content, so the rows do not carry it along. In a
    // well 500 wide its centre is at 250 - 8 = 242 and its left edge at 239, clear of the credit
    // rows, which end at 235.
    auto* bar = Element(name + " Bar", well, {6, 80}, {size.x / 2 - 8, 0});
    Picture(bar, "Row", {6, 80}, Color::Hex(0xa9b6d6));
    list->bar = bar;
    return list;
}

void AddAbout(GameObject* canvas) {
    const Vec2 size{560, 820};
    PopupFrame frame = AddPopupFrame("About Popup", canvas, size, "About");
    auto* about = frame.root->AddComponent<AboutPopup>();
    AddCloseButton(frame, size, [] {
        if (AboutPopup::Instance) AboutPopup::Instance->Close();
    });
    GameObject* popup = frame.panel;
    ScrollList* credits = AddList("Credits", popup, {500, 640}, {0, -14});
    credits->autoScrollSpeed = 45;
    about->creditsList = credits;

    // The height used so far, counted downwards from the top of the content.
    float y = 0;
    int line = 0;
    for (const Credit& credit : Credits()) {
        // A row is placed by its centre, half its height below y. The title, 64 high, lands at
        // -32; y is then 64, so the detail after it, 28 high, lands at -64 - 14 = -78.
        float height = HeightOf(credit.kind);
        auto* row = Element("Credit " + std::to_string(++line), credits->content, {470, height},
                            {0, -y - height / 2}, {0.5f, 1});
        y += height;
        // Comes after y has grown: skipping any earlier would lose the empty space the gap is
        // there for.
        if (credit.kind == Kind::Gap) continue;
        // Names and the right-to-left line share the last case, 24.
        float size = credit.kind == Kind::Title ? 46 : credit.kind == Kind::Heading ? 30 : credit.kind == Kind::Detail ? 20 : 24;
        Color color = credit.kind == Kind::Detail ? MUTED : INK;
        auto* label = Text(row, credit.text, size, color);
        // This line needs a font that has its letters, and the component goes on the row that
        // holds the label.
        if (credit.kind == Kind::RightToLeft) {
            label->font = "DejaVu Sans";
            row->AddComponent<FixArabicTextLabel>();
        }
    }
    // Has to wait for the loop to end, since only then does y hold the full height of all rows.
    credits->SetContentHeight(y);
    Text(Element("Credits Hint", popup, {480, 28}, {0, -372}), "Touch to stop the credits, drag to scroll", 18, MUTED);
}

// --- the game services' panels ---------------------------------------------------------------

// One leaderboard row: rank, name and score, the own row's highlight and every other row's stripe.
void AddLeaderboardRowPieces(GameObject* row) {
    // The two backgrounds are added before the texts so that they lie beneath them. Both start
    // switched off, leaving it to the code that fills the row to turn on the one it wants. The
    // function returns no pointers, so the pieces must be reached through the row.
    auto* highlight = Element("Highlight", row, {464, 58}, {});
    Picture(highlight, "Row", {464, 58}, Color::Hex(0xffe39a));
    highlight->SetActive(false);
    auto* stripe = Element("Stripe", row, {464, 58}, {});
    Picture(stripe, "Row", {464, 58}, Color::Hex(0xd9e1f3));
    stripe->SetActive(false);
    Text(Element("Rank", row, {64, 40}, {-192, 0}), "", 26, INK);
    auto* name = Text(Element("Name", row, {240, 40}, {-30, 0}), "", 24, INK);
    name->align = TextAlign::Left;
    name->box = {240, 0};
    auto* score = Text(Element("Score", row, {130, 40}, {150, 0}), "", 24, INK);
    score->align = TextAlign::Right;
    score->box = {130, 0};
}

void AddLeaderboard(GameObject* canvas) {
    const Vec2 size{560, 820};
    PopupFrame frame = AddPopupFrame("Leaderboard Popup", canvas, size, "Leaderboard");
    auto* panel = frame.root->AddComponent<LeaderboardPanel>();
    AddCloseButton(frame, size, [] {
        if (LeaderboardPanel::Instance) LeaderboardPanel::Instance->Close();
    });
    GameObject* popup = frame.panel;
    Picture(Element("Trophy", popup, {56, 56}, {-206, 348}), "Icon-F538", {56, 56}, GOLD);
    // The heads repeat the x places, widths and alignment of the row pieces, -192, -30 and 150, so
    // that they stand over their columns; move one set and the other has to follow.
    auto* heads = Element("Leaderboard Heads", popup, {480, 30}, {0, 300});
    Text(Element("Rank Head", heads, {64, 30}, {-192, 0}), "#", 20, MUTED);
    auto* player = Text(Element("Player Head", heads, {240, 30}, {-30, 0}), "Player", 20, MUTED);
    player->align = TextAlign::Left;
    player->box = {240, 0};
    auto* best = Text(Element("Score Head", heads, {130, 30}, {150, 0}), "Best total", 20, MUTED);
    best->align = TextAlign::Right;
    best->box = {130, 0};

    panel->list = AddList("Leaderboard", popup, {500, 520}, {0, 24});
    // Must match the template's height below. The row backgrounds are 58 high, which leaves a gap
    // of 6 between neighbours.
    panel->rowHeight = 64;
    // A template has no parent here and is not made by Element, so its UIElement is added and
    // sized by hand.
    auto* row = GameObject::CreateTemplate("Leaderboard Row");
    auto* element = row->AddComponent<UIElement>();
    element->size = {464, 64};
    // Rows take no touches themselves, so that a drag begun on one still reaches the list behind
    // it.
    element->raycastTarget = false;
    AddLeaderboardRowPieces(row);
    panel->rowTemplate = row;

    // Lies within the list's area and is added after it, so the text shows over the well.
    auto* message = Text(Element("Leaderboard Message", popup, {420, 120}, {0, 60}), "", 24, INK);
    message->box = {420, 120};
    panel->message = message;

    // Built from the same pieces as the template, so it can be filled in the same way. It stands
    // below the list, whose lower edge is at 24 - 260 = -236, and so stays in place while the rows
    // scroll.
    auto* own = Element("Own Place", popup, {464, 64}, {0, -332});
    Text(Element("Own Place Caption", own, {480, 28}, {0, 48}), "Your place", 20, MUTED);
    AddLeaderboardRowPieces(own);
    // Hidden until the panel has a place to show; the caption is its child and stays hidden with
    // it.
    own->SetActive(false);
    panel->ownRow = own;
}

void AddAchievements(GameObject* canvas) {
    const Vec2 size{560, 820};
    PopupFrame frame = AddPopupFrame("Achievements Popup", canvas, size, "Achievements");
    auto* panel = frame.root->AddComponent<AchievementsPanel>();
    AddCloseButton(frame, size, [] {
        if (AchievementsPanel::Instance) AchievementsPanel::Instance->Close();
    });
    GameObject* popup = frame.panel;
    panel->count = Text(Element("Achievements Count", popup, {300, 30}, {0, 306}), "", 22, MUTED);
    // Reaches up to -34 + 320 = 286, just under the count, whose lower edge is at 306 - 15 = 291.
    // A taller list would run into it.
    panel->list = AddList("Achievements", popup, {500, 640}, {0, -34});
    // The same 100 as the template's height below; the two have to change together.
    panel->rowHeight = 100;

    auto* row = GameObject::CreateTemplate("Achievement Row");
    auto* element = row->AddComponent<UIElement>();
    element->size = {464, 100};
    element->raycastTarget = false;
    Picture(Element("Medal", row, {72, 72}, {-186, 0}), "Medal", {72, 72});
    auto* title = Text(Element("Title", row, {330, 36}, {18, 18}), "", 26, INK);
    title->align = TextAlign::Left;
    title->box = {330, 0};
    auto* text = Text(Element("Description", row, {330, 30}, {18, -18}), "", 20, MUTED);
    text->align = TextAlign::Left;
    text->box = {330, 0};
    auto* done = Text(Element("Done", row, {40, 40}, {200, 18}), "\xe2\x9c\x93", 34, Color::Hex(0x1f7a3a));
    // The font is set for this label alone, since its sign has to be one the font can draw.
    done->font = "DejaVu Sans";
    panel->rowTemplate = row;
}

}  // namespace

// Meant to run once for a screen: each popup class has a single static Instance, which the close
// buttons rely on, so a second set would compete for it.
void AddMenuPopups(GameObject* canvas) {
    // In this order, so the popups the settings open lie over the settings.
    AddSettings(canvas);
    AddAbout(canvas);
    AddLeaderboard(canvas);
    AddAchievements(canvas);
}

// Needs no pointer to the popup, so the button may sit on another canvas than the popups. The
// click is left to the SettingsButton component, hence the null callback.
Button* AddSettingsButton(GameObject* parent, Vec2 at) {
    auto* button = AddRoundButton("Settings Button", parent, "Icon-F493", at, nullptr, SFX::Click, 72);
    button->gameObject()->AddComponent<SettingsButton>();
    return button;
}

}  // namespace pb::layout
