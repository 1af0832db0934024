/*
 * Runs the community screen as a chain of routines. Open empties the tabs, probes a configured
 * page and, on a usable answer, asks the cloud controller for lists and starts WaitForLists, which
 * copies them into the static tabs or, when one did not arrive, drops them all and offers the way
 * out. SelectTab then makes a tab current by storing its address in the shared list and raising
 * the change event. The shared objects, buttons and labels are tested for null, so a screen may
 * leave them unset.
 */
#include "community/CommunityLevels.h"

#include <algorithm>

#include "community/CloudInitializer.h"
#include "engine/Graphics.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/Web.h"
#include "progress/GameDataManagement.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"

namespace pb {

std::vector<LevelInfo> CommunityLevels::recentLevels;
std::vector<LevelInfo> CommunityLevels::popularLevels;
std::vector<LevelInfo> CommunityLevels::myLevels;

namespace {

// The host part of "http://host:port/path".
std::string HostOf(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    if (start < url.size() && url[start] == '[') return url.substr(start, url.find(']', start) + 1 - start);
    auto end = url.find_first_of(":/", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The game's own server on loopback needs no network beyond this machine.
bool OnThisMachine(const std::string& url) {
    std::string host = HostOf(url);
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Copies the records themselves, so the tabs stay as they are when the cloud controller later
// replaces its lists. Null entries are left out.
std::vector<LevelInfo> Taken(const std::vector<std::shared_ptr<LevelInfo>>& fetched) {
    std::vector<LevelInfo> list;
    list.reserve(fetched.size());
    for (const auto& level : fetched)
        if (level) list.push_back(*level);
    return list;
}

void ClosePanel() {
    if (auto* panel = ModalPanel::Instance()) panel->ClosePanel();
}

}  // namespace

// --- the probe ---

std::string CommunityLevels::GetHtmlFromUri(const std::string& resource) {
    WebClient* web = Platform().web;
    if (!web) return "";
    return ProbeText(web->GetBlocking(resource, PROBE_TIMEOUT_SECONDS));
}

std::string CommunityLevels::ProbeText(const WebResult& result) {
    if (!result.error.empty() || result.status < 200 || result.status > 298) return "";
    std::string buffer(PROBE_CHARACTERS, '\0');
    // Overwrites as many characters as the body supplies, at most 80, so the length stays 80: a
    // body of 30 leaves 50 NULs. An accepted answer with an empty body is therefore still
    // non-empty text, which ReadProbe reports as WrongPage and not as None.
    buffer.replace(0, std::min(result.body.size(), buffer.size()), result.body, 0, PROBE_CHARACTERS);
    return buffer;
}

bool CommunityLevels::NetworkUpFor(const std::string& url) {
    WebClient* web = Platform().web;
    // A missing web client counts as up here; ProbeConnection tests for the client itself and then
    // leaves the page empty, which ends as None.
    return OnThisMachine(url) || !web || web->Reachability() != NetworkReachability::NotReachable;
}

CommunityLevels::Connection CommunityLevels::ReadProbe(const std::string& url, const std::string& text) {
    if (text.empty() || !NetworkUpFor(url)) return Connection::None;
    Settings* settings = Platform().settings;
    std::string marker = settings ? settings->Get("probe_marker") : "";
    // The empty marker needs its own test, because find would report an empty text as present in
    // every page.
    if (marker.empty() || text.find(marker) == std::string::npos) return Connection::WrongPage;
    return Connection::Usable;
}

Routine CommunityLevels::ProbeConnection(Connection& connection) {
    std::string url = Platform().settings ? Platform().settings->Get("probe_url") : "";
    std::string page;
    WebClient* web = Platform().web;
    // When any of these fails no request is sent, and the empty page makes ReadProbe answer None.
    if (web && !url.empty() && NetworkUpFor(url)) {
        auto request = web->Get(url);
        auto answered = [request] { return request->IsDone(); };
        co_await WaitUntil(answered);
        page = ProbeText(request->Result());
    }
    connection = ReadProbe(url, page);
}

// --- opening ---

void CommunityLevels::Start() { StartRoutine(Open()); }

Routine CommunityLevels::Open() {
    co_await WaitForEndOfFrame();
    RunTimeValues::isCommunityLevels = true;
    if (levelNumber) levelNumber->Value = 0;
    // The tabs are static and may still hold an earlier visit's levels. They are cleared and the
    // shared list detached without a wait in between, so no other main-loop code sees the list
    // pointing at an emptied tab.
    recentLevels.clear();
    popularLevels.clear();
    myLevels.clear();
    if (levels) levels->levels = nullptr;

    // The loading dialog shows while the probe runs; its "Cancel" leaves as it does while the
    // lists load.
    ShowLeavingDialog(LOADING_TEXT, "Cancel");
    // ProbeConnection writes through a reference to this local. It stays valid because this
    // routine is suspended, not finished, until the probe ends.
    Connection connection = Connection::None;
    co_await ProbeConnection(connection);
    switch (connection) {
        case Connection::None:
            Log::Info("Community level No Connection.");
            ShowLeavingDialog(NO_CONNECTION_TEXT, "Return");
            break;
        case Connection::WrongPage:
            // A page without the marker is some other network's page (a hotel's sign-in page,
            // say): the community server is out of reach as surely as with no answer at all.
            Log::Info("Community level connection check: the probe page does not carry the marker.");
            ShowLeavingDialog(NO_CONNECTION_TEXT, "Return");
            break;
        case Connection::Usable:
            Log::Info("Community level connection success.");
            // Fresh lists for every visit: the plays and levels of the last few minutes count.
            if (CloudInitializer::Instance) CloudInitializer::Instance->GetCommunityLevels();
            StartRoutine(WaitForLists());
            break;
    }
}

// Each wait ends when its list is fetched, has failed, or the cloud controller is gone; without
// that last condition the loading dialog could stay up for good. The flags stay set while an
// earlier list is awaited, so the waits together last only as long as the slowest list.
Routine CommunityLevels::WaitForLists() {
    using C = CloudInitializer;
    co_await WaitForSeconds(LISTS_FIRST_WAIT);
    // One list after another, as they are shown; a failed read ends the wait for all.
    auto recent = [] { return C::recentLevelsFetched.load() || C::recentLevelsFailed.load() || !C::Instance; };
    co_await WaitUntil(recent);
    // The flag is tested again because the wait also ends on failure, and the list may be read
    // only once its fetched flag is set.
    if (C::recentLevelsFetched) recentLevels = Taken(C::recentLevels);
    auto popular = [] { return C::popularLevelsFetched.load() || C::popularLevelsFailed.load() || !C::Instance; };
    co_await WaitUntil(popular);
    if (C::popularLevelsFetched) popularLevels = Taken(C::popularLevels);
    auto mine = [] { return C::myLevelsFetched.load() || C::myLevelsFailed.load() || !C::Instance; };
    co_await WaitUntil(mine);
    if (C::myLevelsFetched) myLevels = Taken(C::myLevels);

    // All or nothing: if two lists arrived and the third failed, the two are dropped as well, and
    // no tab is selected.
    if (!C::recentLevelsFetched || !C::popularLevelsFetched || !C::myLevelsFetched) {
        recentLevels.clear();
        popularLevels.clear();
        myLevels.clear();
        Log::Info("Community levels could not be loaded.");
        ShowLeavingDialog(LOAD_FAILED_TEXT, "Return");
        co_return;
    }
    // The loading dialog is closed before a tab is selected, since selecting an empty one opens a
    // dialog of its own that a later close would take away.
    ClosePanel();
    co_await NextFrame();
    SetRecentLevels();
    co_await NextFrame();
    // Selecting again one frame later raises the change event a second time, with the shared list
    // already in place.
    SetRecentLevels();
}

void CommunityLevels::ShowLeavingDialog(const std::string& question, const std::string& answer) {
    ModalPanelDetails details;
    details.question = question;
    EventButtonDetails leave;
    leave.buttonTitle = answer;
    leave.sound = SFX::Back;
    // The panel keeps the action after this call returns, so it holds a Ref and tests it when the
    // button is pressed instead of relying on a bare pointer.
    Ref<CommunityLevels> self(this);
    leave.action = [self] {
        if (self) self->Back();
    };
    details.button1Details = leave;
    if (auto* panel = ModalPanel::Instance()) panel->NewChoice(details);
}

// --- the tabs ---

void CommunityLevels::SetRecentLevels() { SelectTab("recent", recentLevels, recentButton, recentButtonText); }
void CommunityLevels::SetPopularLevels() { SelectTab("popular", popularLevels, popularButton, popularButtonText); }

void CommunityLevels::SetMyLevels() {
    if (!SelectTab("own", myLevels, mineButton, mineButtonText)) return;
    // Stops the refresh still pending from an earlier press, so quick repeated presses leave one
    // delayed event, not several.
    StopRoutine(ownTabRefresh_);
    ownTabRefresh_ = StartRoutine(RaiseAgainLater());
}

// Raises only the event and does not select the tab again, so a level picked during the delay is
// not set back to 0.
Routine CommunityLevels::RaiseAgainLater() {
    co_await WaitForSeconds(OWN_TAB_REFRESH_TIME);
    LevelChangeEvent();
}

bool CommunityLevels::SelectTab(const char* name, std::vector<LevelInfo>& tab, SpriteRenderer* image, Label* text) {
    // Comes first because the log line below reads tab.front(), which needs at least one level.
    if (CheckIfLevelsAreEmpty(tab)) {
        Log::Info(std::string("Community levels, ") + name + ": none");
        return false;
    }
    Log::Info(std::string("Community levels, ") + name + ": " + std::to_string(tab.size()) + ", first \"" +
              tab.front().title + "\" with " + std::to_string(tab.front().numberOfPlays) + " plays");
    // Index and list both change before the event, so listeners see a matching pair: index 12 kept
    // from a longer tab would lie outside a new tab of 3.
    if (levelNumber) levelNumber->Value = 0;
    // Stores the address, not a copy, so `tab` must be one of the static vectors and not a
    // temporary.
    if (levels) levels->levels = &tab;
    LevelChangeEvent();
    ResetButtonsLook();
    MakeButtonBlack(image, text);
    return true;
}

bool CommunityLevels::CheckIfLevelsAreEmpty(const std::vector<LevelInfo>& tab) {
    if (!tab.empty()) return false;
    ModalPanelDetails details;
    details.question = EMPTY_TAB_TEXT;
    EventButtonDetails editor;
    editor.buttonTitle = OPEN_EDITOR_TITLE;
    editor.action = [] {
        if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::LEVEL_EDITOR_NEW);
    };
    details.button1Details = editor;
    EventButtonDetails second;
    Ref<CommunityLevels> self(this);
    // Compares addresses, not contents, to recognise the recent tab; a copy of it would get the
    // "Cancel" branch.
    if (&tab == &recentLevels) {
        // Nothing published at all: nothing to stay for.
        second.buttonTitle = "Back";
        second.action = [self] {
            if (self) self->Back();
        };
    } else {
        second.buttonTitle = "Cancel";
        second.sound = SFX::Back;
        // Closing the dialog is enough, because SelectTab returned before changing anything and
        // the previous tab is still current.
        second.action = [] { ClosePanel(); };
    }
    details.button2Details = second;
    if (auto* panel = ModalPanel::Instance()) panel->NewChoice(details);
    return true;
}

void CommunityLevels::MakeButtonWhite(SpriteRenderer* image, Label* text) {
    if (image) image->color = Color::White();
    if (text) text->color = Color::Black();
}

void CommunityLevels::MakeButtonBlack(SpriteRenderer* image, Label* text) {
    if (image) image->color = SELECTED_TAB;
    if (text) text->color = Color::White();
}

// Whitens all three, so SelectTab need not know which was dark before it darkens the new one.
void CommunityLevels::ResetButtonsLook() {
    MakeButtonWhite(recentButton, recentButtonText);
    MakeButtonWhite(popularButton, popularButtonText);
    MakeButtonWhite(mineButton, mineButtonText);
}

void CommunityLevels::LevelChangeEvent() {
    if (levelsChanged) levelsChanged->Invoke();
}

void CommunityLevels::Back() {
    if (auto* manager = ScreenManager::Instance()) manager->Back();
}

// --- leaving ---

void CommunityLevels::OnDestroy() {
    // With levels 0 and 1 won and 2 not, the index becomes 2. When every level in range is won,
    // the loop writes nothing and the index keeps its value.
    if (!levelNumber) return;
    const auto& catalogue = World::Levels();
    int count = std::min(int(catalogue.size()), World::MAXIMUM_LEVELS);
    for (int id = 0; id < count; ++id)
        if (!GameDataManagement::IsLevelNormalModeComplete(catalogue[id])) {
            levelNumber->Value = std::clamp(id, 0, World::MAXIMUM_LEVELS - 1);
            return;
        }
}

}  // namespace pb
