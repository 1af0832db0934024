/*
 * Guards an engine pointer with a mutex; a link made with no running engine, or cut since, drops
 * the work it is given.
 */
#include "engine/MainLoopLink.h"

#include "engine/Engine.h"

namespace pb {

std::shared_ptr<MainLoopLink> MainLoopLink::ToCurrentEngine() {
    auto link = std::make_shared<MainLoopLink>();
    link->engine_ = Engine::CurrentOrNull();
    return link;
}

void MainLoopLink::Post(std::function<void()> work) {
    // Held through the engine's Post, so Cut cannot return while work is still being handed over.
    std::lock_guard lock(mutex_);
    if (engine_) engine_->Post(std::move(work));
}

void MainLoopLink::Cut() {
    std::lock_guard lock(mutex_);
    engine_ = nullptr;
}

}  // namespace pb
