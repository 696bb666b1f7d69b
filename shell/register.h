// The shell's behaviour classes for the class registry.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace shell {

// Registers GameShell, the main movie's timeline class.
void registerClasses(rt::ClassRegistry& registry);

}  // namespace shell
