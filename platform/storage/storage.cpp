/*
 * Keeps files by relative name under one folder and reports failures as result values with a code,
 * an errno and a message. A write fills a temporary file beside the target, flushes it, renames it
 * over the target and then flushes the folder, so a reader sees either the old or the new content.
 * Writes cut short can leave temporaries behind; each object sweeps a folder for them once, at
 * construction or before its first write there. Temporary names carry a reserved prefix that
 * isValidName refuses and list leaves out.
 */
#include "platform/storage/storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; returns the errno of a failed close, 0 otherwise.
  int reset() {
    int err = 0;
    if (fd_ >= 0 && ::close(fd_) != 0) err = errno;
    // The descriptor is given up even when close fails: Linux has released the number by then, and
    // a second close could hit a file opened since.
    fd_ = -1;
    return err;
  }

 private:
  int fd_;
};

// Makes the folder absolute once, so a later change of working directory does not move the
// storage. The clean-up works on the text alone, without following symbolic links:
// "saves//a/../b/" opened from /home/u gives "/home/u/saves/b". An empty name means the current
// folder.
std::string normalise(const std::string& directory) {
  std::error_code ec;
  std::filesystem::path p = directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
  std::filesystem::path abs = std::filesystem::absolute(p, ec);
  if (ec) abs = p;
  std::string s = abs.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Splits a name that passed validation into its folder ("" for the storage
// folder itself) and its last component.
void splitName(std::string_view name, std::string& folder, std::string& base) {
  // "maps/day1/save" gives the folder "maps/day1" and the base "save".
  std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) {
    folder.clear();
    base.assign(name);
  } else {
    folder.assign(name.substr(0, slash));
    base.assign(name.substr(slash + 1));
  }
}

StorageCode readCode(int err) {
  switch (err) {
    case ENOENT:
    // A path that runs through a plain file cannot lead to a stored one, so this counts as missing
    // too.
    case ENOTDIR:
      return StorageCode::Missing;
    default:
      return StorageCode::Unreadable;
  }
}

StorageCode writeCode(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StorageCode::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
      return StorageCode::Denied;
    case ENOENT:
      return StorageCode::Missing;
    // Kept apart from the other errors because setAside goes on to its next name only on Exists.
    case EEXIST:
      return StorageCode::Exists;
    default:
      return StorageCode::IoError;
  }
}

// Builds a failed result of whichever result type the caller returns. The errno in err is also
// added to the message in words; 0 means that no system call was involved.
template <class R = StorageResult>
R failure(StorageCode code, int err, std::string what) {
  R r;
  r.code = code;
  r.sysError = err;
  r.message = std::move(what);
  if (err != 0) {
    r.message += ": ";
    r.message += std::strerror(err);
  }
  return r;
}

template <class R = StorageResult>
R invalidName(std::string_view name) {
  std::string what = "refused storage name \"";
  // A NUL is spelled out as \0, since the message would otherwise seem to end there when used as a
  // C string.
  for (char c : name) what += c == '\0' ? std::string("\\0") : std::string(1, c);
  what += "\"";
  return failure<R>(StorageCode::InvalidName, 0, std::move(what));
}

// Writes all of the bytes, resuming after interruptions and short writes.
int writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // After a short write the loop asks for the remainder, so a lasting cause such as a full disk
    // comes back as an errno on a later call.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Flushes a folder's entries to disk. File systems that cannot sync a folder
// (EINVAL) give nothing more to do.
int syncFolder(int dirFd) {
  if (::fsync(dirFd) != 0 && errno != EINVAL) return errno;
  return 0;
}

int syncFolderAt(const std::string& path) {
  Fd d(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!d.valid()) return errno;
  return syncFolder(d.get());
}

// The process id that wrote a temporary file, or -1 when its name does not
// carry one.
long temporaryOwner(std::string_view entry) {
  // The entry must already be known to start with the prefix. What is left is pid, sequence number
  // and base name, so "123-4-save.store" gives 123.
  entry.remove_prefix(Storage::kTempPrefix.size());
  long pid = 0;
  std::size_t i = 0;
  // At most ten digits are taken; an eleventh fails the '-' test below, and the name then counts
  // as carrying no pid.
  for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && i < 10; ++i) pid = pid * 10 + (entry[i] - '0');
  if (i == 0 || i >= entry.size() || entry[i] != '-') return -1;
  return pid;
}

bool ownerIsGone(long pid) {
  // Without a usable pid there is no process to ask about, so the file counts as left over.
  if (pid <= 0) return true;
  if (pid == static_cast<long>(::getpid())) return true;  // not writing now: calls are synchronous
  // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists under
  // another user, so ESRCH alone counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// HOME wins over the user database, and the current folder is the last resort when neither names
// one.
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  long bufSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit, hence the fallback size. The strings in pw
  // point into this buffer, so the folder is copied into the returned string before the buffer
  // goes.
  std::vector<char> buf(bufSize > 0 ? static_cast<std::size_t>(bufSize) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  return ".";
}

// Shared by all Storage objects in the process, so that two of them writing the same name do not
// pick the same temporary file.
std::atomic<unsigned long> temporarySequence{0};

}  // namespace

const char* storageCodeName(StorageCode code) {
  switch (code) {
    case StorageCode::Ok: return "ok";
    case StorageCode::InvalidName: return "invalid name";
    case StorageCode::Missing: return "missing";
    case StorageCode::Unreadable: return "unreadable";
    case StorageCode::Exists: return "exists";
    case StorageCode::NoSpace: return "no space";
    case StorageCode::Denied: return "denied";
    case StorageCode::IoError: return "i/o error";
  }
  return "?";
}

std::string Storage::resolveDirectory(std::optional<std::string> option) {
  // An empty option or variable counts as not given, and the search goes on to the next source.
  if (option && !option->empty()) return normalise(*option);
  if (const char* env = std::getenv(kEnvVar); env != nullptr && *env != '\0') return normalise(env);
  // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return normalise(std::string(xdg) + "/duskhollow");
  }
  return normalise(homeFolder() + "/.local/share/duskhollow");
}

Storage::Storage(std::string directory) : dir_(normalise(directory)) {
  // A folder that does not exist is not created here: the first write makes it through
  // ensureFolder, and sweeps it then because swept_ has no entry for it yet.
  struct stat st {};
  if (::stat(dir_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) sweepTemporaries("");
}

bool Storage::isValidName(std::string_view name) {
  // Names are checked component by component, so a joined path has no ".." to climb out of dir_
  // with. "a/b" passes, while "/a", "a//b", "a/" and "../a" are refused, the middle two for an
  // empty component.
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == ".." || part.size() > kMaxComponentLength) return false;
    if (part.find('\0') != std::string_view::npos) return false;
    // The prefix is reserved: a stored file that bore it would be left out by list and could be
    // deleted by sweepTemporaries.
    if (part.substr(0, kTempPrefix.size()) == kTempPrefix) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> Storage::pathOf(std::string_view name) const {
  if (!isValidName(name)) return std::nullopt;
  std::string p = dir_;
  // The root folder already ends in a slash; normalise has removed it from the others.
  if (p != "/") p += '/';
  p.append(name);
  return p;
}

bool Storage::exists(std::string_view name) const {
  auto path = pathOf(name);
  if (!path) return false;
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts as existing, while a folder
  // does not.
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult Storage::read(std::string_view name) const {
  auto path = pathOf(name);
  if (!path) return invalidName<ReadResult>(name);
  // The open must not wait: a FIFO (or a device) put where a file belongs
  // would otherwise block until a writer comes, which may be never. Only a
  // regular file is read, and only then is the descriptor made blocking.
  Fd fd(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    // errno is copied first because building the message can change it.
    int err = errno;
    return failure<ReadResult>(readCode(err), err, "cannot open " + *path);
  }
  struct stat st {};
  // The open descriptor is inspected rather than the path, so the file tested is the one that gets
  // read even if the name is replaced in between.
  if (::fstat(fd.get(), &st) != 0) {
    int err = errno;
    return failure<ReadResult>(StorageCode::Unreadable, err, "cannot inspect " + *path);
  }
  if (!S_ISREG(st.st_mode)) {
    return failure<ReadResult>(StorageCode::Unreadable, S_ISDIR(st.st_mode) ? EISDIR : EINVAL,
                               "not a regular file: " + *path);
  }
  if (int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  ReadResult r;
  // The size only guides the allocation. The loop reads to end of file, so a file that has grown
  // or shrunk since is still read to its actual end.
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      return failure<ReadResult>(StorageCode::Unreadable, err, "cannot read " + *path);
    }
    if (n == 0) break;
    r.bytes.insert(r.bytes.end(), chunk, chunk + n);
  }
  return r;
}

StorageResult Storage::write(std::string_view name, const std::uint8_t* data, std::size_t size) {
  if (!isValidName(name)) return invalidName(name);
  std::string folder, base;
  splitName(name, folder, base);
  if (StorageResult made = ensureFolder(folder); !made) return made;
  // This must come before the call's own temporary file exists, because the sweep treats files
  // with this process's pid as left over.
  if (!swept_.count(folder)) sweepTemporaries(folder);

  const std::string folderPath = folder.empty() ? dir_ : dir_ + "/" + folder;
  const std::string target = *pathOf(name);
  // The temporary file and the rename both go through this descriptor, which keeps them in one
  // folder, and so on one file system, even if the path is changed meanwhile.
  Fd dirFd(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dirFd.valid()) {
    int err = errno;
    return failure(writeCode(err), err, "cannot open folder " + folderPath);
  }

  std::string temp(kTempPrefix);
  // Pid 123, sequence 4 and base "save.store" append "123-4-save.store" to the prefix.
  // temporaryOwner reads the pid back, so the two must agree on this form.
  temp += std::to_string(::getpid()) + "-" + std::to_string(temporarySequence.fetch_add(1)) + "-" + base;
  Fd fd(::openat(dirFd.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    int err = errno;
    return failure(writeCode(err), err, "cannot create a temporary file for " + target);
  }
  // Gives up before the target has been touched. The error arrives by value, so the close and
  // unlink here cannot overwrite it.
  auto abandon = [&](int err, const std::string& what) {
    fd.reset();
    ::unlinkat(dirFd.get(), temp.c_str(), 0);
    return failure(writeCode(err), err, what + " " + target);
  };
  if (int err = writeAll(fd.get(), data, size); err != 0) return abandon(err, "cannot write");
  // The content has to reach the disk before the rename; otherwise a crash could leave the
  // target's name on a file with missing data.
  if (::fsync(fd.get()) != 0) return abandon(errno, "cannot flush");
  // Some file systems report a failed write only on close, so this result too is checked while the
  // old file is still in place.
  if (int err = fd.reset(); err != 0) return abandon(err, "cannot close");
  if (::renameat(dirFd.get(), temp.c_str(), dirFd.get(), base.c_str()) != 0) {
    return abandon(errno, "cannot replace");
  }
  if (int err = syncFolder(dirFd.get()); err != 0) {
    // The new content is already visible at this point; what is uncertain is whether the rename
    // would survive a crash.
    return failure(StorageCode::IoError, err, "replaced but cannot flush the folder of " + target);
  }
  return {};
}

CreateResult Storage::createIfMissing(std::string_view name) {
  if (!isValidName(name)) return invalidName<CreateResult>(name);
  std::string folder, base;
  splitName(name, folder, base);
  if (StorageResult made = ensureFolder(folder); !made) {
    return failure<CreateResult>(made.code, made.sysError, "cannot create the folder of " + std::string(name));
  }
  const std::string target = *pathOf(name);
  // O_EXCL makes the creation itself the atomic step: the file is either
  // absent or present and empty, and an existing file is never truncated.
  Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    int err = errno;
    if (err == EEXIST) {
      struct stat st {};
      // Finding a regular file already there is success, since the caller only needs it to exist;
      // a folder or device under that name is an error.
      if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return {};
      return failure<CreateResult>(StorageCode::IoError, EEXIST, "not a regular file: " + target);
    }
    return failure<CreateResult>(writeCode(err), err, "cannot create " + target);
  }
  CreateResult r;
  r.created = true;
  if (::fsync(fd.get()) != 0) {
    int err = errno;
    return failure<CreateResult>(writeCode(err), err, "cannot flush " + target);
  }
  if (int err = fd.reset(); err != 0) return failure<CreateResult>(writeCode(err), err, "cannot close " + target);
  if (int err = syncFolderAt(folder.empty() ? dir_ : dir_ + "/" + folder); err != 0) {
    CreateResult f = failure<CreateResult>(StorageCode::IoError, err, "created but cannot flush the folder of " + target);
    // The file is there now, so the caller learns that this call made it even though the result is
    // a failure.
    f.created = true;
    return f;
  }
  return r;
}

StorageResult Storage::remove(std::string_view name) {
  auto path = pathOf(name);
  if (!path) return invalidName(name);
  if (::unlink(path->c_str()) != 0) {
    int err = errno;
    // Turned into ENOENT so that writeCode gives Missing, which LocalStore::clear accepts as
    // nothing to delete.
    if (err == ENOTDIR) err = ENOENT;
    return failure(writeCode(err), err, "cannot delete " + *path);
  }
  std::string folder, base;
  splitName(name, folder, base);
  if (int err = syncFolderAt(folder.empty() ? dir_ : dir_ + "/" + folder); err != 0) {
    return failure(StorageCode::IoError, err, "deleted but cannot flush the folder of " + *path);
  }
  return {};
}

StorageResult Storage::rename(std::string_view from, std::string_view to, bool replace) {
  auto src = pathOf(from);
  if (!src) return invalidName(from);
  auto dst = pathOf(to);
  if (!dst) return invalidName(to);
  struct stat st {};
  // The source is checked before ensureFolder runs, so renaming a missing file does not leave new
  // folders behind.
  if (::stat(src->c_str(), &st) != 0) {
    int err = errno;
    if (err == ENOTDIR) err = ENOENT;
    return failure(writeCode(err), err, "cannot rename " + *src);
  }
  if (!S_ISREG(st.st_mode)) return failure(StorageCode::IoError, EISDIR, "not a regular file: " + *src);
  std::string fromFolder, toFolder, base;
  splitName(from, fromFolder, base);
  // Only the two folders are wanted here; base is overwritten by this call and not used
  // afterwards.
  splitName(to, toFolder, base);
  if (StorageResult made = ensureFolder(toFolder); !made) return made;

  // Without replace, the kernel tests for the target and moves the file in one step, so another
  // process cannot put a file there in between.
  int rc = replace ? ::rename(src->c_str(), dst->c_str())
                   : ::renameat2(AT_FDCWD, src->c_str(), AT_FDCWD, dst->c_str(), RENAME_NOREPLACE);
  if (rc != 0 && !replace && errno == EINVAL) {
    // No RENAME_NOREPLACE on this file system: a hard link fails just the same
    // when the target exists.
    rc = ::link(src->c_str(), dst->c_str());
    if (rc == 0) ::unlink(src->c_str());
  }
  if (rc != 0) {
    int err = errno;
    return failure(writeCode(err), err, "cannot rename " + *src + " to " + *dst);
  }
  int err = syncFolderAt(toFolder.empty() ? dir_ : dir_ + "/" + toFolder);
  // A move between folders changes both of them. The target goes first, so the new entry is
  // flushed before the loss of the old one.
  if (err == 0 && fromFolder != toFolder) err = syncFolderAt(fromFolder.empty() ? dir_ : dir_ + "/" + fromFolder);
  if (err != 0) return failure(StorageCode::IoError, err, "renamed but cannot flush the folder of " + *dst);
  return {};
}

AsideResult Storage::setAside(std::string_view name, std::string_view suffix) {
  const std::string base = std::string(name) + std::string(suffix);
  for (int attempt = 1; attempt <= kMaxAsideNames; ++attempt) {
    // For "save.store" and ".corrupt" this tries "save.store.corrupt", then "save.store.corrupt-2"
    // and so on. Only a taken name leads to another attempt; a different failure ends the search
    // and is returned.
    std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    StorageResult moved = rename(name, target);
    if (moved.code == StorageCode::Exists) continue;
    AsideResult r;
    // Copies just the common part of the result, the code, errno and message; keptAs is filled in
    // only after a successful move.
    static_cast<StorageResult&>(r) = std::move(moved);
    if (r.ok()) r.keptAs = std::move(target);
    return r;
  }
  return failure<AsideResult>(StorageCode::Exists, 0,
                              "every name to keep " + std::string(name) + " aside is taken");
}

SizeResult Storage::size(std::string_view name) const {
  auto path = pathOf(name);
  if (!path) return invalidName<SizeResult>(name);
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    int err = errno;
    return failure<SizeResult>(readCode(err), err, "cannot inspect " + *path);
  }
  if (!S_ISREG(st.st_mode)) return failure<SizeResult>(StorageCode::Unreadable, EISDIR, "not a regular file: " + *path);
  SizeResult r;
  r.size = static_cast<std::uint64_t>(st.st_size);
  return r;
}

ListResult Storage::list(std::string_view folder) const {
  std::string path;
  if (folder.empty()) {
    path = dir_;
  } else if (auto p = pathOf(folder)) {
    path = *p;
  } else {
    return invalidName<ListResult>(folder);
  }
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) {
    int err = errno;
    // Only the storage folder itself may be absent without an error; a named folder that does not
    // exist gives Missing.
    if (folder.empty() && err == ENOENT) return {};  // not created yet: nothing stored
    return failure<ListResult>(readCode(err), err, "cannot list " + path);
  }
  ListResult r;
  errno = 0;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == ".." || entry.substr(0, kTempPrefix.size()) == kTempPrefix) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    // Names come back in the form that read and remove take: listing "maps" gives "maps/a", not
    // "a".
    r.names.push_back(folder.empty() ? std::string(entry) : std::string(folder) + "/" + std::string(entry));
  }
  int err = errno;
  ::closedir(d);
  if (err != 0) return failure<ListResult>(StorageCode::Unreadable, err, "cannot list " + path);
  std::sort(r.names.begin(), r.names.end());
  return r;
}

StorageResult Storage::ensureFolder(const std::string& relFolder) {
  std::string full = relFolder.empty() ? dir_ : dir_ + "/" + relFolder;
  struct stat st {};
  if (::stat(full.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return failure(StorageCode::IoError, ENOTDIR, "not a folder: " + full);
  }
  // Create each missing folder along the path, private to the user.
  std::size_t pos = 1;
  // Each turn makes the path up to the next slash, with the end of the string as the last one:
  // "/a/b" gives "/a", then "/a/b". The search starts at 1 to pass over the leading slash.
  while (pos <= full.size()) {
    std::size_t slash = full.find('/', pos);
    if (slash == std::string::npos) slash = full.size();
    std::string prefix = full.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0) {
      int err = errno;
      // EEXIST is expected for the upper folders, and also when another process makes the folder
      // first; the stat then checks that it really is a folder.
      if (err != EEXIST) return failure(writeCode(err), err, "cannot create folder " + prefix);
      if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return failure(StorageCode::IoError, ENOTDIR, "not a folder: " + prefix);
      }
    }
    pos = slash + 1;
  }
  return {};
}

void Storage::sweepTemporaries(const std::string& relFolder) {
  // Marked before the attempt, so a folder that cannot be opened is not tried again on every
  // write.
  swept_.insert(relFolder);
  std::string path = relFolder.empty() ? dir_ : dir_ + "/" + relFolder;
  DIR* d = ::opendir(path.c_str());
  if (d == nullptr) return;
  // Names are gathered first and deleted after the walk, because POSIX leaves open what readdir
  // returns for entries removed while it runs.
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry.substr(0, kTempPrefix.size()) != kTempPrefix) continue;
    if (ownerIsGone(temporaryOwner(entry))) stale.emplace_back(entry);
  }
  // Failures are ignored: another process may have removed the same file already, and list leaves
  // out whatever remains.
  for (const std::string& name : stale) ::unlinkat(::dirfd(d), name.c_str(), 0);
  ::closedir(d);
}

}  // namespace plat
