#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "persistence/data_saver.h"
#include "persistence/save_streams.h"

namespace Rampart {

// The path of a save file: the persistent data folder and the base name, without an extension.
// Throws ArgumentError for a base name that is empty or would leave the folder.
std::string SaveFilePath(std::string_view baseFilename);
// Removes the file; a missing file is not an error. Throws FileError when removing fails.
void DeleteSaveFile(const std::string& filename);

// A saver of one file in the persistent data folder: naming, plain text streams, deletion.
template <class T>
class FileSaver : public IDataSaver<T> {
public:
    explicit FileSaver(std::string_view filename) : m_Filename(GetFinalSaveFilename(filename)) {}

    void Delete() final { DeleteSaveFile(m_Filename); }

    static std::string GetFinalSaveFilename(std::string_view baseFilename) {
        return SaveFilePath(baseFilename);
    }

    const std::string& filename() const { return m_Filename; }

protected:
    virtual std::unique_ptr<SaveTextWriter> GetWriteStream() { return OpenPlainWriter(m_Filename); }
    virtual std::unique_ptr<SaveTextReader> GetReadStream() { return OpenPlainReader(m_Filename); }

    const std::string m_Filename;
};

}  // namespace Rampart
