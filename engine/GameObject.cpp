/*
 * Maintains the object tree and answers questions of place, activity and lookup from it. World
 * values are computed on each request by walking up the parents, so a changed local field shows at
 * once and nothing has to be refreshed. Objects are owned by the Engine, which also makes the
 * lifecycle calls; parent and child links are plain pointers. Reparenting and switching compare
 * the effective active state before and after, and tell the engine only when it differs.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace pb {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return Engine::Current().NewObject(std::move(name), nullptr, true);
}

// Copies a tree while keeping the original's local placement, now relative to the new parent.
// OnCloned runs after the whole tree is copied, so the map can lead from any copied original to
// its copy, and before Awaken, so Awake sees the finished result.
GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    CloneMap map;
    auto& engine = Engine::Current();
    GameObject* copy = engine.CopyTree(original, parent, map);
    copy->localPosition = original->localPosition;
    copy->localEulerAngles = original->localEulerAngles;
    for (auto& [from, to] : map.objects_)
        for (auto& b : to->components_) b->OnCloned(map);
    engine.Awaken(copy);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec3 position, float rotationZ, GameObject* parent) {
    CloneMap map;
    auto& engine = Engine::Current();
    GameObject* copy = engine.CopyTree(original, parent, map);
    // Here the placement is in world terms and is set before Awaken, so Awake already finds the
    // object where it belongs.
    copy->SetPosition(position);
    copy->SetRotation(rotationZ);
    for (auto& [from, to] : map.objects_)
        for (auto& b : to->components_) b->OnCloned(map);
    engine.Awaken(copy);
    return copy;
}

static bool Findable(const GameObject& o) {
    return !o.IsTemplate() && !o.IsMarkedForDestruction() && o.ActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto& o : Engine::Current().Objects())
        if (o->name == name && Findable(*o)) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : Engine::Current().Objects())
        if (o->tag == tag && Findable(*o)) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Current().Objects())
        if (o->tag == tag && Findable(*o)) out.push_back(o.get());
    return out;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->engine_->MarkDestroyed(object);
}

void GameObject::Destroy(Behaviour* behaviour) {
    if (behaviour && behaviour->object_) behaviour->object_->engine_->MarkDestroyed(behaviour);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because IsKept reads it there; the whole tree is therefore kept,
    // not just this object.
    if (object) object->Root()->kept_ = true;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, since world values are worked out through the current parent.
    Vec3 world = Position();
    float rot = Rotation();
    bool wasActive = ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only position and rotation are preserved; the local scale stays, so the world scale follows
    // the new parent. Without this the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(rot);
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && !IsTemplate() && engine_) engine_->ActivationChanged(this, nowActive);
}

// Follows a path of names such as "a/b", one level for each part. If the first child named "a" has
// no "b", the next child of that name is tried. Inactive children are found too, unlike with Find.
GameObject* GameObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto* child : children_) {
        if (child->name != head || child->destroyed_) continue;
        if (slash == std::string_view::npos) return child;
        if (auto* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Builds the 2D transform x' = a*x + c*y + tx, y' = b*x + d*y + ty, applying scale, then rotation
// about z, then the offset. With scale (2, 1) and 90 degrees, the point (1, 0) lands at (0, 2)
// from the origin. The parent's matrix is applied after the child's, and z is simply added,
// unscaled.
GameObject::Affine GameObject::WorldMatrix() const {
    float rad = localEulerAngles.z * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale.x;
    m.b = sn * localScale.x;
    m.c = -sn * localScale.y;
    m.d = cs * localScale.y;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.tz = localPosition.z;
    if (!parent_) return m;
    Affine p = parent_->WorldMatrix();
    Affine r;
    r.a = p.a * m.a + p.c * m.b;
    r.b = p.b * m.a + p.d * m.b;
    r.c = p.a * m.c + p.c * m.d;
    r.d = p.b * m.c + p.d * m.d;
    r.tx = p.a * m.tx + p.c * m.ty + p.tx;
    r.ty = p.b * m.tx + p.d * m.ty + p.ty;
    r.tz = p.tz + m.tz;
    return r;
}

Vec3 GameObject::Position() const {
    Affine m = WorldMatrix();
    return {m.tx, m.ty, m.tz};
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    Affine m = WorldMatrix();
    return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty, m.tz + local.z};
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    Affine m = WorldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A zero scale in x or y flattens the plane and cannot be inverted; x and y become 0 instead
    // of the result of a division by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, world.z - m.tz};
    float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - m.tz};
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    localPosition = parent_->InverseTransformPoint(world);
}

// Adds up the z angles of the chain without wrapping, so 300 under a parent at 90 gives 390.
// Scales play no part.
float GameObject::Rotation() const {
    float r = localEulerAngles.z;
    for (auto* p = parent_; p; p = p->parent_) r += p->localEulerAngles.z;
    return r;
}

void GameObject::SetRotation(float degrees) {
    float parentRot = parent_ ? parent_->Rotation() : 0;
    localEulerAngles.z = degrees - parentRot;
}

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (auto* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

bool GameObject::ActiveInHierarchy() const {
    for (auto* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// A template anywhere above makes the object part of it, which keeps it from being awakened or
// found.
bool GameObject::IsTemplate() const {
    for (auto* o = this; o; o = o->parent_)
        if (o->template_) return true;
    return false;
}

bool GameObject::IsKept() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kept_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false, so only the flag is stored; the calls follow
    // when the parent becomes active.
    if (was != now && engine_ && !IsTemplate()) engine_->ActivationChanged(this, now);
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->object_ = this;
    kinds_ |= b->kinds_;
    components_.push_back(std::move(behaviour));
    // On an active object, Awake and an enabled behaviour's OnEnable run before Attach returns.
    // Components already awake are passed over by their flags.
    if (engine_ && !IsTemplate() && ActiveInHierarchy()) engine_->Awaken(this);
    (void)b;
}

void GameObject::RefreshKinds() {
    kinds_ = 0;
    for (auto& c : components_) kinds_ |= c->kinds_;
}

bool GameObject::SendMessage(std::string_view operation, const MessageArg& arg) {
    bool handled = false;
    // Indexed because a handler may attach components. All components with a matching handler are
    // called, not just the first.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i].get();
        if (auto* table = b->Messages())
            if (auto handler = table->Find(operation)) {
                handler(*b, arg);
                handled = true;
            }
    }
    return handled;
}

bool GameObject::BroadcastMessage(std::string_view operation, const MessageArg& arg) {
    bool handled = SendMessage(operation, arg);
    auto children = children_;
    // The |= evaluates the call even when `handled` is already true, so the message reaches all
    // the children.
    for (auto* child : children) handled |= child->BroadcastMessage(operation, arg);
    return handled;
}

}  // namespace pb
