#include "level/Md5.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <random>

#include "platform/Crypto.h"

namespace pb {

std::string Md5::Md5Sum(const std::string& strToEncrypt) { return crypto::Md5Hex(strToEncrypt); }

std::string Md5::RandomString(int size, bool lowerCase) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    constexpr int ALPHABET_SIZE = sizeof(ALPHABET) - 1;
    // A fresh generator seeded from the clock on every call. The call counter goes into the
    // seed too: two calls within one clock tick would otherwise draw the same text.
    static std::atomic<uint64_t> calls{0};
    uint64_t ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32),
                       static_cast<uint32_t>(calls.fetch_add(1))};
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string text;
    for (int i = 0; i < size; ++i) {
        int index = static_cast<int>(unit(generator) * ALPHABET_SIZE);
        if (index >= ALPHABET_SIZE) index = ALPHABET_SIZE - 1;  // guards the rare rounding to 1.0
        char c = ALPHABET[index];
        text += lowerCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return text;
}

std::string Md5::RandomMd5String() { return Md5Sum(RandomString(25, false)); }

}  // namespace pb
