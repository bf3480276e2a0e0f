/*
 * Folds a world into one 64-bit number. StateHash walks the roots in order, and Visit feeds each
 * object and then its children into a single Hasher, whose running value depends on the order of
 * the bytes. The texts of the registered contributors follow in the order of registration, so that
 * order must be the same in runs that are compared.
 */
#include "platform/scene/state_hash.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

std::vector<StateContributor>& Contributors() {
    // Built on first use, so a static initialiser in another source file can register before this
    // file's own statics are set up.
    static std::vector<StateContributor> contributors;
    return contributors;
}

struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 0x100000001b3ull;
        }
    }
    void Float(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same place
        Bytes(&f, sizeof f);
    }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        // One extra byte ends each text, so "ab" then "c" does not feed the same bytes as "a" then
        // "bc".
        Bytes("", 1);
    }
};

void Visit(Hasher& hash, const SceneObject& o) {
    hash.Text(o.name);
    const char active = o.activeSelf() ? 1 : 0;
    hash.Bytes(&active, 1);
    const Transform* t = o.transform();
    // Position and rotation are taken in world space, so moving a parent also changes what its
    // children add; scale is the local one.
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    const Vector3 s = t->localScale();
    for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
        hash.Float(f);
    for (int i = 0; i < t->childCount(); ++i)
        Visit(hash, *t->GetChild(i)->sceneObject());
}

}  // namespace

void RegisterStateContributor(StateContributor contributor) {
    Contributors().push_back(contributor);
}

uint64_t StateHash(const World& world) {
    Hasher hash;
    for (const auto& root : world.roots())
        Visit(hash, *root);
    for (StateContributor c : Contributors())
        hash.Text(c());
    return hash.h;
}

std::string StateHashText(const World& world) {
    // Sixteen digits, padded with leading zeros, and the terminator.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(StateHash(world)));
    return buffer;
}

}  // namespace Platform
