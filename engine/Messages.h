// Operations invoked by name on a screen object ("SetText", "ChangeLook", ...). Each behaviour
// class that answers such names lists them in a small table; GameObject::SendMessage looks the
// name up in the tables of the object's behaviours.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pb {

class Behaviour;

struct MessageArg {
    std::variant<std::monostate, bool, int, float, std::string> value;
    MessageArg() = default;
    MessageArg(bool v) : value(v) {}
    MessageArg(int v) : value(v) {}
    MessageArg(float v) : value(v) {}
    MessageArg(std::string v) : value(std::move(v)) {}
    MessageArg(const char* v) : value(std::string(v)) {}

    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
};

using MessageHandler = void (*)(Behaviour&, const MessageArg&);

struct MessageTable {
    std::vector<std::pair<std::string_view, MessageHandler>> entries;
    MessageHandler Find(std::string_view name) const {
        for (auto& [n, h] : entries)
            if (n == name) return h;
        return nullptr;
    }
};

}  // namespace pb
