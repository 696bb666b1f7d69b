// The menus' part of the hub: settings, support, promotions.
#pragma once

#include "shell/part.h"

namespace menus {

class MenusPart : public shell::ShellPart<MenusPart> {
 public:
};

}  // namespace menus
