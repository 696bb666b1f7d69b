/*
 * Ties the name in LanguagePanel::kBehaviour to its C++ class in the given registry.
 */
#include "DesignPanel/register.h"

#include "DesignPanel/language_panel.h"
#include "runtime/content/class_registry.h"

namespace design_panel {

void registerClasses(rt::ClassRegistry& registry) { registry.add<LanguagePanel>(LanguagePanel::kBehaviour); }

}  // namespace design_panel
