// The data folder a run reads its packaged content from, with an optional
// folder laid over it. A relative name is looked up in the overlay first,
// then in the packaged data: a file of the overlay replaces the packaged file
// of the same relative path, and an empty marker file "NAME.absent" in the
// overlay hides NAME (a file or a whole folder) of the packaged data, so that
// a test can take a movie or a sheet away. Nothing is copied: a run that is
// killed leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class DataPath {
 public:
  DataPath() = default;
  // The packaged data alone (implicit: a folder is a data path).
  DataPath(std::filesystem::path packaged) : packaged_(std::move(packaged)) {}
  DataPath(const std::string& packaged) : packaged_(packaged) {}
  DataPath(const char* packaged) : packaged_(packaged) {}
  DataPath(std::filesystem::path packaged, std::optional<std::filesystem::path> overlay)
      : packaged_(std::move(packaged)), overlay_(std::move(overlay)) {}

  // The file that stands at relative: the overlay's when it has one (or hides
  // the packaged one, which then names a file that does not exist), the
  // packaged data's otherwise. An absolute path is returned as it is.
  std::filesystem::path operator/(const std::filesystem::path& relative) const;

  bool empty() const { return packaged_.empty() && !overlay_; }
  const std::filesystem::path& packaged() const { return packaged_; }
  const std::optional<std::filesystem::path>& overlay() const { return overlay_; }
  // The folders a name may be found in: the overlay first.
  std::vector<std::filesystem::path> folders() const;

 private:
  std::filesystem::path packaged_;
  std::optional<std::filesystem::path> overlay_;
};

}  // namespace rt
