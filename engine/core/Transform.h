#pragma once
// Position, rotation and scale of an object relative to its parent, and the
// ordered list of its children (which the transform owns).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform : public Component {
public:
    STORY_COMPONENT(Transform)
    Transform();
    ~Transform() override;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 world);
    // The sum of the rotations along the chain; exact for rotations about z.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition(), localEuler_, localScale_); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves this object under `parent` (null: to the world's roots). With
    // worldPositionStays the object keeps its place, rotation and size on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a descendant by a "a/b/c" path.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    void Reflect(FieldVisitor& v) override;

protected:
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};

private:
    friend class GameObject;
    friend class World;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// The transform of a UI object: placed by anchors in its parent's rectangle.
class RectTransform : public Transform {
public:
    STORY_COMPONENT(RectTransform)
    RectTransform();

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Stretches over the parent: anchors (0,0)-(1,1), no offsets.
    void StretchToParent();
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    void Reflect(FieldVisitor& v) override;

private:
    Vector2 AnchorReference() const;
    const RectTransform* parentRect() const;
};

}  // namespace engine
