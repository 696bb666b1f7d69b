// The UI library's classes, registered by name for its movie CL_UI.
#pragma once

namespace rt {
class ClassRegistry;
}

namespace cl_ui {

// Adds CommonCode (every lookup gives the one instance), the library's
// root timeline, its language frames, its small scripted clips and the
// themed in-level sets. Registering twice changes nothing.
void registerClasses(rt::ClassRegistry& registry);

}  // namespace cl_ui
