#pragma once

#include <string>
#include <string_view>

#include "platform/scene/object.h"

namespace Platform {

// A data asset: a configured object that lives outside any scene, loaded once by its id (its path
// under content/assets without the extension) and shared by every scene for the whole run.
class Asset : public Object {
public:
    const std::string& assetId() const { return m_assetId; }
    std::string DisplayName() const override { return m_assetId; }
    // The registered type name when there is one, else the C++ type's name.
    virtual std::string TypeName() const;

    // After every field has been read from the asset's file (or copied into it).
    virtual void OnAfterLoad() {}
    // A part of this asset that content names as "ID#PART" (a mixer's groups and snapshots).
    virtual Asset* FindSubAsset(std::string_view /*partName*/) const { return nullptr; }

    // Assets made in code (tests, generated content) name themselves; loaded ones are named by
    // the asset library.
    void SetAssetId(std::string id) { m_assetId = std::move(id); }

private:
    std::string m_assetId;
};

}  // namespace Platform
