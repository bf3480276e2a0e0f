/*
 * Keeps an object's local placement and derives its world placement when asked. Changes to the
 * local values or the parent call MarkDirty, which flags the whole subtree, and Recompute later
 * rebuilds the cached matrix and rotation from the topmost dirty ancestor down. World setters
 * convert into the parent's space and store local values. Two structures describe the children:
 * the object's m_children owns them and gives their order, while the linked list of transforms
 * here serves to pass the dirty flag down quickly.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

Transform::~Transform() {
    Unlink();
    // Children go before their parent, so none should be left; never leave them pointing here.
    for (Transform* c = m_firstChild; c;) {
        Transform* next = c->m_nextSibling;
        c->m_parent = c->m_nextSibling = c->m_previousSibling = nullptr;
        c = next;
    }
}

void Transform::Unlink() {
    if (!m_parent) return;
    // A child without a previous sibling is the head of the parent's list, so the head has to move
    // on.
    if (m_previousSibling)
        m_previousSibling->m_nextSibling = m_nextSibling;
    else
        m_parent->m_firstChild = m_nextSibling;
    if (m_nextSibling) m_nextSibling->m_previousSibling = m_previousSibling;
    m_parent = m_nextSibling = m_previousSibling = nullptr;
}

void Transform::LinkParent(Transform* parent) {
    if (parent == m_parent) return;
    Unlink();
    if (!parent) return;
    m_parent = parent;
    // New children go in at the front, which takes constant time; this list therefore does not
    // follow the sibling order.
    m_nextSibling = parent->m_firstChild;
    if (m_nextSibling) m_nextSibling->m_previousSibling = this;
    parent->m_firstChild = this;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    SceneObject* self = sceneObject();
    SceneObject* target = newParent ? newParent->sceneObject() : nullptr;
    if (target == self->m_parent) return;
    if (self->isInert() || (target && target->isInert())) {
        Log::Error("SetParent is not available on inert (template) objects", self);
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (target && newParent->IsChildOf(this)) {
        Log::Error("Cannot make a transform the child of its own descendant", self);
        return;
    }
    if (target && target->world() != self->world()) return;
    // The world placement has to be read before the move, as afterwards it would be worked out
    // from the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    self->SetParentInternal(target, -1);
    if (keepWorldPlacement) {
        if (newParent) {
            m_localPosition = newParent->InverseTransformPoint(wp);
            // World rotation is parent times local, so local is the inverse of the parent times
            // world.
            m_localRotation = Math::NormalizeQ(glm::inverse(newParent->rotation()) * wr);
            Vector3 ps = newParent->lossyScale();
            // Per axis, a world scale of 6 under a parent scale of 2 gives 3; a parent scale of 0
            // gives 0 instead of a division by zero.
            m_localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                   ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            m_localPosition = wp;
            m_localRotation = wr;
            m_localScale = ws;
        }
        // The fields were written directly, without the setters, so the cached values must be
        // flagged here.
        MarkDirty();
    }
}

int Transform::childCount() const {
    return static_cast<int>(sceneObject()->m_children.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = sceneObject()->m_children;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

int Transform::GetSiblingIndex() const {
    SceneObject* self = sceneObject();
    // An inert root is in no list of siblings, neither a parent's nor the world's.
    if (self->isInert() && !self->m_parent) return 0;
    const auto& list = self->m_parent ? self->m_parent->m_children : self->world()->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = sceneObject();
    if (self->isInert() && !self->m_parent) return;
    auto& list = self->m_parent
                     ? self->m_parent->m_children
                     : const_cast<std::vector<std::unique_ptr<SceneObject>>&>(self->world()->roots());
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The list holds at least this object, so the upper bound is never below 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto moved = std::move(list[from]);
    // The index means the final place: moving A to 2 in A, B, C leaves B, C after the erase, and
    // inserting at 2 gives B, C, A.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moved));
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

// Takes the path one name at a time through direct children, the first match winning. For
// "arm/hand" the first part ends at the slash at 3 and the second starts at 4. An empty path or a
// trailing slash asks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        for (const auto& c : t->sceneObject()->m_children)
            if (c->name == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

// The setters change nothing when the value stays as it is (a NaN is never equal: it always
// counts as a change).
void Transform::SetLocalPosition(const Vector3& p) {
    if (p == m_localPosition) return;
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    // The stored rotation is normalised, so the new one must be too before the two are compared.
    const Quaternion q = Math::NormalizeQ(r);
    if (q == m_localRotation) return;
    m_localRotation = q;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == m_localScale) return;
    m_localScale = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // The version rises on each call, even if the transform is dirty already.
    ++m_version;
    if (m_dirty) return;  // a dirty transform's children are dirty already
    m_dirty = true;
    for (Transform* c = m_firstChild; c; c = c->m_nextSibling)
        c->MarkDirty();
}

void Transform::Recompute() const {
    if (!m_dirty) return;
    Matrix4 local = Math::TRS(m_localPosition, m_localRotation, m_localScale);
    if (const Transform* p = m_parent) {
        // Ancestors are brought up to date first, so no clean transform sits below a dirty one;
        // MarkDirty relies on that when it stops early.
        p->Recompute();
        m_localToWorld = p->m_localToWorld * local;
        // The rotation is carried separately because the matrix has scale mixed into it.
        m_worldRotation = Math::NormalizeQ(p->m_worldRotation * m_localRotation);
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return m_localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (!m_parent) return m_localPosition;  // a root's placement is its own
    // The fourth column of the matrix holds the translation.
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    Recompute();
    return m_worldRotation;
}

// Multiplies the scales up the chain axis by axis and leaves out the rotations between them, so
// below a rotated parent with uneven scale the result is only approximate.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s *= p->m_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    Transform* par = parent();
    SetLocalRotation(par ? glm::inverse(par->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    Transform* par = parent();
    // Both values depend on the parent alone, so they can be worked out before either is stored,
    // and the subtree is flagged once, not twice.
    const Vector3 position = par ? par->InverseTransformPoint(p) : p;
    const Quaternion rotation = Math::NormalizeQ(par ? glm::inverse(par->rotation()) * r : r);
    if (position == m_localPosition && rotation == m_localRotation) return;
    m_localPosition = position;
    m_localRotation = rotation;
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // A fourth component of 1 lets the translation apply; TransformVector passes 0 to leave it
    // out.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Only the rotation is undone, so the length of the direction stays as it was.
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units (the limit is on the squared distance) gives no usable
    // direction, so the rotation stays.
    if (Math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Math::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * Math::AngleAxis(degrees, axis));
    else
        SetRotation(Math::AngleAxis(degrees, axis) * rotation());
}

// Both branches arrive at a world position and leave the conversion into the parent's space to
// SetPosition.
void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

}  // namespace Platform
