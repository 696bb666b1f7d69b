// The one loader of text and byte data, for remote addresses and local files
// alike.
//
// A request names either
//   - an http(s) address: fetched with the HttpClient;
//   - an absolute path or a file:// address inside the application's data
//     folder or its storage folder (a stored level movie, a stored promotion);
//   - a name relative to the application's data folder ("Duskhollow_Language -
//     Level_3.csv"), which may not climb out of it with "..".
// Both kinds answer with the same handlers: onStatus (remote only, see
// HttpClient), onProgress, then onComplete or onError. Local loads complete
// asynchronously, on a later turn of the loop, never inside load(); a missing
// or unreadable file is an error. Text loads are UTF-8; a leading byte-order
// mark is removed.
//
// After cancel(handle), or once the owner has been released, none of the
// request's handlers runs again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/http_client.h"
#include "runtime/core/data_path.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"

namespace plat {

enum class LoadKind { Text, Bytes };

struct LoadRequest {
  std::string url;  // http(s) address, local path or data-folder name
  LoadKind kind = LoadKind::Text;
  // For an http(s) address: the longest time the whole load may take (see
  // HttpRequestOptions); below 0: the HTTP client's own limit. Local loads
  // ignore it.
  long totalTimeoutMs = -1;
  // The most the load may take in, local or remote (see
  // HttpRequestOptions::maxBodyBytes); 0: the HTTP client's limit. A larger
  // body or file ends in onError.
  std::uint64_t maxBytes = 0;
};

// What a completed load carries: text for a Text load, bytes for a Bytes load
// (never null then).
struct LoadedData {
  LoadKind kind = LoadKind::Text;
  std::string text;
  rt::BytesRef bytes;
};

struct LoadCallbacks {
  std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;  // total 0: unknown
  std::function<void(int status)> onStatus;
  std::function<void(const LoadedData& data)> onComplete;
  std::function<void(const std::string& message)> onError;
};

using LoadHandle = std::uint64_t;  // 0 is never a valid handle

struct LoaderPaths {
  rt::DataPath dataDir;              // the application's packaged data (and its overlay)
  std::filesystem::path storageDir;  // application storage (may be empty)
};

class Loader {
 public:
  using Request = LoadRequest;
  using Callbacks = LoadCallbacks;

  Loader(rt::EventLoop& loop, HttpClient& http, LoaderPaths paths);
  ~Loader();
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  LoadHandle load(const LoadRequest& request, LoadCallbacks callbacks, rt::OwnerId owner);
  // Stops the load; none of its handlers runs afterwards. Unknown or finished
  // handles are ignored.
  void cancel(LoadHandle handle);
  // Loads started and not yet finished, remote and local.
  std::size_t inFlight() const;
  // The local ones alone (a remote load is also a request of the HttpClient).
  std::size_t localInFlight() const;

  // The file a local request names, or nothing (with the reason in *why) when
  // the name is not acceptable. Exposed for the callers that test for a file
  // before loading it.
  std::optional<std::filesystem::path> resolveLocal(const std::string& name, std::string* why = nullptr) const;

  const LoaderPaths& paths() const { return paths_; }

  // A Text load's body as the handlers get it: the bytes as they are, less a
  // leading UTF-8 byte-order mark.
  static std::string textFromBody(std::string body);

 private:
  struct Local;
  struct Entry {
    HttpRequestId remote = 0;
    std::shared_ptr<Local> local;
    rt::OwnerId owner = 0;
  };

  void startLocal(LoadHandle handle, const LoadRequest& request, LoadCallbacks callbacks, rt::OwnerId owner);
  bool entryLive(const Entry& entry) const;
  void prune();

  rt::EventLoop& loop_;
  HttpClient& http_;
  LoaderPaths paths_;
  LoadHandle nextHandle_ = 1;
  std::map<LoadHandle, Entry> entries_;
};

}  // namespace plat
