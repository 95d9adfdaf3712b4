// Named assets a scene file declares and scripts reference (a material, a sprite, an
// animation controller). Each engine module defines its own asset types, deriving from
// Asset; the scene keeps them by type and name (AssetStore.h) and script fields of an
// asset type resolve through it, so core knows no module's assets.
#pragma once

#include <string>

namespace pa {

int nextAssetTypeId();

// Process-wide id of an asset type, assigned on first use.
template <class T>
int assetTypeId() {
    static const int id = nextAssetTypeId();
    return id;
}

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    int typeId() const { return typeId_; }

private:
    friend class AssetStore;
    int typeId_ = -1;
};

}  // namespace pa
