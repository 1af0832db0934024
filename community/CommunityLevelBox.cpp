/*
 * Each frame, Update copies the chosen entry's title, maker and play count into whichever labels
 * are set, and Show writes a label only when its text differs.
 */
#include "community/CommunityLevelBox.h"

#include "engine/Graphics.h"
#include "level/LevelInfo.h"
#include "level/SharedLevelList.h"
#include "platform/Utf8.h"

namespace pb {

namespace {

void Show(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string CommunityLevelBox::OwnerText(const std::string& ownerName) {
    return ownerName.empty() ? "" : "by " + ownerName;
}

// Only exactly 1 takes the singular, so a level nobody has played reads "0 plays".
std::string CommunityLevelBox::PlaysText(int numberOfPlays) {
    return std::to_string(numberOfPlays) + (numberOfPlays == 1 ? " play" : " plays");
}

void CommunityLevelBox::Update() {
    if (!levelList || !levelList->levels) return;
    int index = levelNumber ? levelNumber->Value : levelIndex;
    // A list of 3 levels leaves tile 3 and beyond without an entry.
    if (index < 0 || index >= int(levelList->levels->size())) return;
    const LevelInfo& level = (*levelList->levels)[index];
    Show(title, Utf8Shortened(level.title, titleLength));
    Show(owner, OwnerText(level.ownerName));
    std::string played = std::string(PLAYS_ICON) + " " + PlaysText(level.numberOfPlays);
    Show(plays, played);
    std::string by = OwnerText(level.ownerName);
    // Without a maker the separator is dropped too.
    Show(summary, by.empty() ? played : by + "   \xc2\xb7   " + played);  // U+00B7 between
}

}  // namespace pb
