/*
 * Derives world values on demand by walking the parent_ chain, so nothing is cached and a moved
 * ancestor shows at the next read. Setters that take world values convert them into the parent's
 * space and store only local ones. Reparenting also hands over ownership: the GameObject's owning
 * pointer passes between a parent's children_ and the world's root list. RectTransform derives x
 * and y from anchors, pivot and the parent's rectangle, which the inherited matrix code picks up
 * through the virtual localPosition.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

RectTransform::RectTransform() = default;

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    // Ancestors multiply from the left, so a point passes through the object's own matrix first
    // and the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    // The inverse of the sum in eulerAngles: with parents adding up to 30 about z, a world angle
    // of 90 is stored as 60.
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)]->transform();
}

// Walks one path segment per pass, taking the first child whose name matches. An empty path leaves
// cur at this and gives null, as does a segment that matches nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name() == part) { next = c->transform(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses making an object its own parent. A
    // cycle would make every walk up parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot put '{}' under its own descendant '{}'", name(), newParent->name());
        return;
    }
    // The world values must be read before parent_ changes, because they are computed through it.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();

    GameObject* self = gameObject();
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == self; });
        // Between the two lists only this local owns the object, so it must reach one of them
        // below.
        owned = std::move(*it);
        sib.erase(it);
    } else {
        owned = self->world()->TakeRoot(self);
    }
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(owned));
    else self->world()->AddRoot(std::move(owned));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A parent scale of 0 cannot be divided out, so that axis takes the world scale as it is.
        // Otherwise a world scale of 6 under a parent scale of 2 is stored as 3.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    self->RefreshActiveInHierarchy(newParent ? newParent->gameObject()->activeInHierarchy() : !self->isTemplate());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject()->world()->roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return int(it - roots.begin());
    }
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == gameObject()) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (!parent_) {
        World* w = self->world();
        w->AddRoot(w->TakeRoot(self), index);
        return;
    }
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == self; });
    auto owned = std::move(*it);
    sib.erase(it);
    // Clamped after the erase, against the shortened list: with three children, SetAsLastSibling's
    // huge index becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, std::move(owned));
}

void Transform::Reflect(FieldVisitor& v) {
    v.Field("position", localPosition_);
    v.Field("rotation", localEuler_);
    v.Field("scale", localScale_);
}

const RectTransform* RectTransform::parentRect() const {
    return parent() ? dynamic_cast<const RectTransform*>(parent()) : nullptr;
}

// sizeDelta is added to the span between the anchors. With a parent 200 wide, anchors at 0 and 1
// and a sizeDelta of -20, the width is 180, and a centred pivot puts x at -90.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const RectTransform* p = parentRect()) {
        const Rect pr = p->rect();
        size.x += pr.width * (anchorMax.x - anchorMin.x);
        size.y += pr.height * (anchorMax.y - anchorMin.y);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, from which anchoredPosition is measured: the pivot's
// fraction of the way between the anchors. It is the origin when the parent is missing or has no
// RectTransform.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    const Rect pr = p->rect();
    const Vector2 a = anchorMin;
    const Vector2 b = anchorMax;
    const Vector2 at{a.x + (b.x - a.x) * pivot.x, a.y + (b.y - a.y) * pivot.y};
    return {pr.x + pr.width * at.x, pr.y + pr.height * at.y};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 ref = AnchorReference();
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector2 ref = AnchorReference();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    localPosition_.z = p.z;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With no offsets the rectangle covers the parent's whatever the pivot is, since the reference
    // point and rect() shift by the same amount.
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    const Matrix4x4 m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::Reflect(FieldVisitor& v) {
    Transform::Reflect(v);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("pivot", pivot);
}

}  // namespace engine
