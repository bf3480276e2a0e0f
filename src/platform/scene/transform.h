#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

enum class Space { Self, World };

// Placement of a scene object in its parent's space. The first component of every scene object.
class Transform final : public Component {
public:
    ~Transform() override;

    Transform* parent() const { return m_parent; }
    // keepWorldPlacement keeps the world position, rotation and (approximately) scale.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // The children by the transforms' own links, in no particular order: for walks that visit
    // every child and care for speed rather than sibling order.
    Transform* firstChildLink() const { return m_firstChild; }
    Transform* nextSiblingLink() const { return m_nextSibling; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;

    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Math::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Math::ToEuler(rotation()); }
    // Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& f) { SetRotation(Math::LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    // Moves on each change to this transform or any parent; lets systems skip unmoved objects.
    // Setting a value the transform already has changes nothing and leaves it as it is.
    uint32_t version() const { return m_version; }

    std::string TypeName() const override { return "Platform::Transform"; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void Recompute() const;
    // Follows the scene object's parent: the links below mirror the object tree so that reading a
    // placement or marking children dirty stays among transforms and never visits the objects.
    void LinkParent(Transform* parent);
    void Unlink();

    // The hierarchy links and the version beside the local placement: systems that follow many
    // transforms read one line.
    Transform* m_parent = nullptr;
    Transform* m_firstChild = nullptr;  // in no particular order
    Transform* m_nextSibling = nullptr;
    Transform* m_previousSibling = nullptr;
    uint32_t m_version = 1;
    mutable bool m_dirty = true;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation{1, 0, 0, 0};
};

}  // namespace Platform
