// pushball in a web page. The page's script (app/web/index.html) loads this program with its
// resources; the browser's frame callback then drives one frame at a time. The private data
// folder lives in IndexedDB (platform/browser/DataFolder.js), the community server is the one
// that served the page, and a page at /level/<checksum> opens that community level.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "level/LevelLink.h"

namespace {

// Where the page's files are inside the program (--preload-file in app/CMakeLists.txt, and the
// folder DataFolder.js mounts).
constexpr const char* RESOURCE_FOLDER = "/share/pushball";
constexpr const char* DATA_FOLDER = "/pushball";

std::unique_ptr<pb::App> app;

EM_JS(char*, pushball_page_text, (int what), {
    const text = what === 0 ? location.origin : location.pathname;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

std::string PageText(int what) {
    char* text = pushball_page_text(what);
    std::string value = text;
    std::free(text);
    return value;
}

EM_JS(int, pushball_page_width, (), { return window.innerWidth; });
EM_JS(int, pushball_page_height, (), { return window.innerHeight; });
// The page shows the first frame and takes its loading screen away.
EM_JS(void, pushball_page_started, (), {
    if (Module.pushballStarted) Module.pushballStarted();
});

void Frame() {
    static bool first = true;
    // A page has nothing to quit to (a script may not close the tab it did not open): the back
    // key on the start screen leaves the game as it is, and the frames go on.
    app->Frame();
    if (first) pushball_page_started();
    first = false;
}

}  // namespace

int main() {
    pb::AppOptions options;
    options.dataDir = DATA_FOLDER;
    options.resources = RESOURCE_FOLDER;
    options.width = pushball_page_width();
    options.height = pushball_page_height();
    options.settings.push_back("community_server_url=" + PageText(0));
    if (auto checksum = pb::ChecksumOfLevelPath(PageText(1))) options.sharedLevel = *checksum;
    app = std::make_unique<pb::App>(options);
    if (!app->Start()) {
        std::fprintf(stderr, "pushball could not start\n");
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
