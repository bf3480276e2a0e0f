#pragma once

#include <optional>

namespace Rampart {

// Stores one record in one file, bound when the saver is made.
template <class T>
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Null saves an absent record.
    virtual void Save(const T* data) = 0;
    // False, with data absent, when there is no file. True with the record, or with data absent
    // when the file holds an empty text. A file that does not read throws and leaves data as it was.
    virtual bool Load(std::optional<T>& data) = 0;
    virtual void Delete() = 0;
};

}  // namespace Rampart
