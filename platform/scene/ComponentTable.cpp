#include "platform/scene/ComponentTable.h"

namespace pa {

void ComponentTable::add(std::string key, ComponentReader reader) {
    readers_[std::move(key)] = std::move(reader);
}

const ComponentReader* ComponentTable::find(std::string_view key) const {
    auto it = readers_.find(key);
    return it == readers_.end() ? nullptr : &it->second;
}

void ComponentTable::addResolver(FieldKind kind, ComponentResolver resolver) {
    resolvers_[kind] = std::move(resolver);
}

const ComponentResolver* ComponentTable::resolver(FieldKind kind) const {
    auto it = resolvers_.find(kind);
    return it == resolvers_.end() ? nullptr : &it->second;
}

}  // namespace pa
