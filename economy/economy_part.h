// The economy's part of the hub: currencies, help panels, adverts.
#pragma once

#include "shell/part.h"

namespace economy {

class EconomyPart : public shell::ShellPart<EconomyPart> {
 public:
};

}  // namespace economy
