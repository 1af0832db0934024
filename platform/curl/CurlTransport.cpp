/*
 * Sends HTTP requests through libcurl, either blocking on a Connection or queued to the one thread
 * of a WorkerTransport. Perform sets up a curl handle, and the callbacks above it fill the Answer
 * while curl runs and can end the transfer early. The worker picks queued work by due time and
 * runs it without holding the mutex, so work may post more work. Stopping raises the cancel flag,
 * lets the queue drain without its delays, and then marks the worker finished, after which new
 * work is refused.
 */
#include "platform/curl/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace pb::curl {

using http::Answer;
using http::MAXIMUM_ANSWER_BYTES;
using http::Request;

namespace {

// Connections may be made on several threads at once, and global initialisation must happen once
// before the first handle; call_once makes the other threads wait for it.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared by the callbacks of one transfer; it lives on Perform's stack, so the pointers curl holds
// to it are good just until Perform returns.
struct Transfer {
    Answer* answer = nullptr;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning fewer bytes than curl offered makes it fail with a write error; tooLarge lets Perform
// tell this from a real one. A body of exactly MAXIMUM_ANSWER_BYTES still passes.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->answer->body.size() + bytes > MAXIMUM_ANSWER_BYTES) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->answer->body.append(data, bytes);
    return bytes;
}

// curl passes one header line at a time, without a terminating zero. Names match in any case, and
// the quotes stay in the value: the line ETag: "abc" stores "abc" with its quotes.
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    const std::string name = "etag:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (auto& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            std::string value = line.substr(name.size());
            auto first = value.find_first_not_of(" \t");
            auto last = value.find_last_not_of(" \t\r\n");
            transfer->answer->etag = first == std::string::npos ? "" : value.substr(first, last - first + 1);
        }
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;  // non-zero aborts
}

Answer Perform(CURL* c, const Request& request) {
    Answer answer;
    Transfer transfer;
    transfer.answer = &answer;
    transfer.cancel = request.cancel;

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, http::MAXIMUM_REDIRECTS);
    // Keeps curl from using signals for timeouts, which is not sound in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    double timeout = http::TimeoutOf(request);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeout * 1000));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(timeout, http::CONNECT_TIMEOUT_SECONDS) * 1000));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "pushball");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Progress is called only with this switched off, and without it a cancel would go unnoticed.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    curl_slist* headers = nullptr;
    for (const auto& header : request.headers) headers = curl_slist_append(headers, header.c_str());
    // curl does not copy the list, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // curl keeps just the pointer, so request.body must stay unchanged during the transfer.
        // The size is given because the body may contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }

    CURLcode code = curl_easy_perform(c);
    // Checked first, as curl's own code would merely report a write error. An HTTP refusal such as
    // 404 is no error here: it arrives as a status with its body.
    if (transfer.tooLarge)
        answer.error = http::TooLargeError();
    else if (code != CURLE_OK)
        answer.error = curl_easy_strerror(code);
    else
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    // A body cut off halfway must not pass for an answer.
    if (!answer.error.empty()) answer.body.clear();
    return answer;
}

}  // namespace

Connection::Connection() {
    InitOnce();
    curl_ = curl_easy_init();
}

// Cleaning up a null handle does nothing, so a failed curl_easy_init needs no special case.
Connection::~Connection() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

Answer Connection::Send(const Request& request) {
    auto* c = static_cast<CURL*>(curl_);
    if (!c) return {0, "Could not start a web request", "", ""};
    // Nothing of the last request carries over but the open connection.
    curl_easy_reset(c);
    return Perform(c, request);
}

Answer Send(const Request& request) {
    Connection connection;
    return connection.Send(request);
}

WorkerTransport::WorkerTransport() {
    worker_ = std::thread([this] { Run(); });
}

WorkerTransport::~WorkerTransport() { Stop(); }

void WorkerTransport::Send(Request request, std::function<void(Answer)> done) {
    if (std::this_thread::get_id() != worker_.get_id()) {
        // Queued for the worker; once the worker has gone, nothing will send it.
        auto work = [this, request = std::move(request), done]() mutable { Send(std::move(request), std::move(done)); };
        // The lambda took a copy of done, so it is still usable here when the post is refused; it
        // then runs on the caller's thread.
        if (!TryPost(std::move(work), 0)) {
            Answer stopped;
            stopped.error = "The connection was closed";
            done(std::move(stopped));
        }
        return;
    }
    request.cancel = &cancel_;
    done(connection_ ? connection_->Send(request) : curl::Send(request));
}

void WorkerTransport::Post(std::function<void()> work, double delaySeconds) { TryPost(std::move(work), delaySeconds); }

bool WorkerTransport::TryPost(std::function<void()> work, double delaySeconds) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(mutex_);
        // Run sets finished_ under the same mutex, so work accepted here is sure to be picked up,
        // even while stopping.
        if (finished_) return false;
        work_.push_back({due, std::move(work)});
    }
    queued_.notify_one();
    return true;
}

void WorkerTransport::Run() {
    connection_ = std::make_unique<Connection>();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (work_.empty()) {
            if (stopping_) break;
            queued_.wait(lock);
            continue;
        }
        // The work that is due first (among equals, the first posted); once stopping, all of it
        // at once, so a call waiting out a pause still ends.
        auto next = std::min_element(work_.begin(), work_.end(), [](const Work& a, const Work& b) { return a.due < b.due; });
        if (!stopping_ && next->due > std::chrono::steady_clock::now()) {
            // Newly posted work or Stop also ends this wait, and the choice is made afresh: work
            // due at once overtakes work due in five seconds.
            queued_.wait_until(lock, next->due);
            continue;
        }
        // Taken out before unlocking, since a push_back by another thread would invalidate the
        // iterator. The mutex is not recursive, so running under it would deadlock when the work
        // posts.
        auto run = std::move(next->run);
        work_.erase(next);
        lock.unlock();
        run();
        lock.lock();
    }
    // The lock has been held since the queue was seen empty, so nothing can slip in unrun before
    // this.
    finished_ = true;
    lock.unlock();
    connection_.reset();
}

void WorkerTransport::Stop() {
    {
        // Set under the mutex so that Run cannot miss it between its test and its wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A request in flight gives up at once and answers its error on the worker.
    cancel_.store(true);
    queued_.notify_all();
    // A thread cannot join itself. A second Stop finds nothing joinable and returns.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
    // Stopped from the worker itself: it ends on its own after the work it is doing.
    if (worker_.joinable() && worker_.get_id() == std::this_thread::get_id()) worker_.detach();
}

}  // namespace pb::curl
