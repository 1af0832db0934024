// Links the game hands to the device: the store page, a share link, the community chat. The
// device opens each with what it uses for such links (the browser, the mail program).
#pragma once

#include <string>

namespace pb {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the device took the link.
    virtual bool Open(const std::string& url) = 0;
};

// Opens a link through Platform().links. Only web and mail links go out (http, https,
// mailto): a link comes from the settings or carries a player's level, and neither should be
// able to start a program or open a local file. False when refused or when nothing opened it.
bool OpenLink(const std::string& url);
bool IsOpenableLink(const std::string& url);

// The text with every byte outside the unreserved set written as %XX, for a link's query.
std::string PercentEncode(const std::string& text);

}  // namespace pb
