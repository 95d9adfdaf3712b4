// The assets of one scene, by type and name. Lookups by name return nullptr when absent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Asset.h"

namespace pa {

class AssetStore {
public:
    // The asset of type T called `name`, added as T's defaults when absent. Assets stay
    // where they are for the scene's life, so pointers to them stay valid.
    template <class T>
    T& add(const std::string& name) {
        if (const Asset* held = find(assetTypeId<T>(), name))
            return const_cast<T&>(static_cast<const T&>(*held));
        return static_cast<T&>(insert(assetTypeId<T>(), name, std::make_unique<T>()));
    }
    template <class T>
    const T* find(std::string_view name) const {
        return static_cast<const T*>(find(assetTypeId<T>(), name));
    }
    const Asset* find(int typeId, std::string_view name) const;

    // Every asset of type T in name order.
    template <class T, class F>
    void forEach(F&& visit) const {
        auto it = byType_.find(assetTypeId<T>());
        if (it == byType_.end()) return;
        for (const auto& [name, asset] : it->second)
            visit(static_cast<const T&>(*asset));
    }

private:
    Asset& insert(int typeId, const std::string& name, std::unique_ptr<Asset> asset);

    std::map<int, std::map<std::string, std::unique_ptr<Asset>, std::less<>>> byType_;
};

}  // namespace pa
