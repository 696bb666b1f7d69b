// The scripted clips of the main movie, registered by name.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace panels {

void registerClasses(rt::ClassRegistry& registry);

}  // namespace panels
