#include "panels/register.h"

#include "panels/logo_clip.h"
#include "runtime/content/class_registry.h"

namespace panels {

void registerClasses(rt::ClassRegistry& registry) {
  registry.add<LogoClip>(LogoClip::kBehaviour);
}

}  // namespace panels
