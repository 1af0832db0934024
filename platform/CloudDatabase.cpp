/*
 * Holds read values as parsed JSON and turns references and queries into calls on a database
 * backend. A reference or query is only a path and a shape: each chained call returns a changed
 * copy, and nothing reaches the backend until GetValueAsync, SetRawJsonValueAsync or
 * RunTransaction hands it on with its completion. Snapshots share their parsed value read-only,
 * and a null node stands for a place with nothing there, which every snapshot method accepts.
 */
#include "platform/CloudDatabase.h"

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace pb {

using nlohmann::ordered_json;

// The parsed value; ordered, so the children of a query keep the order the server gave them.
struct DataSnapshot::Node {
    ordered_json value;
};

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed: return "RanToCompletion";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Cancelled: return "Canceled";
    }
    return "Faulted";
}

DataSnapshot::DataSnapshot() = default;

DataSnapshot::DataSnapshot(std::string key, std::shared_ptr<const Node> node)
    : key_(std::move(key)), node_(std::move(node)) {}

DataSnapshot::DataSnapshot(std::string key, const std::string& json) : key_(std::move(key)) {
    if (json.empty()) return;
    auto node = std::make_shared<Node>();
    // With exceptions off, malformed text yields a discarded value, so bad JSON and null both
    // leave the snapshot empty instead of throwing.
    node->value = ordered_json::parse(json, nullptr, false);
    if (node->value.is_discarded() || node->value.is_null()) return;
    node_ = std::move(node);
}

DataSnapshot DataSnapshot::OfChildren(std::string key, const std::vector<std::pair<std::string, std::string>>& children) {
    auto node = std::make_shared<Node>();
    node->value = ordered_json::object();
    for (const auto& [childKey, json] : children) {
        auto value = ordered_json::parse(json, nullptr, false);
        // Assigning by key means a repeated child keeps its first position but takes the last
        // value; null or malformed children are dropped.
        if (!value.is_discarded() && !value.is_null()) node->value[childKey] = std::move(value);
    }
    // With no child left, the answer counts as nothing there rather than as an empty object.
    if (node->value.empty()) return DataSnapshot(std::move(key), std::shared_ptr<const Node>());
    return DataSnapshot(std::move(key), std::move(node));
}

bool DataSnapshot::Exists() const { return node_ != nullptr; }

std::string DataSnapshot::GetRawJsonValue() const { return node_ ? node_->value.dump() : "null"; }

std::string DataSnapshot::ValueText() const {
    if (!node_) return "";
    const auto& v = node_->value;
    // A string comes back bare, abc rather than "abc"; dump() would add the quotes and escapes.
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

std::string DataSnapshot::ValueTypeName() const {
    if (!node_) return "null";
    const auto& v = node_->value;
    if (v.is_string()) return "string";
    // Tested before is_number(), which is true for integers too: 7 is "integer", 7.5 is "number".
    if (v.is_number_integer()) return "integer";
    if (v.is_number()) return "number";
    if (v.is_boolean()) return "boolean";
    if (v.is_object()) return "object";
    if (v.is_array()) return "array";
    return "null";
}

size_t DataSnapshot::ChildrenCount() const {
    return node_ && (node_->value.is_object() || node_->value.is_array()) ? node_->value.size() : 0;
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!node_) return children;
    const auto& v = node_->value;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Each child gets its own copy of its value, so it stays valid after the parent is
            // gone.
            auto child = std::make_shared<Node>();
            child->value = it.value();
            children.push_back(DataSnapshot(it.key(), std::move(child)));
        }
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            auto child = std::make_shared<Node>();
            child->value = v[i];
            children.push_back(DataSnapshot(std::to_string(i), std::move(child)));
        }
    }
    return children;
}

bool DataSnapshot::HasChild(const std::string& name) const { return Child(name).Exists(); }

DataSnapshot DataSnapshot::Child(const std::string& name) const {
    // Only an object is searched, and the name is one key, not a path; array elements come from
    // Children(), keyed "0", "1" and so on.
    if (!node_ || !node_->value.is_object()) return DataSnapshot(name, std::shared_ptr<const Node>());
    auto it = node_->value.find(name);
    if (it == node_->value.end() || it->is_null()) return DataSnapshot(name, std::shared_ptr<const Node>());
    auto child = std::make_shared<Node>();
    child->value = *it;
    return DataSnapshot(name, std::move(child));
}

Query Query::OrderByChild(const std::string& member) const {
    QueryShape shape = shape_;
    shape.orderByChild = member;
    return Query(database_, path_, shape);
}

Query Query::LimitToLast(int count) const {
    QueryShape shape = shape_;
    shape.limitToLast = count;
    return Query(database_, path_, shape);
}

Query Query::EqualTo(const std::string& text) const {
    QueryShape shape = shape_;
    // Serialising keeps the types apart: the text 5 becomes "5" with its quotes, while the number
    // overload writes a plain 5.
    shape.equalToJson = ordered_json(text).dump();
    return Query(database_, path_, shape);
}

Query Query::EqualTo(long long number) const {
    QueryShape shape = shape_;
    shape.equalToJson = std::to_string(number);
    return Query(database_, path_, shape);
}

void Query::GetValueAsync(ReadCompletion done) const { database_->Read(path_, shape_, std::move(done)); }

DatabaseReference DatabaseReference::Child(const std::string& path) const {
    // At the root no slash is added, so the path is levels and not /levels.
    if (path_.empty()) return DatabaseReference(database_, path);
    return DatabaseReference(database_, path_ + "/" + path);
}

std::string DatabaseReference::Key() const {
    auto slash = path_.rfind('/');
    // levels/abc gives abc; a path without a slash is its own key.
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void DatabaseReference::SetRawJsonValueAsync(std::string json, WriteCompletion done) const {
    database_->Write(path_, std::move(json), std::move(done));
}

void DatabaseReference::RunTransaction(TransactionHandler handler, TransactionCompletion done) const {
    database_->Transact(path_, std::move(handler), std::move(done));
}

CloudDatabase* CloudDatabase::DefaultInstance() { return Platform().cloud; }

}  // namespace pb
