/*
 * Hands out asset type ids from 0 up and files each asset under its id, then its name, so equal
 * names of different types don't clash.
 */
#include "platform/core/AssetStore.h"

namespace pa {

int nextAssetTypeId() {
    static int next = 0;
    return next++;
}

Asset& AssetStore::insert(int typeId, const std::string& name, std::unique_ptr<Asset> asset) {
    asset->name = name;
    asset->typeId_ = typeId;
    // Taken before the move below empties `asset`; the heap object itself stays put.
    Asset& ref = *asset;
    byType_[typeId][name] = std::move(asset);
    return ref;
}

const Asset* AssetStore::find(int typeId, std::string_view name) const {
    auto t = byType_.find(typeId);
    if (t == byType_.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : it->second.get();
}

}  // namespace pa
