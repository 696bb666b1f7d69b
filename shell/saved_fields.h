// The saved fields of GameShell: one member per row of the save record's key
// table (shell/saved_fields.def), holding its type's empty value until the
// "declaration" frame sets the defaults. Numbered families are arrays indexed
// by their number (slot 0 unused); their members above the declared range are
// open members of GameShell, created only when the record holds them.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/value/value.h"

namespace shell {

namespace saved_detail {
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace saved_detail

#define DH_SF_TYPE_Bool bool
#define DH_SF_TYPE_Int std::int32_t
#define DH_SF_TYPE_IntText std::int32_t
#define DH_SF_TYPE_UInt std::uint32_t
#define DH_SF_TYPE_Number double
#define DH_SF_TYPE_Text std::string
#define DH_SF_TYPE_List rt::ListRef
#define DH_SF_TYPE_Object rt::ObjectRef

#define DH_SF_EMPTY_Bool false
#define DH_SF_EMPTY_Int 0
#define DH_SF_EMPTY_IntText 0
#define DH_SF_EMPTY_UInt 0u
#define DH_SF_EMPTY_Number ::shell::saved_detail::kNaN
#define DH_SF_EMPTY_Text std::string()
#define DH_SF_EMPTY_List rt::ListRef()
#define DH_SF_EMPTY_Object rt::ObjectRef()

// The C++ type of a table type token.
#define DH_SF_TYPE(Type) DH_SF_TYPE_##Type
#define DH_SF_EMPTY(Type) DH_SF_EMPTY_##Type

struct SavedFields {
#define DH_FIELD(Type, name, Default, Rule, owners) DH_SF_TYPE(Type) name = DH_SF_EMPTY(Type);
#define DH_FIELD_AS(Type, name, key, Default, Rule, owners) DH_SF_TYPE(Type) name = DH_SF_EMPTY(Type);
#define DH_FAMILY(Type, name, prefix, suffix, first, last, declaredLast, Default, Rule, owners) \
  std::array<DH_SF_TYPE(Type), (declaredLast) + 1> name{};
#define DH_FAMILY2(Type, name, prefix, infix, first, last, declaredLast, kFirst, kLast, Default, Rule, owners) \
  std::array<std::array<DH_SF_TYPE(Type), (kLast) + 1>, (declaredLast) + 1> name{};
#include "shell/saved_fields.def"

  // The save record itself (written whole to "duskhollow.conf") and the holder
  // of the completion map in its member `data` (saved under `completed`).
  rt::ObjectRef sharedobj3;
  rt::ObjectRef sharedobj;
};

}  // namespace shell
