#include "server/CommunityServer.h"

#include <chrono>

#include <httplib.h>

#include <algorithm>

#include "platform/Log.h"
#include "server/CommunityApi.h"
#include "server/LevelWriteCheck.h"

namespace pb::server {

class CommunityServer::Front {
public:
    Front(LevelStore& store, const CommunityServerOptions& options) : api(store, options.feedFile) {
        if (options.clock) api.nowMillis = options.clock;
        int threads = std::max(2, options.threads);
        http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
        // A body above the limit is refused by httplib with 413 before it is read.
        http.set_payload_max_length(MAX_LEVEL_BODY_BYTES);
        // Headers and body go out in separate writes; without this, Nagle's algorithm holds the
        // body back until the client's delayed acknowledgement, some 40 ms per request.
        http.set_tcp_nodelay(true);
        auto handle = [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out); };
        http.Get(".*", handle);
        http.Put(".*", handle);
        http.Post(".*", handle);
        http.Delete(".*", handle);
        http.Patch(".*", handle);
        if (options.logRequests)
            http.set_logger([](const httplib::Request& in, const httplib::Response& out) {
                Log::Info(in.method + " " + in.path + " " + std::to_string(out.status));
            });
    }

    void Serve(const httplib::Request& in, httplib::Response& out) {
        ApiRequest request;
        request.method = in.method;
        request.path = in.path;
        for (const auto& [name, value] : in.params) request.params[name] = value;
        request.authorization = in.get_header_value("Authorization");
        request.ifMatch = in.get_header_value("If-Match");
        request.body = in.body;
        ApiResponse response = api.Handle(request);
        out.status = response.status;
        if (!response.etag.empty()) out.set_header("ETag", response.etag);
        out.set_content(response.body, response.contentType.c_str());
    }

    CommunityApi api;
    httplib::Server http;
};

CommunityServer::CommunityServer(LevelStore& store, CommunityServerOptions options)
    : front_(std::make_unique<Front>(store, options)) {}

CommunityServer::~CommunityServer() { Stop(); }

int CommunityServer::Bind(const std::string& host, int port) {
    host_ = host;
    if (port == 0) port_ = front_->http.bind_to_any_port(host);
    else port_ = front_->http.bind_to_port(host, port) ? port : -1;
    if (port_ <= 0) port_ = -1;
    return port_;
}

void CommunityServer::Run() { front_->http.listen_after_bind(); }

int CommunityServer::Start(const std::string& host, int port) {
    if (Bind(host, port) < 0) return -1;
    runEnded_ = false;
    thread_ = std::thread([this] {
        Run();
        runEnded_ = true;
    });
    // stop() only reaches a server that is already listening; a Stop right after Start (a
    // program that gives up at once) would otherwise wait for ever on the listening thread.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!front_->http.is_running() && !runEnded_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void CommunityServer::Stop() {
    front_->http.stop();
    if (thread_.joinable()) thread_.join();
}

std::string CommunityServer::BaseUrl() const {
    std::string host = host_ == "0.0.0.0" || host_.empty() ? "127.0.0.1" : host_;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace pb::server
