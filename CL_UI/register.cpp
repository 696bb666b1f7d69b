/*
 * Fills the class registry for the UI library, passing it on to the registration function of each
 * group of clips, so a clip added to a group needs no change here.
 */
#include "CL_UI/register.h"

#include "CL_UI/common_code.h"
#include "CL_UI/instruction_screen.h"
#include "CL_UI/language_frames.h"
#include "CL_UI/library_clips.h"
#include "CL_UI/library_timeline.h"
#include "CL_UI/themed_sets.h"
#include "runtime/content/class_registry.h"

namespace cl_ui {

void registerClasses(rt::ClassRegistry& registry) {
  // Needs its own factory, because the object comes from getInstance() and is not constructed per
  // lookup.
  registry.add(CommonCode::kClassName, rt::ClassKind::Object,
               [](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> { return CommonCode::getInstance(); });
  registry.add<LibraryTimeline>(LibraryTimeline::kBehaviour);
  registerLanguageClips(registry);
  registerLibraryClips(registry);
  registerInstructionScreens(registry);
  registerThemedSets(registry);
}

}  // namespace cl_ui
