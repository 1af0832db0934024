#include "community/CommunityLevels.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/Web.h"

namespace pb {

std::string CommunityLevels::GetHtmlFromUri(const std::string& resource) {
    WebClient* web = Platform().web;
    if (!web) return "";
    return ProbeText(web->GetBlocking(resource, PROBE_TIMEOUT_SECONDS));
}

std::string CommunityLevels::ProbeText(const WebResult& result) {
    if (!result.error.empty() || result.status < 200 || result.status > 298) return "";
    std::string buffer(PROBE_CHARACTERS, '\0');
    buffer.replace(0, std::min(result.body.size(), buffer.size()), result.body, 0, PROBE_CHARACTERS);
    return buffer;
}

bool CommunityLevels::ProbeSaysOnline(const std::string& text) {
    if (text.empty()) return false;
    WebClient* web = Platform().web;
    if (web && web->Reachability() == NetworkReachability::NotReachable) return false;
    Settings* settings = Platform().settings;
    std::string marker = settings ? settings->Get("probe_marker") : "";
    return !marker.empty() && text.find(marker) != std::string::npos;
}

}  // namespace pb
