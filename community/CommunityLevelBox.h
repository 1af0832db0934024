// What a community level is, in words: its title, who made it and how often it was played. On a
// tile of the strip it shows entry `levelIndex` of the shared list; with `levelNumber` set it
// follows the selected level instead. It follows the list every frame, as the other selected-
// level widgets do, and leaves its labels as they are while there is no such entry.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class Label;
struct SharedLevelIndex;
struct SharedLevelList;

class CommunityLevelBox : public Component<CommunityLevelBox> {
public:
    // The play-count icon's code point (U+F04B), drawn from the icon set.
    static constexpr const char* PLAYS_ICON = "\xef\x81\x8b";

    // --- set with the screen ---
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    int levelIndex = 0;
    Label* title = nullptr;
    Label* owner = nullptr;
    Label* plays = nullptr;
    Label* summary = nullptr;  // the maker and the plays on one line
    size_t titleLength = 0;  // the longest title shown whole, in characters; 0 for no limit

    void Update() override;

    // "by Ann"; the text for a level with no owner name is empty.
    static std::string OwnerText(const std::string& ownerName);
    // "1 play", "12 plays".
    static std::string PlaysText(int numberOfPlays);
};

}  // namespace pb
