// Operations of the UI library that its clips call and that are not built yet.
#include "CL_UI/common_code.h"
#include "runtime/core/not_built.h"

namespace cl_ui {

void CommonCode::langbtnfun(rt::Event&) { DH_NOT_YET_BUILT("langbtnfun"); }
void CommonCode::GotoLevels(rt::Event&) { DH_NOT_YET_BUILT("GotoLevels"); }

}  // namespace cl_ui
