#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/file_saver.h"
#include "persistence/prepared_save.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/json_writer.h"

namespace Rampart {

// Stores a registered record as compact JSON text: its fields by name, base fields first.
template <class T>
class JsonSaver : public FileSaver<T> {
public:
    using FileSaver<T>::FileSaver;

    void Save(const T* data) override {
        const std::string text = data ? Platform::ToJson(*data) : std::string();
        auto stream = this->GetWriteStream();
        stream->Write(text);
        stream->Close();
    }

    // The same save, made ready to be written on another thread (see PreparedSave).
    virtual PreparedSave Prepare(const T* data) {
        return {data ? Platform::ToJson(*data) : std::string(),
                [file = this->m_Filename] { return OpenPlainWriter(file); }};
    }

    bool Load(std::optional<T>& data) override {
        if (!std::filesystem::exists(std::filesystem::symlink_status(this->m_Filename))) {
            data.reset();
            return false;
        }
        auto stream = this->GetReadStream();
        const std::string text = stream->ReadToEnd();
        stream->Close();
        if (text.empty()) {
            data.reset();
            return true;
        }
        // Members written by a later version are skipped rather than costing the player's progress.
        T record{};
        Platform::FromJson(text, record, /*ignoreUnknownMembers=*/true);
        data = std::move(record);
        return true;
    }
};

}  // namespace Rampart
