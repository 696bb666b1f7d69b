// Rows of the field registry from member pointers. A part's table of
// transient fields (see shell/part_fields.inc) makes its rows with
// transientField; a part's .cpp includes this header through that file.
#pragma once

#include <string>

#include "shell/field_values.h"
#include "shell/fields.h"
#include "shell/game_shell.h"

namespace shell {

template <class Owner, class T>
TransientField transientField(std::string name, T Owner::*member) {
  return TransientField{std::move(name), [member](const GameShell& s) {
                          const Owner& part = s;
                          return fields_detail::asValue(part.*member);
                        }};
}

}  // namespace shell
