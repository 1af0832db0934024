// The community screen's controller. When the screen opens it checks the connection, asks the
// cloud controller for fresh lists under a loading dialog, and then shows the recent, popular or
// own tab by pointing the shared level list at it: the strip, the preview, the labels and play
// all follow that list. An empty tab, no connection and a failed fetch each get a dialog. When
// the screen goes, the shared index moves to the first built-in level not yet won, so "Levels"
// opens on it.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"
#include "platform/Types.h"
#include "platform/Web.h"

namespace pb {

class GameEvent;
class Label;
class SpriteRenderer;
struct SharedLevelIndex;
struct SharedLevelList;

class CommunityLevels : public Component<CommunityLevels> {
public:
    // The three tabs, taken from the cloud controller once its lists have arrived. They outlive
    // the screen: the play screen plays the level from the tab the player chose.
    static std::vector<LevelInfo> recentLevels;
    static std::vector<LevelInfo> popularLevels;
    static std::vector<LevelInfo> myLevels;

    // --- set with the screen ---
    SharedLevelList* levels = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    GameEvent* levelsChanged = nullptr;
    SpriteRenderer* recentButton = nullptr;
    SpriteRenderer* popularButton = nullptr;
    SpriteRenderer* mineButton = nullptr;
    Label* recentButtonText = nullptr;
    Label* popularButtonText = nullptr;
    Label* mineButtonText = nullptr;

    void Start() override;
    void OnDestroy() override;

    // The three tab buttons.
    void SetRecentLevels();
    void SetPopularLevels();
    void SetMyLevels();
    // True, after showing the empty-tab dialog, when `levels` is empty.
    bool CheckIfLevelsAreEmpty(const std::vector<LevelInfo>& levels);
    static void MakeButtonWhite(SpriteRenderer* image, Label* text);
    static void MakeButtonBlack(SpriteRenderer* image, Label* text);
    void ResetButtonsLook();
    void LevelChangeEvent();
    // The screen manager's back step: from here, to "Levels".
    void Back();

    // A plain GET of `resource`, blocking the caller until the page answers. For a status from
    // 200 to 298, the first read of up to 80 characters of the page, as all 80 characters of
    // the buffer (what the read did not fill stays NUL); empty text for anything else.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The same reading of an answer the caller waited for without blocking.
    static std::string ProbeText(const WebResult& result);

    // Whether the network may carry a request to `url`: not reported unreachable, or `url` on
    // this machine (the game's own server on loopback needs no network beyond it).
    static bool NetworkUpFor(const std::string& url);
    // What the probe of `url` that answered `text` says: no answer (or no network) is None; a
    // page without the marker (setting "probe_marker") is some other network's page (a hotel's
    // sign-in page, say), WrongPage; Usable otherwise.
    enum class Connection { None, Usable, WrongPage };
    static Connection ReadProbe(const std::string& url, const std::string& text);
    // Probes the page of setting "probe_url" without holding up frames, for a routine to wait
    // on: a poor network can take seconds to answer, and the screen stays alive meanwhile.
    // Sets `connection`.
    static Routine ProbeConnection(Connection& connection);

    static constexpr int PROBE_CHARACTERS = 80;
    static constexpr double PROBE_TIMEOUT_SECONDS = 10;
    static constexpr float LISTS_FIRST_WAIT = 0.5f;    // before the lists are first looked at
    static constexpr float OWN_TAB_REFRESH_TIME = 0.1f;  // the own tab's second change event

    // The selected tab's background: black with the night blue of the screen in it.
    static constexpr Color SELECTED_TAB = Color::Hex(0x0c1430);

    static constexpr const char* NO_CONNECTION_TEXT = "This area requires internet connection.\nGoing back";
    static constexpr const char* LOADING_TEXT = "Loading levels";
    static constexpr const char* LOAD_FAILED_TEXT = "The levels could not be loaded.\nPlease try again later.";
    static constexpr const char* EMPTY_TAB_TEXT = "No levels were found. Try creating one!";
    static constexpr const char* OPEN_EDITOR_TITLE = "Open Level Editor";

private:
    Routine Open();
    Routine WaitForLists();
    Routine RaiseAgainLater();
    // False when the tab is empty (the empty-tab dialog shows and nothing else changes). Each
    // choice is logged with the tab's name and its first level.
    bool SelectTab(const char* name, std::vector<LevelInfo>& tab, SpriteRenderer* image, Label* text);
    // A dialog with one answer that leaves the screen.
    void ShowLeavingDialog(const std::string& question, const std::string& answer);

    RoutineHandle ownTabRefresh_;
};

}  // namespace pb
