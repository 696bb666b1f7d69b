// The data folder a run reads its packaged content from: the packaged data,
// with an optional folder laid over it (--data). A file in the overlay
// replaces the packaged file of the same relative path; an empty marker file
// "NAME.absent" removes NAME, so a test can take a movie or a sheet away.
// The overlay is laid by lookup (rt::DataPath), never copied.
#pragma once

#include <filesystem>
#include <optional>

#include "runtime/core/data_path.h"

namespace app {

class DataFolder {
 public:
  // Throws std::runtime_error when the overlay is not a folder.
  DataFolder(const std::filesystem::path& packaged, const std::optional<std::filesystem::path>& overlay);

  const rt::DataPath& path() const { return path_; }

 private:
  rt::DataPath path_;
};

}  // namespace app
