// A screen object: name, tag, active flag, transform, parent and children, and behaviours.
// Objects belong to the running Engine; they are created with Create or Instantiate and
// removed with Destroy at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Messages.h"
#include "engine/Object.h"
#include "platform/Types.h"

namespace pb {

class Behaviour;
class Engine;

class GameObject : public Object {
public:
    std::string name;
    std::string tag;

    // Transform, relative to the parent. Rotation is in degrees; z is the turn about the axis
    // out of the screen (counter-clockwise), x and y tilt for the few 3D-looking pieces.
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    ~GameObject() override;

    // --- creation and lookup (in the running engine) ---
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A template: kept out of the scene (no behaviour of it runs, it is never drawn or found),
    // copied with Instantiate. Destroyed with its screen like any object.
    static GameObject* CreateTemplate(std::string name);
    // Copies the object, its children and behaviours. Position and rotation are world values.
    static GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationZ = 0,
                                   GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // First active object with that name / tag, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Marks the object (and its children) for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Behaviour* behaviour);
    // Keeps a root object when the screen changes.
    static void DontDestroyOnLoad(GameObject* object);

    // --- hierarchy ---
    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A direct child by name, or a path "Panel/Title".
    GameObject* FindChild(std::string_view path) const;
    GameObject* Root();

    // --- transform in world space ---
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;  // world rotation about the axis out of the screen, degrees
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsTemplate() const;
    bool IsMarkedForDestruction() const { return destroyed_; }
    bool IsKept() const;

    // --- behaviours ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }
    // Whether some behaviour of the object is of an engine kind (see Kind in Behaviour.h).
    bool Has(uint8_t kindBit) const { return kinds_ & kindBit; }

    // Runs the named operation on every behaviour that answers it; false when none does.
    bool SendMessage(std::string_view operation, const MessageArg& arg = {});
    // The same on this object and all its children.
    bool BroadcastMessage(std::string_view operation, const MessageArg& arg = {});

private:
    friend class Engine;
    friend class Behaviour;
    GameObject() = default;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : children_)
            if (includeInactive || child->activeSelf_) child->CollectInChildren<T>(out, includeInactive);
    }

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;  // x' = a x + c y + tx ...
    };
    Affine WorldMatrix() const;

    Engine* engine_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool activeSelf_ = true;
    bool template_ = false;
    bool kept_ = false;
    bool destroyed_ = false;
    uint8_t kinds_ = 0;  // the kinds of all behaviours, or-ed
    void RefreshKinds();
};

}  // namespace pb
