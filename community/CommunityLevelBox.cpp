#include "community/CommunityLevelBox.h"

#include "engine/Graphics.h"
#include "level/LevelInfo.h"
#include "level/SharedLevelList.h"

namespace pb {

namespace {

void Show(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string CommunityLevelBox::OwnerText(const std::string& ownerName) {
    return ownerName.empty() ? "" : "by " + ownerName;
}

std::string CommunityLevelBox::PlaysText(int numberOfPlays) {
    return std::to_string(numberOfPlays) + (numberOfPlays == 1 ? " play" : " plays");
}

std::string CommunityLevelBox::Shortened(const std::string& text, int length) {
    if (length <= 0) return text;
    // Characters start at every byte that is not a UTF-8 continuation byte.
    int characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (characters == length - 1) {
            size_t rest = at + 1;
            while (rest < text.size() && (static_cast<unsigned char>(text[rest]) & 0xC0) == 0x80) ++rest;
            if (rest >= text.size()) return text;  // this is the last character: it fits
            return text.substr(0, at) + "\xe2\x80\xa6";  // U+2026
        }
        ++characters;
    }
    return text;
}

void CommunityLevelBox::Update() {
    if (!levelList || !levelList->levels) return;
    int index = levelNumber ? levelNumber->Value : levelIndex;
    if (index < 0 || index >= int(levelList->levels->size())) return;
    const LevelInfo& level = (*levelList->levels)[index];
    Show(title, Shortened(level.title, titleLength));
    Show(owner, OwnerText(level.ownerName));
    std::string played = std::string(PLAYS_ICON) + " " + PlaysText(level.numberOfPlays);
    Show(plays, played);
    std::string by = OwnerText(level.ownerName);
    Show(summary, by.empty() ? played : by + "   \xc2\xb7   " + played);  // U+00B7 between
}

}  // namespace pb
