// The community screen's controller. For now it holds the connectivity probe that the screen
// and the publish flow run before they use the network; the screen itself joins it later.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "platform/Web.h"

namespace pb {

class CommunityLevels : public Component<CommunityLevels> {
public:
    // A plain GET of `resource`, blocking the caller until the page answers. For a status from
    // 200 to 298, the first read of up to 80 characters of the page, as all 80 characters of
    // the buffer (what the read did not fill stays NUL); empty text for anything else.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The same reading of an answer the caller waited for without blocking (the editor's
    // publish, which keeps its screen alive meanwhile).
    static std::string ProbeText(const WebResult& result);
    // Whether a probe's text says the network is usable: an answer, the network not reported
    // unreachable, and the marker (setting "probe_marker") on the page.
    static bool ProbeSaysOnline(const std::string& text);

    static constexpr int PROBE_CHARACTERS = 80;
    static constexpr double PROBE_TIMEOUT_SECONDS = 10;
};

}  // namespace pb
