#include "engine/Behaviour.h"

#include "engine/Engine.h"

namespace pb {

// A copy keeps the settings (fields of the derived class) but none of the life: no owner, not
// awake, not started, no routines.
Behaviour::Behaviour(const Behaviour& other) : Object(other), enabled_(other.enabled_), kinds_(other.kinds_) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->engine_) object_->engine_->EnableChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && object_ && !object_->IsTemplate() && object_->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Current().Start(this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto state = handle.lock()) Engine::Current().Stop(state);
}

void Behaviour::StopAllRoutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace pb
