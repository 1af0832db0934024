// The text checks every request passes before anything reads it: the store keeps UTF-8 text,
// and a byte sequence it cannot keep (or a NUL, which PostgreSQL refuses) is the client's fault,
// answered 400, not a store failure.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pb::server {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) and no NUL.
bool IsCleanText(std::string_view text);

// %XX escapes decoded (and '+' as a space where `plusIsSpace`); none on a malformed escape.
std::optional<std::string> PercentDecoded(std::string_view text, bool plusIsSpace);

struct RequestTarget {
    std::string path;                           // decoded
    std::map<std::string, std::string> params;  // decoded; of a repeated name the last counts
};
// "/v1/db/levels?orderBy=%22x%22" split and decoded; none when an escape is malformed.
std::optional<RequestTarget> DecodeTarget(std::string_view target);

}  // namespace pb::server
