#pragma once

namespace Rampart {

// A saved record. The savers do not call these; they only mark the moments in the log.
class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;
};

}  // namespace Rampart
