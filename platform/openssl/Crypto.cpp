/*
 * Hashes, encrypts and encodes byte strings through OpenSSL's EVP calls. Both AES directions go
 * through one routine that checks the key and sizes the output. Decrypting and decoding report bad
 * input as nullopt, while encrypting reports failure as an empty string.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace pb::crypto {

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x4f gives "4f".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

namespace {
using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key must be exactly 32 bytes, as AES-256 takes. ECB uses no IV, hence the null. OpenSSL's
// default padding stays on, so 5 bytes encrypt to 16 and 16 bytes to 32.
std::optional<std::string> Run(bool encrypt, const std::string& key, const std::string& in) {
    if (key.size() != 32) return std::nullopt;
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string out(in.size() + 32, '\0');
    int written = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) != 1)
        return std::nullopt;
    // Encrypting writes the padded last block here; decrypting checks and strips the padding, so a
    // wrong key usually shows up as a failure at this step.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) return std::nullopt;
    out.resize(size_t(written + tail));
    return out;
}
}  // namespace

// Padding makes a real result at least 16 bytes long, so an empty string can only mean failure.
std::string AesEcbEncrypt(const std::string& key, const std::string& plain) {
    return Run(true, key, plain).value_or(std::string());
}

std::optional<std::string> AesEcbDecrypt(const std::string& key, const std::string& cipher) {
    // Empty input passes this test but fails in Run's final step, which expects a padded block.
    if (cipher.size() % 16 != 0) return std::nullopt;
    return Run(false, key, cipher);
}

std::string Base64Encode(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus the terminator OpenSSL writes: 4
    // bytes need 8 characters and a ninth place.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    // Padding is accepted in the last two places only, so "a=bc" is refused.
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  (c == '=' && i + 2 >= clean.size());
        if (!ok) return std::nullopt;
    }
    std::string out(clean.size() / 4 * 3 + 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(clean.data()), int(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes; take them off.
    size_t pad = 0;
    // "TQ==" decodes to 3 bytes; two are padding, which leaves the single byte "M".
    if (!clean.empty() && clean.back() == '=') ++pad;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

}  // namespace pb::crypto
