// Digest, cipher and text encoding used by the level identity and the enciphered saved data.
#pragma once

#include <optional>
#include <string>

namespace pb::crypto {

// The MD5 digest of the bytes, as 32 lowercase hexadecimal digits.
std::string Md5Hex(const std::string& bytes);

// AES with a 256-bit key (32 bytes), ECB mode, PKCS#7 padding.
std::string AesEcbEncrypt(const std::string& key, const std::string& plain);
// Nothing when the key is not 32 bytes, the length is not whole blocks, or the padding is bad.
std::optional<std::string> AesEcbDecrypt(const std::string& key, const std::string& cipher);

std::string Base64Encode(const std::string& bytes);
// Nothing when the text is not valid Base64.
std::optional<std::string> Base64Decode(const std::string& text);

}  // namespace pb::crypto
