/*
 * Draws identifiers and tokens from OpenSSL's random generator and digests tokens with SHA-256. A
 * failed OpenSSL call throws, so the caller never receives a value built on missing bytes.
 */
#include "server/AccessTokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace pb::server {
namespace {

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
        throw std::runtime_error("no cryptographic random bytes available");
    return bytes;
}

std::string Hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: byte 31 becomes "1f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

}  // namespace

std::string NewUserId() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // On average 31 of 32 bytes pass the test below, so one batch is usually enough; a short one
    // is topped up by the next.
    while (id.size() < 28) {
        for (unsigned char byte : RandomBytes(32)) {
            // 62 * 4 = 248: bytes above that are dropped so every character is equally likely.
            if (byte < 248 && id.size() < 28) id.push_back(alphabet[byte % 62]);
        }
    }
    return id;
}

std::string NewAccessToken() {
    std::string bytes = RandomBytes(32);
    return Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Hashes the token's text as given, not the raw bytes its digits stand for. No salt is added, so
// equal tokens give equal hashes.
std::string AccessTokenHash(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, length);
}

}  // namespace pb::server
