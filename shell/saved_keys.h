// Names of the save record's keys and numbered families, generated from the
// key table (shell/saved_fields.def), for code that writes a key: a write
// names a row, so a key that has no row does not compile.
//
//   g.keep<saved::Key::SessionNumber>();       // the record's SessionNumber := the field
//   g.keep(saved::Family::P, level);           // the record's P<level> := the open member
//   g.keep(saved::Family::Levelstar, n, k);    // Level<n>star<k> := Levelstar[n][k]
//
// A Key's value is the index of its row in savedKeys(), a Family's the index
// of its row in savedFamilies(): both are built from the same table in the
// same order.
#pragma once

#include <cstddef>

namespace shell::saved {

enum class Key : std::size_t {
#define DH_FIELD(Type, name, Default, Rule, owners) name,
#define DH_FIELD_AS(Type, name, key, Default, Rule, owners) name,
#define DH_KEY(Type, key, Rule, owners) key,
#include "shell/saved_fields.def"
};

// Whether the key's row mirrors a field (the rows of DH_KEY have none).
inline constexpr bool kHasField[] = {
#define DH_FIELD(Type, name, Default, Rule, owners) true,
#define DH_FIELD_AS(Type, name, key, Default, Rule, owners) true,
#define DH_KEY(Type, key, Rule, owners) false,
#include "shell/saved_fields.def"
};

inline constexpr bool hasField(Key k) { return kHasField[static_cast<std::size_t>(k)]; }

enum class Family : std::size_t {
#define DH_FAMILY(Type, name, prefix, suffix, first, last, declaredLast, Default, Rule, owners) name,
#define DH_FAMILY2(Type, name, prefix, infix, first, last, declaredLast, kFirst, kLast, Default, Rule, owners) name,
#define DH_OPEN_FAMILY(Type, prefix, suffix, first, last, Rule, owners) prefix,
#include "shell/saved_fields.def"
};

}  // namespace shell::saved
