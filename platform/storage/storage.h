// The application-storage folder: the game's private files (the save record,
// the level-state band files, downloaded level movies, promotion files, the
// local key-value stores).
//
// Files are addressed by names relative to the folder, such as "DE_12",
// "duskhollow.conf" or "promo/latest.xml". A name is one or more components
// separated by '/'; a name that is empty, absolute, holds a NUL byte, has an
// empty, "." or ".." component, a component longer than kMaxComponentLength or
// a component starting with the temporary-file prefix is refused with
// InvalidName before anything touches the disk, so no name can reach outside
// the folder.
//
// Whole-file writes are atomic: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the old file, and the
// folder itself is flushed. A reader (or the next run after a crash or power
// loss) finds the old file or the new one, whole, never a mix. Temporary files
// are never listed. They carry the id of the process that writes them; those
// of a process that is no longer running (one that died mid-write) are removed
// when a Storage is constructed on the folder and before its first write into
// their folder.
//
// The folder and the folders of nested names are created on first write.
// Every operation reports failure in its result (disk full, permission,
// unreadable file); nothing is retried or hidden here, and callers that ignore
// errors do so on purpose.
//
// A Storage is used from one thread (the event loop's); several Storage
// objects on the same folder in one process are fine as long as their calls
// do not run at the same time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/value/value.h"

namespace plat {

enum class StorageCode {
  Ok,
  InvalidName,  // the name was refused; nothing was touched
  Missing,      // no such file (or folder, for list)
  Unreadable,   // the file exists but cannot be read (permission, a folder, I/O error)
  Exists,       // the target of a no-replace rename is already there
  NoSpace,      // the disk or the quota is full
  Denied,       // no permission, or a read-only file system
  IoError,      // any other failure of the system
};

const char* storageCodeName(StorageCode code);

struct StorageResult {
  StorageCode code = StorageCode::Ok;
  int sysError = 0;     // errno of the call that failed, 0 when none did
  std::string message;  // what failed and why, for logs; empty when ok

  bool ok() const { return code == StorageCode::Ok; }
  explicit operator bool() const { return ok(); }
};

struct ReadResult : StorageResult {
  rt::Bytes bytes;  // the whole file when ok
};

struct SizeResult : StorageResult {
  std::uint64_t size = 0;  // in bytes, when ok
};

struct ListResult : StorageResult {
  std::vector<std::string> names;  // names relative to the storage folder, sorted
};

struct CreateResult : StorageResult {
  bool created = false;  // true when the file did not exist before the call
};

struct AsideResult : StorageResult {
  std::string keptAs;  // the name the file now has, when ok
};

class Storage {
 public:
  // The environment variable naming the storage folder.
  static constexpr const char* kEnvVar = "DUSKHOLLOW_STORAGE";
  // Names of temporary files start with this; such names are refused.
  static constexpr std::string_view kTempPrefix = ".dhtmp-";
  static constexpr std::size_t kMaxComponentLength = 200;
  // How many set-aside names setAside tries ("<name><suffix>" and "-2" up to this).
  static constexpr int kMaxAsideNames = 1000;

  // The storage folder to use, as an absolute path: the value of the
  // command-line option when given and not empty, else $DUSKHOLLOW_STORAGE
  // when set and not empty, else $XDG_DATA_HOME/duskhollow when that variable
  // holds an absolute path, else ~/.local/share/duskhollow (the home folder
  // from $HOME, else from the user database). Nothing is created.
  static std::string resolveDirectory(std::optional<std::string> option);

  // Uses the folder (it need not exist yet) and removes temporary files that
  // an earlier, dead process left in it.
  explicit Storage(std::string directory);

  // The storage folder, absolute and without a trailing '/'.
  const std::string& directory() const { return dir_; }

  // Whether the name is one this storage accepts (see the header comment).
  static bool isValidName(std::string_view name);
  // The absolute path of the named file, or nothing for a refused name.
  std::optional<std::string> pathOf(std::string_view name) const;

  // True when the name is valid and names an existing regular file.
  bool exists(std::string_view name) const;
  // The whole file. Missing tells "no such file" from Unreadable.
  ReadResult read(std::string_view name) const;
  // Replaces the file's content (or creates the file) atomically. On failure
  // the previous file, if any, is unchanged and no temporary file is left.
  StorageResult write(std::string_view name, const std::uint8_t* data, std::size_t size);
  StorageResult write(std::string_view name, const rt::Bytes& bytes) { return write(name, bytes.data(), bytes.size()); }
  StorageResult write(std::string_view name, std::string_view bytes) {
    return write(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // Creates an empty file when there is none; an existing file is left as it
  // is (created then says which). The file appears whole: absent or empty.
  CreateResult createIfMissing(std::string_view name);
  // Deletes the file. Missing when there was none.
  StorageResult remove(std::string_view name);
  // Renames a file. Unless replace is set, an existing target is left alone
  // and Exists is reported.
  StorageResult rename(std::string_view from, std::string_view to, bool replace = false);
  // Moves a file that cannot be used out of the way, keeping it for
  // inspection: renamed to "<name><suffix>", or "<name><suffix>-2", "-3" ...
  // when that name is taken, never over an earlier kept file. Exists when
  // every one of the kMaxAsideNames names is taken.
  AsideResult setAside(std::string_view name, std::string_view suffix);
  // The size of the file in bytes.
  SizeResult size(std::string_view name) const;
  // The regular files directly in the folder (the storage folder itself when
  // empty), as names relative to the storage folder, sorted, without
  // temporary files. A storage folder that does not exist yet lists as empty;
  // a missing sub-folder is Missing.
  ListResult list(std::string_view folder = {}) const;

 private:
  StorageResult ensureFolder(const std::string& relFolder);
  void sweepTemporaries(const std::string& relFolder);

  std::string dir_;
  std::unordered_set<std::string> swept_;  // sub-folders already cleaned of temporaries
};

}  // namespace plat
