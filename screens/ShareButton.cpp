/*
 * Builds the link afresh on each press, so it follows the index as it stands then. An index
 * outside the list gives an empty link.
 */
#include "screens/ShareButton.h"

#include "engine/UI.h"
#include "level/LevelInfo.h"
#include "level/LevelLink.h"
#include "level/SharedLevelList.h"
#include "platform/Links.h"

namespace pb {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a value that contains the placeholder is not
    // expanded again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void ShareButton::Start() {
    if (auto* button = GetComponent<Button>()) {
        Ref<ShareButton> self(this);
        button->onClick.push_back([self] {
            if (self) self->Share();
        });
    }
}

std::string ShareButton::LevelShareLink() const {
    if (!levelList || !levelList->levels || !levelNumber) return "";
    int index = levelNumber->Value;
    if (index < 0 || index >= int(levelList->levels->size())) return "";
    const LevelInfo& level = (*levelList->levels)[size_t(index)];
    std::string link = levelLink;
    // The values go in encoded, so nothing in a player's title can change the link's shape.
    ReplaceAll(link, "{title}", PercentEncode(level.title));
    // Encoding also turns braces into "%7B" and "%7D", so a title reading "{link}" is not filled
    // in here.
    ReplaceAll(link, "{link}", PercentEncode(ShareableLevelLink(levelServer, level.checksum)));
    ReplaceAll(link, "{level}", PercentEncode(level.ToString()));
    return link;
}

void ShareButton::Share() {
    if (levelList) {
        // With a list set, an empty link opens nothing; it does not fall back to the game's own
        // link.
        if (std::string link = LevelShareLink(); !link.empty()) OpenLink(link);
        return;
    }
    OpenLink(androidUrl);
}

}  // namespace pb
