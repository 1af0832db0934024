/*
 * Converts a message's argument to the type a handler asks for, testing the stored type case by
 * case. An argument that was left out reads as 0, false or an empty string.
 */
#include "engine/Messages.h"

#include <cstdlib>

namespace pb {

int MessageArg::AsInt() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&value)) return int(*f);
    if (auto* b = std::get_if<bool>(&value)) return *b;
    // Reads a leading number and ignores the rest, so "12px" gives 12 and text without one gives
    // 0.
    if (auto* s = std::get_if<std::string>(&value)) return std::atoi(s->c_str());
    return 0;
}

float MessageArg::AsFloat() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return float(*i);
    if (auto* s = std::get_if<std::string>(&value)) return float(std::atof(s->c_str()));
    return 0;
}

bool MessageArg::AsBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return AsInt() != 0;
}

std::string MessageArg::AsString() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return "";
}

}  // namespace pb
