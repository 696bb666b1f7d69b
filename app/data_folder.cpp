/*
 * Checks the overlay folder, if one is given, before building the lookup path from it and the
 * packaged data.
 */
#include "app/data_folder.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

DataFolder::DataFolder(const fs::path& packaged, const std::optional<fs::path>& overlay) {
  std::error_code ec;
  if (overlay && !fs::is_directory(*overlay, ec)) throw std::runtime_error("--data: not a folder: " + overlay->string());
  path_ = rt::DataPath(packaged, overlay);
}

}  // namespace app
