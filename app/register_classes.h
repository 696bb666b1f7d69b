// The one place that registers every subsystem's behaviour classes, before
// the main movie loads.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace app {

// Calls each subsystem's registerClasses; registering again changes nothing.
void registerAllClasses(rt::ClassRegistry& registry);

}  // namespace app
