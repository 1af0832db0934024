#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/HttpRequestParser.h"

namespace pb::server {
namespace {

using Clock = std::chrono::steady_clock;

// How often a loop looks at the deadlines of its connections.
constexpr auto SWEEP_EVERY = std::chrono::milliseconds(100);
// Bytes read from a socket at a time.
constexpr size_t READ_CHUNK = 64 * 1024;
// A connection with this much answer unsent is not read from until the client catches up, so
// a client that sends requests without reading the answers cannot make the server hold more.
constexpr size_t MAX_UNSENT_BYTES = 1024 * 1024;
// Requests one connection may have answered in a row before the loop turns to the others.
constexpr int BURST = 16;
// A crowded server lets a kept-alive connection go once it has been idle this long.
constexpr auto IDLE_WHEN_CROWDED = std::chrono::milliseconds(250);

std::shared_ptr<const std::string> Bytes(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}


std::shared_ptr<const std::string> DateLine(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S GMT\r\n", &utc);
    return Bytes(text);
}

void Signal(int fd) {
    uint64_t one = 1;
    // A full counter already means "wake up"; nothing else can go wrong with an eventfd.
    [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
}

void Drain(int fd) {
    uint64_t count;
    [[maybe_unused]] auto read = ::read(fd, &count, sizeof count);
}

}  // namespace

// A fixed pool of threads for the work that may block (the store). Queued work is dropped at
// stop: its connections are closed by then.
class HttpServer::Workers {
public:
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Workers() { Stop(); }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        ready_.notify_all();
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// One event loop and the connections it owns. Everything of a connection happens on its
// loop's thread; other threads reach it only through the inbox.
class HttpServer::Loop {
public:
    explicit Loop(HttpServer& server) : server_(server), limits_(server.options_.limits) {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = WAKE_ID;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
        date_ = DateLine(std::time(nullptr));
    }
    ~Loop() {
        for (auto& [id, connection] : connections_) ::close(connection->fd);
        ::close(wake_);
        ::close(epoll_);
    }

    void Start() { thread_ = std::thread([this] { Run(); }); }
    void Join() {
        Signal(wake_);
        if (thread_.joinable()) thread_.join();
    }

    // From the acceptor.
    void Adopt(int fd) {
        {
            std::lock_guard lock(inboxMutex_);
            newcomers_.push_back(fd);
        }
        Signal(wake_);
    }

    // From any thread: the answer for the request a connection handed to a worker.
    void Complete(uint64_t id, HttpAnswer answer) {
        {
            std::lock_guard lock(inboxMutex_);
            completions_.emplace_back(id, std::move(answer));
        }
        Signal(wake_);
    }

private:
    static constexpr uint64_t WAKE_ID = 0;

    struct Connection {
        Connection(uint64_t id, int fd, const HttpLimits& limits) : id(id), fd(fd), parser(limits) {}
        uint64_t id;
        int fd;
        std::string in;     // received; the bytes from inStart on are not yet taken by a request
        size_t inStart = 0;
        HttpRequestParser parser;
        // Pieces of answer waiting for the socket, in order; shared buffers are never copied.
        std::deque<std::shared_ptr<const std::string>> out;
        size_t outOffset = 0;  // into out.front()
        size_t unsent = 0;
        bool readable = false;
        bool writable = true;
        bool peerClosed = false;
        bool atWorker = false;
        bool keepAliveAfterWorker = true;
        int minorVersionAtWorker = 1;
        bool closeWhenSent = false;
        bool lingering = false;
        bool sentContinue = false;
        bool dead = false;
        Clock::time_point requestStart{};
        bool requestTimed = false;
        Clock::time_point lastActive = Clock::now();
        Clock::time_point stalledSince{};
        Clock::time_point lingerUntil{};
    };

    void Run() {
        epoll_event events[256];
        auto lastSweep = Clock::now();
        while (!server_.stopping_) {
            int count = ::epoll_wait(epoll_, events, 256, again_.empty() ? int(SWEEP_EVERY.count()) : 0);
            if (count < 0 && errno != EINTR) break;
            std::vector<uint64_t> turn;
            turn.swap(again_);
            for (uint64_t id : turn) {
                auto found = connections_.find(id);
                if (found != connections_.end() && !found->second->dead) Drive(*found->second);
            }
            for (int i = 0; i < count; ++i) {
                if (events[i].data.u64 == WAKE_ID) {
                    Drain(wake_);
                    TakeInbox();
                    continue;
                }
                auto found = connections_.find(events[i].data.u64);
                if (found == connections_.end() || found->second->dead) continue;
                Connection& c = *found->second;
                uint32_t what = events[i].events;
                if (what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) c.readable = true;
                if (what & EPOLLOUT) c.writable = true;
                if (what & EPOLLERR) {
                    Close(c);
                    continue;
                }
                Drive(c);
            }
            auto now = Clock::now();
            if (now - lastSweep >= SWEEP_EVERY) {
                lastSweep = now;
                Sweep(now);
            }
            Bury();
        }
    }

    void TakeInbox() {
        std::vector<int> newcomers;
        std::vector<std::pair<uint64_t, HttpAnswer>> completions;
        {
            std::lock_guard lock(inboxMutex_);
            newcomers.swap(newcomers_);
            completions.swap(completions_);
        }
        for (int fd : newcomers) {
            uint64_t id = ++lastId_;
            auto connection = std::make_unique<Connection>(id, fd, limits_);
            epoll_event event{};
            event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
            event.data.u64 = id;
            if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
                ::close(fd);
                --server_.open_;
                continue;
            }
            connections_.emplace(id, std::move(connection));
        }
        for (auto& [id, answer] : completions) {
            auto found = connections_.find(id);
            // The client may have gone while the worker was busy.
            if (found == connections_.end() || found->second->dead || !found->second->atWorker) continue;
            Connection& c = *found->second;
            c.atWorker = false;
            Queue(c, answer, c.keepAliveAfterWorker, c.minorVersionAtWorker);
            Drive(c);
        }
    }

    void Queue(Connection& c, const HttpAnswer& answer, bool keepAlive, int minorVersion) {
        c.out.push_back(answer.head);
        c.out.push_back(date_);
        c.out.push_back(!keepAlive ? closeAndEnd_ : minorVersion == 0 ? keepAliveAndEnd_ : endOfHead_);
        c.unsent += answer.head->size() + date_->size() + c.out.back()->size();
        if (answer.body) {
            c.out.push_back(answer.body);
            c.unsent += answer.body->size();
        }
        if (!keepAlive) c.closeWhenSent = true;
    }

    void Refuse(Connection& c, int status, const char* reason) {
        Queue(c, HttpAnswer::Error(status, reason), false, 1);
    }

    // Moves a connection on as far as it can go without waiting, or for one turn.
    void Drive(Connection& c) {
        int burst = 0;
        for (;;) {
            if (c.dead) return;
            if (!c.out.empty() && c.writable && !Flush(c)) return;
            if (c.lingering) return Linger(c);
            if (c.closeWhenSent) {
                if (!c.out.empty()) return;
                // Half-close, then drop what the client still sends for a while: closing a
                // socket with unread bytes resets it, and the reset can overtake the answer.
                ::shutdown(c.fd, SHUT_WR);
                c.lingering = true;
                c.lingerUntil = Clock::now() + limits_.lingerTime;
                continue;
            }
            if (c.atWorker || c.unsent > MAX_UNSENT_BYTES) return;

            if (burst++ == BURST) {
                // Enough for one turn: the others on this loop come first, then this one again.
                again_.push_back(c.id);
                return;
            }
            std::string_view unread = std::string_view(c.in).substr(c.inStart);
            auto step = unread.empty() ? HttpRequestParser::Step::NeedMore : c.parser.Parse(unread);
            if (step == HttpRequestParser::Step::Refused) {
                Refuse(c, c.parser.RefusalStatus(), c.parser.RefusalReason());
                continue;
            }
            if (step == HttpRequestParser::Step::Ready) {
                Dispatch(c);
                continue;
            }
            if (c.parser.Started() && !c.requestTimed) {
                c.requestTimed = true;
                c.requestStart = Clock::now();
            }
            if (c.parser.WaitsForContinue() && !c.sentContinue) {
                c.sentContinue = true;
                c.out.push_back(continue_);
                c.unsent += continue_->size();
                continue;
            }
            if (c.peerClosed) {
                // The client has said all it will; with nothing left to answer, we are done.
                if (c.out.empty()) Close(c);
                return;
            }
            if (!c.readable) return;
            if (!Read(c)) return;
        }
    }

    void Dispatch(Connection& c) {
        HttpRequest request = std::move(c.parser.Request());
        c.inStart += c.parser.Consumed();
        // Taken requests are dropped from the front now and then, not one by one, so a read
        // full of pipelined requests is not moved along once per request.
        if (c.inStart == c.in.size()) {
            c.in.clear();
            c.inStart = 0;
        } else if (c.inStart > READ_CHUNK / 2) {
            c.in.erase(0, c.inStart);
            c.inStart = 0;
        }
        c.parser.Reset();
        c.requestTimed = false;
        c.sentContinue = false;
        if (auto answer = server_.handlers_.quick ? server_.handlers_.quick(request) : std::nullopt) {
            Queue(c, *answer, request.keepAlive, request.minorVersion);
            return;
        }
        c.atWorker = true;
        c.keepAliveAfterWorker = request.keepAlive;
        c.minorVersionAtWorker = request.minorVersion;
        uint64_t id = c.id;
        server_.workers_->Post([this, id, request = std::move(request)]() mutable {
            try {
                server_.handlers_.slow(std::move(request), [this, id](HttpAnswer answer) { Complete(id, std::move(answer)); });
            } catch (...) {
                // A second answer for the same request is dropped by the loop.
                Complete(id, HttpAnswer::Error(500, "the server failed"));
            }
        });
    }

    // False when nothing more can be read now (or the connection closed).
    bool Read(Connection& c) {
        ssize_t n = ::recv(c.fd, scratch_, READ_CHUNK, 0);
        if (n > 0) {
            c.in.append(scratch_, size_t(n));
            c.lastActive = Clock::now();
            return true;
        }
        if (n == 0) {
            c.peerClosed = true;
            c.readable = false;
            return true;  // once more round Drive, to finish or close
        }
        if (errno == EINTR) return true;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            c.readable = false;
            return false;
        }
        Close(c);
        return false;
    }

    // False when the socket takes no more now (or the connection closed).
    bool Flush(Connection& c) {
        while (!c.out.empty()) {
            iovec pieces[64];
            int count = 0;
            size_t offset = c.outOffset;
            for (auto it = c.out.begin(); it != c.out.end() && count < 64; ++it, offset = 0) {
                pieces[count].iov_base = const_cast<char*>((*it)->data() + offset);
                pieces[count].iov_len = (*it)->size() - offset;
                ++count;
            }
            msghdr message{};
            message.msg_iov = pieces;
            message.msg_iovlen = size_t(count);
            ssize_t n = ::sendmsg(c.fd, &message, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    if (c.writable) c.stalledSince = Clock::now();
                    c.writable = false;
                    return false;
                }
                Close(c);
                return false;
            }
            c.lastActive = Clock::now();
            size_t sent = size_t(n);
            c.unsent -= sent;
            while (sent > 0) {
                size_t left = c.out.front()->size() - c.outOffset;
                if (sent < left) {
                    c.outOffset += sent;
                    break;
                }
                sent -= left;
                c.out.pop_front();
                c.outOffset = 0;
            }
        }
        return true;
    }

    void Linger(Connection& c) {
        for (;;) {
            ssize_t n = ::recv(c.fd, scratch_, READ_CHUNK, 0);
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                c.readable = false;
                return;
            }
            return Close(c);
        }
    }

    void Sweep(Clock::time_point now) {
        std::time_t second = std::time(nullptr);
        if (second != dateSecond_) {
            dateSecond_ = second;
            date_ = DateLine(second);
        }
        bool crowded = server_.crowded_;
        for (auto& [id, connection] : connections_) {
            Connection& c = *connection;
            if (c.dead) continue;
            if (c.lingering) {
                // Answered already; when others wait for room, it goes at once.
                if (now >= c.lingerUntil || crowded) Close(c);
                continue;
            }
            if (!c.out.empty() && !c.writable && now - c.stalledSince > limits_.writeTimeout) {
                Close(c);
                continue;
            }
            if (c.atWorker || c.closeWhenSent) continue;
            if (c.requestTimed && now - c.requestStart > limits_.requestDeadline) {
                Refuse(c, 408, "the request took too long to arrive");
                Drive(c);
                continue;
            }
            bool idle = c.out.empty() && c.inStart == c.in.size() && !c.parser.Started();
            if (idle && (now - c.lastActive > limits_.idleTimeout || (crowded && now - c.lastActive > IDLE_WHEN_CROWDED)))
                Close(c);
        }
    }

    void Close(Connection& c) {
        if (c.dead) return;
        c.dead = true;
        ::close(c.fd);
        dead_.push_back(c.id);
        --server_.open_;
    }

    // Connections are freed only after the events that may name them are handled.
    void Bury() {
        for (uint64_t id : dead_) connections_.erase(id);
        dead_.clear();
    }

    HttpServer& server_;
    const HttpLimits limits_;
    int epoll_ = -1;
    int wake_ = -1;
    std::thread thread_;
    std::mutex inboxMutex_;
    std::vector<int> newcomers_;
    std::vector<std::pair<uint64_t, HttpAnswer>> completions_;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
    std::vector<uint64_t> dead_;
    std::vector<uint64_t> again_;  // connections that had more to do when their turn ended
    uint64_t lastId_ = WAKE_ID;
    std::shared_ptr<const std::string> date_;
    std::time_t dateSecond_ = 0;
    // The loop's own copies of the fixed lines, so that loops never share a reference count.
    const std::shared_ptr<const std::string> endOfHead_ = Bytes("\r\n");
    const std::shared_ptr<const std::string> closeAndEnd_ = Bytes("Connection: close\r\n\r\n");
    const std::shared_ptr<const std::string> keepAliveAndEnd_ = Bytes("Connection: keep-alive\r\n\r\n");
    const std::shared_ptr<const std::string> continue_ = Bytes("HTTP/1.1 100 Continue\r\n\r\n");
    char scratch_[READ_CHUNK];
};

HttpServer::HttpServer(Handlers handlers, Options options) : handlers_(std::move(handlers)), options_(options) {
    stopFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

HttpServer::~HttpServer() {
    Stop();
    // Run may never have been called; then nothing else was started either.
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(stopFd_);
}

int HttpServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = fd;
    return boundPort;
}

void HttpServer::Run() {
    if (listenFd_ < 0 || stopping_) return;
    // Four loops answer a few hundred thousand cached requests a second on loopback; more
    // only take processors from the store, the proxy and the clients on the same machine.
    int loops = options_.loops > 0 ? options_.loops : std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 4);
    workers_ = std::make_unique<Workers>(std::max(1, options_.workers));
    for (int i = 0; i < loops; ++i) loops_.push_back(std::make_unique<Loop>(*this));
    for (auto& loop : loops_) loop->Start();
    running_ = true;
    Accept();
    running_ = false;
    for (auto& loop : loops_) loop->Join();
    workers_->Stop();
    loops_.clear();
    workers_.reset();
}

namespace {

// Connections the process can hold: the bound, within the descriptors it may open, less a
// reserve for the store's connections and files, which must never be the ones to go short.
size_t ConnectionRoom(size_t bound) {
    constexpr rlim_t RESERVE = 128;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        // Ask for every descriptor the system allows this process.
        if (files.rlim_cur < files.rlim_max) {
            rlimit raised = files;
            raised.rlim_cur = files.rlim_max;
            if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
        }
        if (files.rlim_cur != RLIM_INFINITY)
            bound = std::min<size_t>(bound, files.rlim_cur > 2 * RESERVE ? files.rlim_cur - RESERVE : files.rlim_cur / 2);
    }
    return std::max<size_t>(bound, 1);
}

}  // namespace

void HttpServer::Accept() {
    size_t next = 0;
    const size_t room = ConnectionRoom(options_.limits.maxConnections);
    while (!stopping_) {
        if (open_ >= room) {
            // Full: newcomers wait in the listen queue while the loops let idle connections go.
            crowded_ = true;
            pollfd stop{stopFd_, POLLIN, 0};
            ::poll(&stop, 1, 20);
            continue;
        }
        crowded_ = false;
        pollfd watched[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) break;
        if (watched[1].revents) break;
        while (open_ < room) {
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: treat it as full until some close.
                    crowded_ = true;
                    pollfd stop{stopFd_, POLLIN, 0};
                    ::poll(&stop, 1, 20);
                }
                break;
            }
            int yes = 1;
            // Head and body leave in one send, but a kept-alive answer must not wait for the
            // client's delayed acknowledgement either.
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            ++open_;
            loops_[next++ % loops_.size()]->Adopt(fd);
        }
    }
}

void HttpServer::Stop() {
    stopping_ = true;
    Signal(stopFd_);
}

}  // namespace pb::server
