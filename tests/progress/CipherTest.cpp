// The game's cipher against values made outside the project.
#include <gtest/gtest.h>

#include "platform/Cipher.h"
#include "tests/progress/SavedDataFixture.h"

namespace pb {
namespace {

using CipherTest = test::SavedDataTest;

// Expected texts made with the openssl command line, key "12345678901234567890123456789012":
//   printf '%s' 'Stars' | openssl enc -aes-256-ecb -base64 -A
//       -K 3132333435363738393031323334353637383930313233343536373839303132
// (the -K value is the key's ASCII bytes in hexadecimal).
TEST_F(CipherTest, KnownAnswers) {
    struct Case {
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"Stars", "kX25I1bVzSvGnNhy+G4MrQ=="},
        {"50", "g25PPByET8ike5SIbpwzIw=="},
        {"", "QZirQIFIfCE6HIK8QErXyA=="},  // padding alone is a whole block
        {"A sixteen byte!!", "OSYDQDrVCpQW6u3/b3tbIkGYq0CBSHwhOhyCvEBK18g="},
        {"Ünïcödé 星", "IztzYY+w+Qrb5SlE01WWuQ=="},  // UTF-8 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cipher::Encrypt(c.plain), c.cipher) << c.plain;
        EXPECT_EQ(Cipher::Decrypt(c.cipher), std::string(c.plain)) << c.plain;
    }
}

TEST_F(CipherTest, TextThatIsNotCipherTextDoesNotDecipher) {
    for (const char* bad : {"not base64!", "kX25I1bVzSvGnNhy", "AAAAAAAAAAAAAAAAAAAAAA==",
                            "kX25I1bVzSvGnNhy+G4MrQ==kX25"})
        EXPECT_EQ(Cipher::Decrypt(bad), std::nullopt) << bad;
}

TEST_F(CipherTest, ThereIsNoKeyWithoutTheSetting) {
    platform.settings.Set("cipher_key", "1234");
    EXPECT_EQ(Cipher::Encrypt("Stars"), "");
    EXPECT_EQ(Cipher::Decrypt("kX25I1bVzSvGnNhy+G4MrQ=="), std::nullopt);
    // With no key nothing is saved, and readers keep their defaults.
    GameDataManagement::SaveStars(7);
    EXPECT_EQ(GameDataManagement::LoadStars(), 50);
    for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find("1234"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace pb
