// GameShell is one object composed of one part per subsystem. A part holds
// its subsystem's fields and operations; shell() reaches the whole object, so
// an operation of one part can use every field of the hub.
#pragma once

namespace shell {

class GameShell;

template <class Part>
class ShellPart {
 public:
  GameShell& shell();
  const GameShell& shell() const;
};

}  // namespace shell
