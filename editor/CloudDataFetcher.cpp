/*
 * Reads the community store on its worker thread and rebuilds the row of buttons on the main loop.
 * Start asks for the read, the callback turns each record into a level, and a posted call to Show
 * swaps the buttons. The two threads meet only in Shared, whose mutex guards the engine pointer
 * that OnDestroy clears. Start has to empty `levels` first, since a failed read leaves the list as
 * it finds it.
 */
#include "editor/CloudDataFetcher.h"

#include <algorithm>
#include <mutex>

#include "community/CloudInitializer.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "level/LevelInfo.h"
#include "platform/CloudDatabase.h"
#include "platform/Log.h"

namespace pb {

// The way from the store's worker back to the main loop, cut when the row goes.
struct CloudDataFetcher::Shared {
    std::mutex mutex;
    Engine* engine = nullptr;
    Ref<CloudDataFetcher> owner;
};

void CloudDataFetcher::Start() {
    levels.clear();
    CloudDatabase* database = CloudDatabase::DefaultInstance();
    if (emptyText) emptyText->text = database ? LOADING : NOT_READ;
    if (!database) return;
    shared_ = std::make_shared<Shared>();
    shared_->engine = &Engine::Current();
    shared_->owner = this;
    // The callback holds only a weak pointer, so a pending read does not keep the row's state
    // alive.
    std::weak_ptr<Shared> shared = shared_;
    database->GetReference("levels").GetValueAsync([shared](const ReadResult& result) {
        std::optional<std::vector<std::shared_ptr<LevelInfo>>> read;
        if (result.status != TaskStatus::Completed) {
            Log::Error("Could not read the community levels for the editor: " + result.error);
        } else {
            // An exception from one record is caught here on the worker, and reset drops the
            // levels read before it: the row shows all of the read or none.
            try {
                read.emplace();
                for (const DataSnapshot& child : result.snapshot.Children()) {
                    auto level = std::make_shared<LevelInfo>();
                    CloudInitializer::SetupLevel(child, *level);
                    read->push_back(std::move(level));
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Could not read the community levels for the editor: ") + e.what());
                read.reset();
            }
        }
        // Declared before the lock, so the mutex is still alive when the lock is released.
        auto state = shared.lock();
        if (!state) return;
        std::lock_guard lock(state->mutex);
        // OnDestroy clears the engine under the same mutex, so a row already destroyed gets no
        // post.
        if (!state->engine) return;
        state->engine->Post([owner = state->owner, read = std::move(read)]() mutable {
            // The row can still go between the post and this call, hence the second check on the
            // main loop.
            if (auto* row = owner.get()) row->Show(std::move(read));
        });
    });
}

void CloudDataFetcher::OnDestroy() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->engine = nullptr;
}

void CloudDataFetcher::Show(std::optional<std::vector<std::shared_ptr<LevelInfo>>> read) {
    // The text is set for either outcome, but RefreshContentLength shows the label only when the
    // row has no button.
    if (emptyText) emptyText->text = read ? NONE_YET : NOT_READ;
    if (!read) {
        RefreshContentLength();
        return;
    }
    levels = std::move(*read);
    DestroyButtons();
    for (int i = 0; i < int(levels.size()); ++i)
        MakeButton(i, std::to_string(i + 1) + "-" + levels[i]->title, levels[i]->title, true, &levels[i]->data);
    RefreshContentLength();
}

void CloudDataFetcher::LoadLevel(const std::string& title) {
    auto found = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l->title == title; });
    if (found == levels.end()) return;
    PutOnBoard(*found, "CURRENT LEVEL:\n" + (*found)->message);
}

const MessageTable* CloudDataFetcher::Messages() const {
    static const MessageTable table{{
        {"LoadLevel", [](Behaviour& b, const MessageArg& a) { static_cast<CloudDataFetcher&>(b).LoadLevel(a.AsString()); }},
    }};
    return &table;
}

}  // namespace pb
