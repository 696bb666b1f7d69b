// Rows of the transient-field registry from member pointers: a part lists its
// transient fields once,
//     static const shell::TransientField rows[] = {
//         shell::transientField("offcount", &ShellCorePart::offcount), ...};
//     shell::registerTransientFields(rows);
// and `field offcount` reads them. Include this from a part's .cpp.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "shell/fields.h"
#include "shell/game_shell.h"

namespace shell {

namespace fields_detail {
inline rt::Value asValue(bool v) { return rt::Value(v); }
inline rt::Value asValue(std::int32_t v) { return rt::Value(v); }
inline rt::Value asValue(std::uint32_t v) { return rt::Value(v); }
inline rt::Value asValue(double v) { return rt::Value(v); }
inline rt::Value asValue(const std::string& v) { return rt::Value(v); }
inline rt::Value asValue(const rt::Value& v) { return v; }
inline rt::Value asValue(const rt::ListRef& v) { return v ? rt::Value(v) : rt::Value(rt::Null{}); }
inline rt::Value asValue(const rt::ObjectRef& v) { return v ? rt::Value(v) : rt::Value(rt::Null{}); }
template <class T>
rt::Value asValue(const std::shared_ptr<T>& v) {
  if (!v) return rt::Value(rt::Null{});
  if constexpr (std::is_base_of_v<rt::Referent, T>) return rt::Value(std::static_pointer_cast<rt::Referent>(v));
  else return rt::Value("[object]");
}
}  // namespace fields_detail

template <class Owner, class T>
TransientField transientField(std::string name, T Owner::*member) {
  return TransientField{std::move(name), [member](const GameShell& s) {
                          const Owner& part = s;
                          return fields_detail::asValue(part.*member);
                        }};
}

}  // namespace shell
