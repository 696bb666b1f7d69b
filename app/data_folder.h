// The data folder a run reads its packaged content from: the packaged data,
// with an optional folder laid over it (--data). A file in the overlay
// replaces the packaged file of the same relative path; an empty marker file
// "NAME.absent" removes NAME, so a test can take a movie or a sheet away.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

class DataFolder {
 public:
  // Throws std::runtime_error when the overlay cannot be laid.
  DataFolder(const std::filesystem::path& packaged, const std::optional<std::filesystem::path>& overlay);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

}  // namespace app
