#include "app/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {
constexpr std::string_view kAbsent = ".absent";
}

DataFolder::DataFolder(const fs::path& packaged, const std::optional<fs::path>& overlay) {
  if (!overlay) {
    path_ = packaged;
    return;
  }
  if (!fs::is_directory(*overlay)) throw std::runtime_error("--data: not a folder: " + overlay->string());
  std::string templ = (fs::temp_directory_path() / "duskhollow-data-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary data folder");
  path_ = templ;
  owned_ = true;
  std::error_code ec;
  if (fs::is_directory(packaged)) {
    fs::copy(packaged, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy the packaged data: " + ec.message());
  }
  for (auto it = fs::recursive_directory_iterator(*overlay); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), *overlay);
    if (it->is_directory()) {
      fs::create_directories(path_ / rel);
      continue;
    }
    const std::string name = rel.string();
    if (name.size() > kAbsent.size() && name.compare(name.size() - kAbsent.size(), kAbsent.size(), kAbsent) == 0) {
      fs::remove_all(path_ / name.substr(0, name.size() - kAbsent.size()), ec);
      continue;
    }
    fs::create_directories((path_ / rel).parent_path());
    fs::copy_file(it->path(), path_ / rel, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot lay " + name + " over the packaged data: " + ec.message());
  }
}

DataFolder::~DataFolder() {
  if (owned_) {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
}

}  // namespace app
