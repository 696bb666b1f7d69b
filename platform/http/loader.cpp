/*
 * Loads text or bytes either from a file in the data or storage folders or, for an http or https
 * address, through HttpClient; a file reports no status. load() files an Entry under a new handle
 * and picks the branch. File loads run as two posted turns that do not use the Loader object: they
 * share a small Local record with the entry, and a flag set there stops them. Finished entries
 * stay in the map until the next load() prunes them, so the counts test every entry.
 */
#include "platform/http/loader.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/http/url.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; a malformed escape gives nothing.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // "%4" at the end of the text fails here; "%41" passes and gives 4 * 16 + 1 = 65, the letter
    // A.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexValue(text[i + 1]);
    const int lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// The path with symbolic links resolved as far as it exists, without a
// trailing separator.
fs::path canonicalForm(const fs::path& p) {
  std::error_code ec;
  fs::path result = fs::weakly_canonical(p, ec);
  if (ec) result = p.lexically_normal();
  // A trailing separator leaves an empty last component, which isWithin() would compare and not
  // match: "/data/" has to become "/data", while the root "/" stays.
  if (!result.has_filename() && result.has_parent_path() && result != result.root_path()) {
    result = result.parent_path();
  }
  return result;
}

// Compares whole components, so "/database/x" is not inside "/data", though its text begins the
// same. A folder counts as inside itself; an empty root holds nothing.
bool isWithin(const fs::path& root, const fs::path& candidate) {
  if (root.empty()) return false;
  const fs::path r = canonicalForm(root);
  const fs::path c = canonicalForm(candidate);
  auto ri = r.begin();
  auto ci = c.begin();
  for (; ri != r.end(); ++ri, ++ci) {
    if (ci == c.end() || *ri != *ci) return false;
  }
  return true;
}

struct FileRead {
  std::string data;
  std::string error;
};

// Errors carry the name as requested, not the resolved path. A maxBytes of 0 means no limit.
FileRead readWholeFile(const fs::path& path, const std::string& name, std::uint64_t maxBytes) {
  FileRead result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || status.type() == fs::file_type::not_found) {
    result.error = "file not found: \"" + name + "\"";
    return result;
  }
  if (status.type() != fs::file_type::regular) {
    result.error = "not a regular file: \"" + name + "\"";
    return result;
  }
  if (maxBytes > 0) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
      result.error = "\"" + name + "\" is larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot open \"" + name + "\"";
    return result;
  }
  result.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    result.data.clear();
    result.error = "cannot read \"" + name + "\"";
  }
  return result;
}

LoadedData makeLoaded(LoadKind kind, std::string body) {
  LoadedData data;
  data.kind = kind;
  if (kind == LoadKind::Text) {
    data.text = Loader::textFromBody(std::move(body));
  } else {
    data.bytes = std::make_shared<rt::Bytes>(body.begin(), body.end());
  }
  return data;
}

}  // namespace

// Shared by the entry and the posted turns, so it lasts until the later of them is gone.
struct Loader::Local {
  bool cancelled = false;
  bool done = false;
};

Loader::Loader(rt::EventLoop& loop, HttpClient& http, LoaderPaths paths)
    : loop_(loop), http_(http), paths_(std::move(paths)) {}

// Turns may still be waiting in the loop, and the flag silences them. The HttpClient must still
// exist here, since remote requests are cancelled through it.
Loader::~Loader() {
  for (auto& [handle, entry] : entries_) {
    if (entry.local) entry.local->cancelled = true;
    if (entry.remote != 0) http_.cancel(entry.remote);
  }
}

std::string Loader::textFromBody(std::string body) {
  if (std::string_view(body).starts_with(kUtf8Bom)) body.erase(0, kUtf8Bom.size());
  return body;
}

std::optional<fs::path> Loader::resolveLocal(const std::string& name, std::string* why) const {
  const auto refuse = [&](std::string reason) -> std::optional<fs::path> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  if (name.empty()) return refuse("empty file name");
  if (name.find('\0') != std::string::npos) return refuse("file name contains a NUL byte");

  std::string pathText = name;
  const std::string scheme = urlScheme(name);
  if (scheme == "file") {
    std::string_view rest = std::string_view(name).substr(5);
    if (!rest.starts_with("//")) return refuse("malformed file address: \"" + name + "\"");
    rest.remove_prefix(2);
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with("/")) return refuse("file address without an absolute path: \"" + name + "\"");
    const auto decoded = percentDecode(rest);
    // The NUL test is repeated because "%00" turns into one only on decoding.
    if (!decoded || decoded->find('\0') != std::string::npos) {
      return refuse("malformed file address: \"" + name + "\"");
    }
    pathText = *decoded;
  } else if (!scheme.empty()) {
    return refuse("unsupported address: \"" + name + "\"");
  }

  const fs::path path(pathText);
  if (path.is_absolute()) {
    for (const fs::path& folder : paths_.dataDir.folders())
      if (isWithin(folder, path)) return path.lexically_normal();
    if (isWithin(paths_.storageDir, path)) return path.lexically_normal();
    return refuse("outside the data and storage folders: \"" + name + "\"");
  }
  // A relative name may not hold ".." anywhere: even "a/../b" is refused, although it would stay
  // inside.
  for (const fs::path& part : path) {
    if (part == "..") return refuse("file name leaves the data folder: \"" + name + "\"");
  }
  if (paths_.dataDir.empty()) return refuse("no data folder for \"" + name + "\"");
  return (paths_.dataDir / path).lexically_normal();
}

LoadHandle Loader::load(const LoadRequest& request, LoadCallbacks callbacks, rt::OwnerId owner) {
  prune();
  const LoadHandle handle = nextHandle_++;
  if (!isHttpUrl(request.url)) {
    startLocal(handle, request, std::move(callbacks), owner);
    return handle;
  }
  HttpHandlers handlers;
  handlers.onProgress = callbacks.onProgress;
  handlers.onStatus = callbacks.onStatus;
  handlers.onError = callbacks.onError;
  // Wrapped only when set. A wrapper around an empty function would look set to the client, and
  // calling it would throw.
  if (callbacks.onComplete) {
    handlers.onComplete = [kind = request.kind, done = std::move(callbacks.onComplete)](std::string body) {
      done(makeLoaded(kind, std::move(body)));
    };
  }
  Entry entry;
  entry.owner = owner;
  // Fills the first two request options; the low-speed time keeps its -1 and so the client's
  // value. get() runs no handler itself, so the entry is in place before the first callback.
  entry.remote = http_.get(request.url, std::move(handlers), owner, {request.totalTimeoutMs, request.maxBytes});
  entries_.emplace(handle, std::move(entry));
  return handle;
}

void Loader::startLocal(LoadHandle handle, const LoadRequest& request, LoadCallbacks callbacks, rt::OwnerId owner) {
  auto state = std::make_shared<Local>();
  Entry entry;
  entry.owner = owner;
  entry.local = state;
  entries_.emplace(handle, std::move(entry));

  std::string why;
  std::optional<fs::path> path = resolveLocal(request.url, &why);
  // The turns capture the loop and not this, as the Loader may be gone when they run. A path that
  // was refused is reported from the first turn too, after load() has returned the handle.
  rt::EventLoop* loop = &loop_;
  auto shared = std::make_shared<LoadCallbacks>(std::move(callbacks));
  // First turn: read the file and report its size; a later turn completes, so
  // a handler that cancels on progress stops the completion.
  loop_.post(owner, [loop, state, shared, owner, path = std::move(path), why = std::move(why),
                     name = request.url, kind = request.kind, maxBytes = request.maxBytes]() {
    if (state->cancelled) return;
    if (!path) {
      // Marked done ahead of the handler, so that inFlight() called from it no longer counts this
      // load.
      state->done = true;
      if (shared->onError) shared->onError(why);
      return;
    }
    FileRead read = readWholeFile(*path, name, maxBytes);
    if (!read.error.empty()) {
      state->done = true;
      if (shared->onError) shared->onError(read.error);
      return;
    }
    const std::uint64_t size = read.data.size();
    // An empty file gives no progress call but still completes.
    if (size > 0 && shared->onProgress) {
      shared->onProgress(size, size);
      if (state->cancelled || !loop->ownerAlive(owner)) return;
    }
    auto data = std::make_shared<LoadedData>(makeLoaded(kind, std::move(read.data)));
    loop->post(owner, [state, shared, data]() {
      if (state->cancelled) return;
      state->done = true;
      if (shared->onComplete) shared->onComplete(*data);
    });
  });
}

// A file load can be cancelled from its own handler: erasing the entry drops only one of the
// references to the Local record.
void Loader::cancel(LoadHandle handle) {
  const auto it = entries_.find(handle);
  if (it == entries_.end()) return;
  if (it->second.local) it->second.local->cancelled = true;
  if (it->second.remote != 0) http_.cancel(it->second.remote);
  entries_.erase(it);
}

// A remote id of 0 marks a file load, since HttpClient never gives out 0. For the rest the client
// is asked, and it answers false for ids it has already dropped.
bool Loader::entryLive(const Entry& entry) const {
  if (entry.remote != 0) return http_.active(entry.remote);
  return entry.local && !entry.local->done && !entry.local->cancelled && loop_.ownerAlive(entry.owner);
}

std::size_t Loader::inFlight() const {
  std::size_t count = 0;
  for (const auto& [handle, entry] : entries_) {
    if (entryLive(entry)) ++count;
  }
  return count;
}

std::size_t Loader::localInFlight() const {
  std::size_t count = 0;
  for (const auto& [handle, entry] : entries_) {
    if (entry.remote == 0 && entryLive(entry)) ++count;
  }
  return count;
}

// Called from load() alone, so the map does not grow with each finished load.
void Loader::prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (entryLive(it->second)) {
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
}

}  // namespace plat
