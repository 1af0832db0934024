// Anonymous accounts: a public user identifier and a secret bearer token. The server keeps only
// the token's SHA-256, so a copy of the database does not let anyone write as a player.
#pragma once

#include <string>

namespace pb::server {

// 28 letters and digits from the system's cryptographic random source.
std::string NewUserId();
// 32 random bytes as 64 lowercase hexadecimal digits.
std::string NewAccessToken();
// SHA-256 of the token, lowercase hexadecimal.
std::string AccessTokenHash(const std::string& token);

}  // namespace pb::server
