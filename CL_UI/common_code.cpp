#include "CL_UI/common_code.h"

namespace cl_ui {

std::shared_ptr<CommonCode> CommonCode::getInstance() {
  static const std::shared_ptr<CommonCode> instance = std::make_shared<CommonCode>(Token{});
  return instance;
}

}  // namespace cl_ui
