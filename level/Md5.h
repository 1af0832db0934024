// The level identity digest and the small random texts the library uses for titles and ids.
#pragma once

#include <string>

namespace pb {

class Md5 {
public:
    // MD5 of the text's bytes as 32 lowercase hexadecimal digits.
    static std::string Md5Sum(const std::string& strToEncrypt);
    // size characters from A-Z, a-z, 1-9 and 0; lowercased when asked.
    static std::string RandomString(int size, bool lowerCase);
    // The digest of a fresh 25-character random text: a throwaway unique-looking id.
    static std::string RandomMd5String();
};

}  // namespace pb
