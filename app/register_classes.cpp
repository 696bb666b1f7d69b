#include "app/register_classes.h"

#include "runtime/content/class_registry.h"
#include "shell/register.h"

namespace app {

void registerAllClasses(rt::ClassRegistry& registry) { shell::registerClasses(registry); }

}  // namespace app
