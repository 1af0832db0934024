#include "community/CommunityLevels.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/Web.h"

namespace pb {

std::string CommunityLevels::GetHtmlFromUri(const std::string& resource) {
    WebClient* web = Platform().web;
    if (!web) return "";
    WebResult result = web->GetBlocking(resource, PROBE_TIMEOUT_SECONDS);
    if (!result.error.empty() || result.status < 200 || result.status > 298) return "";
    std::string buffer(PROBE_CHARACTERS, '\0');
    buffer.replace(0, std::min(result.body.size(), buffer.size()), result.body, 0, PROBE_CHARACTERS);
    return buffer;
}

}  // namespace pb
