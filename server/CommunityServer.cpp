/*
 * Joins the HTTP server, the API and the answer cache over one level store. A request first goes
 * to Quick, which has only page files and kept answers to offer; what it leaves goes to Serve,
 * which runs the API and keeps answers that may be reused. The store's change feed reaches the
 * same cache, so a write makes kept answers stale. Bind has to come before Run, and Start does
 * both with Run on a thread of its own.
 */
#include "server/CommunityServer.h"

#include <future>

#include "platform/Log.h"
#include "server/AnswerCache.h"
#include "server/CommunityApi.h"
#include "server/HttpAnswer.h"
#include "server/HttpServer.h"
#include "server/LevelStore.h"
#include "server/LevelWriteCheck.h"
#include "server/PlayCounter.h"
#include "server/RequestText.h"
#include "server/StaticFiles.h"

namespace pb::server {

// Members are destroyed in reverse order, so http goes first, while the API and cache its handlers
// use still exist. Keep it declared last.
class CommunityServer::Front {
public:
    // The handlers capture this while the object is still being built, and the body sets the
    // clock, page folder and listener afterwards. No request may run before the constructor has
    // returned.
    Front(LevelStore& store, const CommunityServerOptions& options)
        : store(store), plays(store), api(store, plays, options.feedFile), logRequests(options.logRequests),
          http({[this](const HttpRequest& in) { return Quick(in); },
                [this](HttpRequest&& in, HttpServer::Respond respond) { Serve(std::move(in), std::move(respond)); }},
               HttpOptions(options)) {
        if (options.clock) api.nowMillis = options.clock;
        if (!options.webFolder.empty()) web = std::make_unique<StaticFiles>(options.webFolder);
        store.WatchChanges([this](const LevelChange& change) { cache.Apply(change); });
    }
    // By now no worker runs (the server has stopped), so only the store's own listener could
    // still call into the cache; it is stopped before the cache goes.
    ~Front() { store.WatchChanges(nullptr); }

    static HttpServer::Options HttpOptions(const CommunityServerOptions& options) {
        HttpServer::Options http;
        http.limits = options.limits;
        // Replaces any body limit given in the options, so the transport and the level check agree
        // on the largest upload.
        http.limits.maxBodyBytes = MAX_LEVEL_BODY_BYTES;
        http.loops = options.loops;
        http.workers = options.workers;
        return http;
    }

    // On the event loop: a file of the page, a kept answer, or nothing.
    std::optional<HttpAnswer> Quick(const HttpRequest& in) {
        // Page files come before the method test and the cache, so a file hides an API path of the
        // same name.
        if (web)
            if (auto file = web->Answer(in)) return file;
        if (in.method != "GET") return std::nullopt;
        // The key is the raw target, query included, exactly as Serve hands it to Keep. Two
        // spellings of one resource are therefore kept as two entries.
        auto entry = cache.Find(in.target);
        if (!entry) return std::nullopt;
        if (const std::string* tags = in.Header("if-none-match"); tags && IfNoneMatchHits(*tags, entry->etag))
            return entry->notModified;
        return entry->full;
    }

    // On a worker: the API, and the answer kept when it may be served again.
    void Serve(HttpRequest&& in, HttpServer::Respond respond) {
        auto target = DecodeTarget(in.target);
        if (!target) {
            Log(in, 400);
            return respond(HttpAnswer::Error(400, "malformed escape in the request target"));
        }
        ApiRequest request;
        request.method = in.method;
        request.path = std::move(target->path);
        request.params = std::move(target->params);
        if (const std::string* value = in.Header("authorization")) request.authorization = *value;
        if (const std::string* value = in.Header("if-match")) request.ifMatch = *value;
        request.body = std::move(in.body);

        auto scope = CommunityApi::ScopeOf(request);
        AnswerCache::Ticket ticket;
        // Must come before api.Handle reads the store. If the ticket holds generation 5 and a
        // write moves it to 6 during the read, the answer is kept under 5 and not served.
        if (scope) ticket = cache.Take(*scope);
        std::string ifNoneMatch;
        // Copied out because the callback may run after this request is gone. The same goes for
        // everything captured below, which is why nothing is captured by reference.
        if (const std::string* value = in.Header("if-none-match")) ifNoneMatch = *value;
        api.Handle(request, [this, scope, ticket, target = std::move(in.target), method = std::move(in.method),
                             ifNoneMatch = std::move(ifNoneMatch), respond = std::move(respond)](ApiResponse out) {
            HttpAnswer answer = HttpAnswer::Make(out.status, out.contentType, std::move(out.body), out.etag);
            // Errors are not kept, even for a path with a scope. The full answer is kept although
            // this client may get a 304, since the next one may have no copy.
            if (scope && out.status == 200) cache.Keep(target, *scope, ticket, answer, out.etag);
            // Successful reads stay out of the log, and the query is cut off. Without a '?' find
            // gives npos and substr takes the whole target.
            if (logRequests && (method != "GET" || out.status >= 400))
                Log::Info(method + " " + target.substr(0, target.find('?')) + " " + std::to_string(out.status));
            if (method == "GET" && out.status == 200 && IfNoneMatchHits(ifNoneMatch, out.etag))
                return respond(HttpAnswer::NotModified(out.etag));
            respond(std::move(answer));
        });
    }

    void Log(const HttpRequest& in, int status) {
        if (logRequests) Log::Info(in.method + " " + in.target.substr(0, in.target.find('?')) + " " + std::to_string(status));
    }

    LevelStore& store;
    PlayCounter plays;
    CommunityApi api;
    AnswerCache cache;
    std::unique_ptr<StaticFiles> web;
    bool logRequests;
    HttpServer http;
};

// The store must outlive the server: Front keeps a reference and calls it once more when
// destroyed.
CommunityServer::CommunityServer(LevelStore& store, CommunityServerOptions options)
    : front_(std::make_unique<Front>(store, options)) {}

// A std::thread destroyed while still joinable ends the process, so Stop joins it first.
CommunityServer::~CommunityServer() { Stop(); }

int CommunityServer::Bind(const std::string& host, int port) {
    host_ = host;
    port_ = front_->http.Bind(host, port);
    return port_;
}

void CommunityServer::Run() { front_->http.Run(); }

// Binding on the calling thread lets a failure be returned as -1 and makes the port known before
// the new thread starts.
int CommunityServer::Start(const std::string& host, int port) {
    if (Bind(host, port) < 0) return -1;
    thread_ = std::thread([this] { Run(); });
    return port_;
}

// A thread cannot join itself, so a Stop called from the server's own thread skips the join. After
// a plain Run there is no thread to join.
void CommunityServer::Stop() {
    front_->http.Stop();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// The wildcard address is for listening, so loopback is named in its place. A host with colons
// gets brackets, ::1 becoming [::1], to set it apart from the port.
std::string CommunityServer::BaseUrl() const {
    std::string host = host_ == "0.0.0.0" || host_.empty() ? "127.0.0.1" : host_;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port_);
}

// Takes the same two steps as a request from the network, but waits for the answer. Quick only
// reads the request, so it can still be moved into Serve.
HttpAnswer CommunityServer::Answer(HttpRequest request) {
    if (auto quick = front_->Quick(request)) return *quick;
    std::promise<HttpAnswer> answered;
    auto answer = answered.get_future();
    front_->Serve(std::move(request), [&answered](HttpAnswer a) { answered.set_value(std::move(a)); });
    return answer.get();
}

}  // namespace pb::server
