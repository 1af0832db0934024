// Behaviours: what a screen object does. The engine calls, in this order over a behaviour's
// life: Awake (when created on an active object), OnEnable, Start (before its first frame),
// then every frame Update and LateUpdate and every physics step (0.02 s) FixedUpdate; OnDisable
// when it or its object goes inactive; OnDestroy when it is removed.
//
// A behaviour class derives from Component<Self> (or Component<Self, Base> to extend another
// behaviour), which lets Instantiate copy it.
#pragma once

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace pb {

// While a template is copied, maps each original object to its copy, so copied behaviours can
// point at the copies of the objects their originals pointed at (OnCloned).
class CloneMap {
public:
    GameObject* Map(GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    template <class T>
    T* MapBehaviour(T* original) const;
    std::map<const GameObject*, GameObject*> objects_;
};

// The few engine kinds the frame loop looks for on every object, kept as bits so drawing,
// hit-testing and camera lookup need no dynamic_cast per component per frame.
enum class Kind : uint8_t { Graphic = 1, Canvas = 2, Camera = 4, Collider = 8, UIElement = 16, Button = 32 };

class Behaviour : public Object {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override;

    GameObject* gameObject() const { return object_; }
    const std::string& name() const { return object_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Is(Kind kind) const { return kinds_ & uint8_t(kind); }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    // Timed routines owned by this behaviour: they end when it is destroyed, when its object
    // goes inactive, or when its screen is unloaded. The routine runs at once until its first
    // wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    virtual void OnCloned(const CloneMap& map) {}
    // Operations this class answers by name; see Messages.h.
    virtual const MessageTable* Messages() const { return nullptr; }

protected:
    void SetKind(Kind kind) { kinds_ |= uint8_t(kind); }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    uint8_t kinds_ = 0;
};

template <class Self, class Base = Behaviour>
class Component : public Base {
public:
    using Base::Base;
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

template <class T>
T* CloneMap::MapBehaviour(T* original) const {
    if (!original) return nullptr;
    GameObject* copy = Map(original->gameObject());
    if (copy == original->gameObject()) return original;
    // The behaviour at the same slot of the copied object.
    auto& from = original->gameObject()->Components();
    auto& to = copy->Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == original) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}

// The single-instance pattern of long-lived services: the first object becomes Instance and is
// kept across screens; a second copy removes its whole object. Call from Awake; false means
// this copy is going away and should do nothing more.
template <class T>
bool ClaimSingleInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        GameObject::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    GameObject::DontDestroyOnLoad(self->gameObject()->Root());
    return true;
}

}  // namespace pb
