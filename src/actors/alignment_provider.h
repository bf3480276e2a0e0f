#pragma once

#include "core/serializable_interface.h"

namespace Rampart {

// Who may harm whom: implemented by alignment assets and reached through
// SerializableIAlignmentProvider fields.
class IAlignmentProvider : public ISerializableInterface {
public:
    // Whether an object of this alignment may hurt an object of alignment other.
    virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

// A configured reference to an alignment.
class SerializableIAlignmentProvider : public SerializableInterface<IAlignmentProvider> {};

}  // namespace Rampart
