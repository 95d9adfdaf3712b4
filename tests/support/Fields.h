// Test support: a script's fields read and written by their registered names (private
// runtime fields included), typed as the test expects them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/FieldValue.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"

namespace pa::test {

// The value of the field `name` of `s`; fails the test and gives T{} when no such field.
template <class T>
T fieldOf(const Script& s, const std::string& name) {
    const FieldInfo* f = s.type().field(name);
    EXPECT_NE(f, nullptr) << name;
    return f ? std::get<T>(f->get(s)) : T{};
}

inline void setFieldOf(Script& s, const std::string& name, const FieldValue& v) {
    const FieldInfo* f = s.type().field(name);
    ASSERT_NE(f, nullptr) << name;
    ASSERT_TRUE(f->set(s, v)) << name;
}

}  // namespace pa::test
