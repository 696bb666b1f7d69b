/*
 * Ties the name "GameShell" to its C++ class in the registry.
 */
#include "shell/register.h"

#include "runtime/content/class_registry.h"
#include "shell/game_shell.h"

namespace shell {

void registerClasses(rt::ClassRegistry& registry) { registry.add<GameShell>("GameShell"); }

}  // namespace shell
