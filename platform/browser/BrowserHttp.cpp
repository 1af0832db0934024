/*
 * Sends HTTP requests through the browser and brings each answer back to the callback that waits
 * for it. Send files the callback in inFlight_ and the transport in Owners() under one id, then
 * starts the script. The script reports through pushball_fetch_answered, which takes over its heap
 * texts and passes the answer to Answered, where the id leads back to the callback. Posted work
 * follows a similar path through browser timers and Fire. Each route drops its own record before
 * it runs a callback, so a callback may send, post or stop in turn.
 */
#include "platform/browser/BrowserHttp.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <utility>

#include "platform/Platform.h"

namespace pb {

namespace {

// Which transport each request in flight belongs to, so the page's answer finds its way back.
std::map<int, FetchTransport*>& Owners() {
    static std::map<int, FetchTransport*> owners;
    return owners;
}
// Shared by all transports, because the script's map and Owners() are keyed by the id alone; two
// transports must not hand out the same one.
int nextRequestId = 1;

// Copies up to the terminating zero and frees the original, so the pointer is dead afterwards.
// Null gives an empty string.
std::string Take(char* text) {
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

// Starts request `id` on the browser's fetch(): a bound on the whole request (an AbortController
// on a timer), no redirect followed unless asked for, the answer's size capped while it is read.
// The answer comes back through pushball_fetch_answered with texts malloc'ed for the C++ side,
// which frees them.
EM_JS(void, pushball_fetch_start,
      (int id, const char* method, const char* url, const char* headers, const char* body, int bodyLength,
       int followRedirects, double timeoutMs, double maxBytes),
      {
          const fetches = Module.pushballFetches || (Module.pushballFetches = new Map());
          const controller = new AbortController();
          let timedOut = false;
          const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
          fetches.set(id, controller);
          const heapText = text => {
              const size = lengthBytesUTF8(text) + 1;
              const at = _malloc(size);
              stringToUTF8(text, at, size);
              return at;
          };
          const finish = (status, bytes, etag, error) => {
              clearTimeout(timer);
              if (!fetches.has(id)) return;  // given up by the program already
              fetches.delete(id);
              let at = 0;
              const length = bytes ? bytes.length : 0;
              if (length) {
                  // An empty body allocates nothing: the C++ side then gets a null pointer with
                  // length 0 and leaves the answer's body empty.
                  at = _malloc(length);
                  HEAPU8.set(bytes, at);
              }
              _pushball_fetch_answered(id, status, at, length, heapText(etag), heapText(error));
          };
          const init = {
              method : UTF8ToString(method),
              headers : {},
              signal : controller.signal,
              redirect : followRedirects ? 'follow' : 'manual',
              cache : 'no-cache',
          };
          for (const line of UTF8ToString(headers).split('\n')) {
              // Only the first colon splits the line, so a value may hold colons itself. A line
              // without a colon, such as the empty one after the last newline, gives -1 and is
              // dropped below, as is "Expect:" with its empty value.
              const colon = line.indexOf(':');
              const name = line.slice(0, colon).trim();
              const value = line.slice(colon + 1).trim();
              // The browser sets these itself, and refuses a page that tries.
              if (colon > 0 && value && name.toLowerCase() !== 'expect') init.headers[name] = value;
          }
          if (init.method !== 'GET' && init.method !== 'HEAD') init.body = HEAPU8.slice(body, body + bodyLength);
          fetch(UTF8ToString(url), init)
              .then(async response => {
                  if (response.type === 'opaqueredirect')
                      return finish(0, null, '', 'The answer is a redirect, which this request does not follow');
                  const chunks = [];
                  let total = 0;
                  const reader = response.body ? response.body.getReader() : null;
                  for (;;) {
                      // A response without a body stream counts as finished at once, so its status
                      // still comes back, with no bytes.
                      const part = reader ? await reader.read() : { done : true };
                      if (part.done) break;
                      total += part.value.length;
                      // Tested before the chunk is kept, so an oversized answer is cut off in
                      // mid-download. An answer of exactly maxBytes passes.
                      if (total > maxBytes) {
                          controller.abort();
                          return finish(0, null, '', 'The answer is larger than ' + maxBytes + ' bytes');
                      }
                      chunks.push(part.value);
                  }
                  const bytes = new Uint8Array(total);
                  let offset = 0;
                  for (const chunk of chunks) {
                      // Chunks of 3 and 5 bytes land at offsets 0 and 3 of an 8-byte array.
                      bytes.set(chunk, offset);
                      offset += chunk.length;
                  }
                  finish(response.status, bytes, response.headers.get('ETag') || '', '');
              })
              .catch(e => finish(0, null, '', timedOut ? 'Timeout was reached' : String(e && e.message || e)));
      });

// The id is deleted before the abort on purpose: the abort rejects the fetch, whose handler calls
// finish, and finish returns early for an unknown id. No second answer reaches C++ and no texts
// are allocated for one. An id already answered is ignored.
EM_JS(void, pushball_fetch_abort, (int id), {
    const fetches = Module.pushballFetches;
    const controller = fetches && fetches.get(id);
    if (!controller) return;
    fetches.delete(id);
    controller.abort();
});

// A synchronous GET, for the few places that must wait: browsers allow one on the main thread
// for text (a timeout cannot be set there, so the browser's own bound applies).
EM_JS(int, pushball_get_blocking, (const char* url, double maxBytes, char** body, char** error), {
    const heapText = text => {
        const size = lengthBytesUTF8(text) + 1;
        const at = _malloc(size);
        stringToUTF8(text, at, size);
        return at;
    };
    let status = 0;
    let text = '';
    let problem = '';
    try {
        const xhr = new XMLHttpRequest();
        xhr.open('GET', UTF8ToString(url), false);
        xhr.send();
        // A failed connection makes send() throw, so this line is skipped and status stays 0.
        status = xhr.status;
        text = xhr.responseText || '';
        if (status === 0) problem = "Couldn't connect to server";
        // Measured in UTF-8 bytes, the size of the copy on the heap; the string's own length
        // counts UTF-16 units.
        if (lengthBytesUTF8(text) > maxBytes) {
            status = 0;
            text = '';
            problem = 'The answer is larger than ' + maxBytes + ' bytes';
        }
    } catch (e) {
        // Both output texts are written after a failure too, so the caller has two strings to free
        // in either case.
        problem = String(e && e.message || e);
    }
    HEAPU32[body >> 2] = heapText(text);
    HEAPU32[error >> 2] = heapText(problem);
    return status;
});

EM_JS(int, pushball_is_online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

// One posted piece of work. Its address is both the key in timers_ and the data given to the
// browser; whichever of Fire and Stop takes it out of timers_ deletes it.
struct FetchTransport::Timer {
    FetchTransport* owner;
    std::function<void()> work;
};

FetchTransport::FetchTransport() = default;

FetchTransport::~FetchTransport() { Stop(); }

void FetchTransport::Send(http::Request request, std::function<void(http::Answer)> done) {
    if (!http::IsWebAddress(request.url)) return done(http::NotOnTheWeb());
    if (stopped_) {
        http::Answer stopped;
        stopped.error = "The connection was closed";
        return done(std::move(stopped));
    }
    int id = nextRequestId++;
    // Both records must exist before the script starts, since an answer whose id is in neither map
    // is dropped.
    inFlight_[id] = std::move(done);
    Owners()[id] = this;
    std::string headers;
    // One header per line, the form the script splits again.
    for (const auto& header : request.headers) headers += header + "\n";
    // The pointers need to hold only during this call: the script copies the strings and the body
    // before it returns. The timeout goes from seconds to milliseconds, so 30 becomes 30000.
    pushball_fetch_start(id, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.data(),
                         int(request.body.size()), request.followRedirects ? 1 : 0, http::TimeoutOf(request) * 1000,
                         double(http::MAXIMUM_ANSWER_BYTES));
}

// Hands an answer to its callback at most once; an id that was stopped or already answered is
// ignored. The transport is not touched after done, so the callback may even destroy it.
void FetchTransport::Answered(int id, http::Answer answer) {
    auto owner = Owners().find(id);
    if (owner == Owners().end()) return;
    FetchTransport* transport = owner->second;
    Owners().erase(owner);
    auto pending = transport->inFlight_.find(id);
    if (pending == transport->inFlight_.end()) return;
    auto done = std::move(pending->second);
    transport->inFlight_.erase(pending);
    done(std::move(answer));
}

// Work posted after Stop is dropped without being run, unlike work already waiting, which Stop
// runs. Even with no delay the work runs from a later turn of the event loop, not inside this
// call.
void FetchTransport::Post(std::function<void()> work, double delaySeconds) {
    if (stopped_) return;
    auto* timer = new Timer{this, std::move(work)};
    timers_[timer] = emscripten_set_timeout(&FetchTransport::Fire, delaySeconds * 1000, timer);
}

void FetchTransport::Fire(void* data) {
    auto* timer = static_cast<Timer*>(data);
    timer->owner->timers_.erase(timer);
    // Moved out so that the timer can be freed before the work runs, which may stop or destroy the
    // transport.
    auto work = std::move(timer->work);
    delete timer;
    work();
}

void FetchTransport::Stop() {
    // Set first, so that callbacks run below cannot add entries: Send answers them at once and
    // Post drops their work. Otherwise the loop might not end.
    stopped_ = true;
    // Whatever waits for an answer or a pause ends now, here, before the owner goes.
    while (!inFlight_.empty() || !timers_.empty()) {
        if (!inFlight_.empty()) {
            // The first entry is looked up afresh on each round, because a callback may have
            // changed the maps or called Stop itself.
            auto pending = inFlight_.begin();
            int id = pending->first;
            auto done = std::move(pending->second);
            inFlight_.erase(pending);
            Owners().erase(id);
            pushball_fetch_abort(id);
            http::Answer closed;
            closed.error = "The connection was closed";
            done(std::move(closed));
            continue;
        }
        auto timer = timers_.begin();
        // Cancelled before the delete below, or the browser would later call Fire with a freed
        // pointer.
        emscripten_clear_timeout(timer->second);
        Timer* posted = timer->first;
        timers_.erase(timer);
        auto work = std::move(posted->work);
        delete posted;
        // Runs early instead of being discarded, so a call paused on this timer resumes and can
        // reach its end.
        work();
    }
}

BrowserWebClient::BrowserWebClient() = default;

BrowserWebClient::~BrowserWebClient() = default;

std::shared_ptr<WebRequest> BrowserWebClient::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>();
    http::Request get;
    get.url = url;
    get.followRedirects = true;
    // The callback shares ownership, so the request outlives a caller that lets go of it. For an
    // address off the web it is completed before Get returns.
    transport_.Send(std::move(get), [request](http::Answer answer) { request->Complete(WebResultOf(std::move(answer))); });
    return request;
}

WebResult BrowserWebClient::GetBlocking(const std::string& url, double timeoutSeconds) {
    if (!http::IsWebAddress(url)) return WebResultOf(http::NotOnTheWeb());
    char* body = nullptr;
    char* error = nullptr;
    http::Answer answer;
    answer.status = pushball_get_blocking(url.c_str(), double(http::MAXIMUM_ANSWER_BYTES), &body, &error);
    answer.body = Take(body);
    answer.error = Take(error);
    if (!answer.error.empty()) answer.body.clear();
    return WebResultOf(std::move(answer));
}

NetworkReachability BrowserWebClient::Reachability() {
    // The online flag does not tell the kind of network, so being online is reported as a local
    // area network.
    return pushball_is_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace pb

// Called by the page's script with each answer; it hands over the texts it made.
extern "C" EMSCRIPTEN_KEEPALIVE void pushball_fetch_answered(int id, int status, char* body, int length, char* etag,
                                                            char* error) {
    // The body is copied by length and may hold zero bytes; the two texts end at their terminator.
    pb::http::Answer answer;
    answer.status = status;
    if (body) answer.body.assign(body, size_t(length));
    std::free(body);
    answer.etag = pb::Take(etag);
    answer.error = pb::Take(error);
    pb::FetchTransport::Answered(id, std::move(answer));
}
