// GameShell is one object composed of one part per subsystem. A part holds
// its subsystem's fields and operations; shell() reaches the whole object, so
// an operation of one part can use every field of the hub.
//
// Each part declares its transient fields once, in a table next to it
// (shell/part_members.inc says how), and names itself for the messages of the
// field registry with kPartName.
#pragma once

#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

class GameShell;
struct TransientField;

template <class Part>
class ShellPart {
 public:
  GameShell& shell();
  const GameShell& shell() const;
};

namespace fields_detail {

// The empty value of a field's type: NaN for a real, else the type's own
// default (false, 0, "", none).
struct EmptyValue {};
template <class T>
T emptyOf() {
  if constexpr (std::is_same_v<T, double>) return std::numeric_limits<double>::quiet_NaN();
  else return T{};
}
template <class T>
T startValue(EmptyValue) {
  return emptyOf<T>();
}
template <class T, class V>
T startValue(V&& v) {
  return T(std::forward<V>(v));
}
template <class T>
void setInitial(T& field, EmptyValue) {
  field = emptyOf<T>();
}
template <class T, class V>
void setInitial(T& field, V&& v) {
  field = std::forward<V>(v);
}

}  // namespace fields_detail

}  // namespace shell
