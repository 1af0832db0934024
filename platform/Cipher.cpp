/*
 * Turns text into Base64 over AES and back, fetching the key from the settings and checking it on
 * each call, and stopping before any crypto when it is not usable.
 */
#include "platform/Cipher.h"

#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace pb {

namespace {

// A build without a usable key keeps nothing enciphered rather than inventing a key; it says
// so once.
std::string CipherKey() {
    std::string key = Platform().settings ? Platform().settings->Get("cipher_key") : std::string();
    // AES-256 takes 32 bytes, and the digits are used as they are, one byte each.
    bool usable = key.size() == 32;
    for (char c : key) usable = usable && c >= '0' && c <= '9';
    if (usable) return key;
    static bool told = false;
    if (!told) Log::Error("The build setting cipher_key is missing or is not 32 decimal digits; saved data is off.");
    told = true;
    return {};
}

}  // namespace

std::string Cipher::Encrypt(const std::string& toEncrypt) {
    std::string key = CipherKey();
    // Empty output can only mean no key: padding turns even empty text into one 16-byte block, 24
    // Base64 characters.
    if (key.empty()) return {};
    return crypto::Base64Encode(crypto::AesEcbEncrypt(key, toEncrypt));
}

std::optional<std::string> Cipher::Decrypt(const std::string& toDecrypt) {
    std::string key = CipherKey();
    if (key.empty()) return std::nullopt;
    auto bytes = crypto::Base64Decode(toDecrypt);
    if (!bytes) return std::nullopt;
    return crypto::AesEcbDecrypt(key, *bytes);
}

}  // namespace pb
