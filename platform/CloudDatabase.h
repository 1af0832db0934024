// The cloud database: one JSON tree on the community server, reached by path. A reference
// names a place in the tree; a query orders the children of a place and keeps some of them;
// reads, writes and transactions complete later, and their completions may run on a worker
// thread: there they only fill lists and set flags that the main loop then reads.
//
//     auto levels = CloudDatabase::DefaultInstance()->GetReference("levels");
//     levels.OrderByChild("numberOfPlays").LimitToLast(50).GetValueAsync([](const ReadResult& r) { ... });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class CloudDatabase;

// How an operation ended.
enum class TaskStatus { Completed, Faulted, Cancelled };
const char* TaskStatusName(TaskStatus status);  // "RanToCompletion", "Faulted", "Canceled"

// A value read from the tree, with its key and, for a query, its children in query order.
class DataSnapshot {
public:
    DataSnapshot();  // nothing there
    // `json` is the value's JSON text; an empty text or "null" means nothing is there.
    DataSnapshot(std::string key, const std::string& json);
    // A query's answer: the children in the order given.
    static DataSnapshot OfChildren(std::string key, const std::vector<std::pair<std::string, std::string>>& children);

    bool Exists() const;
    const std::string& Key() const { return key_; }
    // The value as JSON text ("null" when nothing is there).
    std::string GetRawJsonValue() const;
    // The value as plain text: a string's characters, a number's digits, "true" or "false",
    // the JSON text of an object or array, empty when nothing is there.
    std::string ValueText() const;
    // "string", "integer", "number", "boolean", "object", "array" or "null".
    std::string ValueTypeName() const;

    size_t ChildrenCount() const;
    std::vector<DataSnapshot> Children() const;
    bool HasChild(const std::string& name) const;
    // The child by name; an empty snapshot when there is none.
    DataSnapshot Child(const std::string& name) const;

private:
    struct Node;
    DataSnapshot(std::string key, std::shared_ptr<const Node> node);
    std::string key_;
    std::shared_ptr<const Node> node_;
};

struct ReadResult {
    TaskStatus status = TaskStatus::Faulted;
    std::string error;    // what went wrong, when not completed
    long httpStatus = 0;  // the server's status when it refused; 0 when none answered
    DataSnapshot snapshot;
    bool IsFaulted() const { return status == TaskStatus::Faulted; }
};

struct WriteResult {
    TaskStatus status = TaskStatus::Faulted;
    std::string error;
    long httpStatus = 0;  // the server's status when it refused; 0 when none answered
    bool absent = false;  // refused because nothing is there to change (a count of a missing level)
    std::string stored;   // the JSON value now stored, when the store says (the count an increment reached)
};

// The value a transaction handler sees and changes.
class MutableData {
public:
    explicit MutableData(DataSnapshot current) : current_(std::move(current)) {}
    const DataSnapshot& Current() const { return current_; }
    // What the handler sets, as JSON text; nothing until it sets a value.
    void SetRawJsonValue(std::string json) { next_ = std::move(json); }
    void SetValue(long long value) { next_ = std::to_string(value); }
    const std::optional<std::string>& NewValue() const { return next_; }

private:
    DataSnapshot current_;
    std::optional<std::string> next_;
};

enum class TransactionResult { Success, Abort };
// May run more than once for one transaction (each time someone else changed the value first),
// so it computes the new value from the value it is given and nothing else.
using TransactionHandler = std::function<TransactionResult(MutableData&)>;

struct TransactionOutcome {
    TaskStatus status = TaskStatus::Faulted;
    std::string error;
    bool committed = false;
    DataSnapshot snapshot;  // the value stored at the end
};

using ReadCompletion = std::function<void(const ReadResult&)>;
using WriteCompletion = std::function<void(const WriteResult&)>;
using TransactionCompletion = std::function<void(const TransactionOutcome&)>;

// What a query asks for, besides its path.
struct QueryShape {
    std::string orderByChild;                // empty: no order
    std::optional<int> limitToLast;          // keep the last n of the order
    std::optional<std::string> equalToJson;  // keep children whose member equals this JSON value
};

class Query {
public:
    Query(CloudDatabase* database, std::string path, QueryShape shape = {})
        : database_(database), path_(std::move(path)), shape_(std::move(shape)) {}

    Query OrderByChild(const std::string& member) const;
    Query LimitToLast(int count) const;
    Query EqualTo(const std::string& text) const;
    Query EqualTo(long long number) const;
    // Reads the value once; the completion gets the children in query order.
    void GetValueAsync(ReadCompletion done) const;

    const std::string& Path() const { return path_; }
    const QueryShape& Shape() const { return shape_; }

protected:
    CloudDatabase* database_;
    std::string path_;
    QueryShape shape_;
};

class DatabaseReference : public Query {
public:
    DatabaseReference(CloudDatabase* database, std::string path) : Query(database, std::move(path)) {}

    // A place below this one; `path` may hold several parts separated by '/'.
    DatabaseReference Child(const std::string& path) const;
    // The last part of the path; empty at the root.
    std::string Key() const;
    // Replaces what is there with the JSON text. The value ServerTimestamp() inside it becomes
    // the server's time in milliseconds.
    void SetRawJsonValueAsync(std::string json, WriteCompletion done = {}) const;
    void RunTransaction(TransactionHandler handler, TransactionCompletion done = {}) const;
};

// The placeholder the server replaces by its time in milliseconds since 1970.
inline const char* ServerTimestamp() { return R"({".sv":"timestamp"})"; }
// Written to a count, raises it by one in the store itself: however many players write it at
// once, each is counted and none has to read, compare and try again.
inline const char* ServerIncrement() { return R"({".sv":{"increment":1}})"; }

class CloudDatabase {
public:
    virtual ~CloudDatabase() = default;

    // The instance the platform provides (Platform().cloud); null when there is none.
    static CloudDatabase* DefaultInstance();

    DatabaseReference RootReference() { return DatabaseReference(this, ""); }
    DatabaseReference GetReference(const std::string& path) { return DatabaseReference(this, path); }

    // What a backend does. Completions may run on any thread, and always run exactly once.
    virtual void Read(const std::string& path, const QueryShape& query, ReadCompletion done) = 0;
    virtual void Write(const std::string& path, std::string json, WriteCompletion done) = 0;
    virtual void Transact(const std::string& path, TransactionHandler handler, TransactionCompletion done) = 0;
};

}  // namespace pb
