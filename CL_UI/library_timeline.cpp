/*
 * Stores the shared CommonCode instance among the root timeline's members, under a name other code
 * looks up.
 */
#include "CL_UI/library_timeline.h"

#include "CL_UI/common_code.h"

namespace cl_ui {

LibraryTimeline::LibraryTimeline() {
  setClassName(kBehaviour);
  registerOperations(*this, handlers);
}

void LibraryTimeline::keepCommonCode() { members().set("commonObj", rt::Value(CommonCode::getInstance())); }

}  // namespace cl_ui
