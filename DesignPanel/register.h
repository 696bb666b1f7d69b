// The design panel's classes, registered by name for its movie DesignPanel.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace design_panel {

// Adds the language panel. The design panel's language clips are the UI
// library's language frames that read the root of the display tree
// ("DesignLanguageClip", "DesignLanguageClipTransparent").
void registerClasses(rt::ClassRegistry& registry);

}  // namespace design_panel
