#pragma once

#include "core/serializable_interface.h"

namespace Platform {
class Object;
}

namespace Rampart {

// Who may harm whom: implemented by alignment assets and reached through
// SerializableIAlignmentProvider fields.
class IAlignmentProvider : public ISerializableInterface {
public:
    // Whether an object of this alignment may hurt an object of alignment other.
    virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

// A configured reference to an alignment.
class SerializableIAlignmentProvider : public SerializableInterface<IAlignmentProvider> {
public:
    // The configured alignment, or null. A reference to something that is no alignment is a
    // content mistake: it is logged against `context` and dropped, so the owner has none.
    const IAlignmentProvider* Resolve(const Platform::Object* context);
};

// Whether an attacker of one alignment may hurt a victim of another: a missing alignment on
// either side lets every hit through; otherwise the attacker's alignment decides.
bool AlignmentAllowsHarm(const IAlignmentProvider* attacker, const IAlignmentProvider* victim);

}  // namespace Rampart
