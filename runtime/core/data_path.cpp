#include "runtime/core/data_path.h"

#include <system_error>

namespace fs = std::filesystem;

namespace rt {

namespace {
constexpr const char* kAbsent = ".absent";

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}
}  // namespace

fs::path DataPath::operator/(const fs::path& relative) const {
  if (!overlay_ || relative.is_absolute()) return packaged_ / relative;
  const fs::path over = *overlay_ / relative;
  if (present(over)) return over;
  // A marker on the name or on one of its folders hides the packaged file.
  fs::path prefix;
  for (const fs::path& part : relative) {
    prefix /= part;
    if (present(*overlay_ / (prefix.string() + kAbsent))) return over;
  }
  return packaged_ / relative;
}

std::vector<fs::path> DataPath::folders() const {
  std::vector<fs::path> out;
  if (overlay_) out.push_back(*overlay_);
  if (!packaged_.empty()) out.push_back(packaged_);
  return out;
}

}  // namespace rt
