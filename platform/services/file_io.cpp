/*
 * Reads whole files into strings and writes them, either by replacing the target in one step or by
 * appending to it. Both writers first create missing parent folders, then push the bytes through
 * one loop that copes with partial writes. The replacing writer fills a temporary file beside the
 * target, and the target changes only at the final rename. Failures come back as an empty optional
 * or false, with the reason in the caller's error string when one was given.
 */
#include "platform/services/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace plat {
namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string errnoText(const std::string& what, const fs::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// A bare file name has an empty parent and needs no folder. A folder that already exists is not an
// error either.
bool ensureParent(const fs::path& path, std::string* error) {
  const fs::path parent = path.parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    setError(error, "cannot create folder " + parent.string() + ": " + ec.message());
    return false;
  }
  return true;
}

// write may take fewer bytes than offered: if it takes 4 of 10, the next round offers the 6 from
// offset 4. On false, errno is still that of the failed write, and the callers read it.
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& path, std::string* error) {
  // Opened without waiting and read only when it is a regular file: a FIFO
  // given as a file would otherwise hold the caller until a writer comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, errnoText("cannot open", path, errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    setError(error, errnoText("cannot inspect", path, err));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(error, "cannot open " + path.string() + ": not a regular file");
    return std::nullopt;
  }
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string out;
  // The size is only a hint for the reservation; the loop below reads until end of file, so a file
  // that grows meanwhile is still read on.
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      setError(error, errnoText("cannot read", path, err));
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
  if (!ensureParent(path, error)) return false;
  static std::atomic<unsigned> serial{0};
  // The temporary file shares the target's folder because rename cannot cross file systems. The
  // process id separates processes and the serial separates calls within one, as in
  // "save.json.tmp4321-1".
  const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, errnoText("cannot create", temp, errno));
    return false;
  }
  // The flush must come before the rename, or a crash could leave the target's name on data that
  // never reached the disk.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeErr = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    setError(error, errnoText("cannot write", temp, writeErr));
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    setError(error, errnoText("cannot replace", path, err));
    return false;
  }
  return true;
}

bool appendToFile(const fs::path& path, std::string_view bytes, std::string* error) {
  if (!ensureParent(path, error)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, errnoText("cannot open", path, errno));
    return false;
  }
  const bool ok = writeAll(fd, bytes);
  const int err = errno;
  ::close(fd);
  if (!ok) setError(error, errnoText("cannot append to", path, err));
  return ok;
}

}  // namespace plat
