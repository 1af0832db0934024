// The game's one cipher: AES with a 256-bit key in ECB mode with PKCS#7 padding, written as
// Base64. It enciphers the saved game data (names and values), the local catalogue file
// "Levels.xml" and the shipped catalogue resource "Levels". The key is the build setting
// "cipher_key", 32 ASCII decimal digits, the same for every install; without a usable key
// nothing is enciphered (one error line says so, and never shows the key).
#pragma once

#include <optional>
#include <string>

namespace pb {

class Cipher {
public:
    Cipher() = delete;

    // Empty when there is no usable key.
    static std::string Encrypt(const std::string& toEncrypt);
    // Nothing when there is no usable key, or the text is not Base64, not whole blocks, or
    // badly padded.
    static std::optional<std::string> Decrypt(const std::string& toDecrypt);
};

}  // namespace pb
