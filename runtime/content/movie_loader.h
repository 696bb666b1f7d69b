// Loads content packages ("movies") into class domains, asynchronously.
//
// A load reads the package (from the application's data folder, from a file
// in application storage, or from bytes), parses and validates it, checks
// that every behaviour class it names is registered with a fitting kind,
// defines its classes in the given domain and makes its root. Nothing of this
// happens inside the load call: the work runs on a later turn of the event
// loop (EventLoop::post, no virtual time passes), which then calls the
// progress listeners once (bytes read of bytes total), then the complete
// listeners, or the error listeners with the file, line and reason. A corrupt
// or truncated package is a load error, never a crash.
//
// One loader holds at most one movie. A new load first unloads the movie it
// holds and cancels the load still pending, whose listeners are then never
// called; close() cancels a pending load; unload() also unloads the loaded
// movie (its timers, tweens, stage listeners and sounds end, see movie.h) and
// calls the unload listeners. Destroying the loader cancels what is pending;
// a loaded movie lives on while its Movie is held elsewhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/package.h"
#include "runtime/core/data_path.h"
#include "runtime/core/callback.h"
#include "runtime/loop/event_loop.h"

namespace rt {

class DisplayObject;

// The file extension of packaged and stored movies.
inline constexpr std::string_view kMovieExtension = ".movie";
// The folder of packaged movies inside the application's data folder.
inline constexpr std::string_view kMovieFolder = "movies";
// Larger inputs are refused before they are read.
inline constexpr std::uint64_t kMaxMovieBytes = 64ull << 20;

struct MovieLoadError {
  std::string source;  // the file, or the name given for bytes
  int line = 0;        // 0 when the problem is not at a line (missing file)
  std::string message;
  std::vector<content::Diagnostic> details;  // every problem found, first one first
  // "source:line: message"
  std::string text() const;
};

class MovieLoader {
 public:
  using CompleteListener = Callback<MovieLoader&>;
  using ProgressListener = Callback<MovieLoader&, std::uint64_t, std::uint64_t>;
  using ErrorListener = Callback<MovieLoader&, const MovieLoadError&>;
  using UnloadListener = Callback<MovieLoader&>;

  struct Options {
    ClassRegistry* registry = nullptr;  // null: ClassRegistry::global()
    UnloadHooks* hooks = nullptr;       // null: UnloadHooks::global()
    OwnerId parentOwner = 0;            // owner above the movies' owners; 0: the loop's root owner
  };

  // dataDir: the application's own data folder (the build passes
  // DH_SOURCE_DATA_DIR), possibly with an overlay; packaged movies are in its
  // "movies" folder.
  MovieLoader(EventLoop& loop, DataPath dataDir);
  MovieLoader(EventLoop& loop, DataPath dataDir, Options options);
  ~MovieLoader();
  MovieLoader(const MovieLoader&) = delete;
  MovieLoader& operator=(const MovieLoader&) = delete;

  // Each load goes into domain; a null domain gives the movie a new domain
  // of its own below the global domain.
  //
  // A packaged movie by name ("main", "DE_1" or "DE_1.movie": the file
  // <dataDir>/movies/DE_1.movie) or by a path relative to the data folder
  // ("movies/CL_UI.movie"). A name that climbs out of the data folder is a
  // load error.
  void loadPackaged(const std::string& name, std::shared_ptr<ClassDomain> domain);
  // A movie file anywhere, such as a level stored in application storage.
  void loadFile(const std::filesystem::path& path, std::shared_ptr<ClassDomain> domain);
  // A movie held in memory (a download); source names it in messages.
  void loadBytes(std::string bytes, std::shared_ptr<ClassDomain> domain, std::string source = "bytes");
  void loadBytes(const Bytes& bytes, std::shared_ptr<ClassDomain> domain, std::string source = "bytes");

  // Stubs for tests and the headless driver: every later load of the named
  // movie (its file name without folder and extension, "DesignPanel") fails,
  // or completes delayMs later than it would. nullopt removes the stub.
  struct LoadStub {
    bool fail = false;
    double delayMs = 0;
  };
  static void setLoadStub(const std::string& movieName, std::optional<LoadStub> stub);
  static void clearLoadStubs();

  // Cancels the pending load, if any; its listeners are never called.
  void close();
  void stop() { close(); }
  // close(), then unloads the loaded movie and calls the unload listeners.
  void unload();

  bool loading() const { return attemptOwner_ != 0; }
  bool loaded() const { return movie_ != nullptr; }
  // The loaded movie's root (null until a load completes).
  std::shared_ptr<DisplayObject> content() const;
  const std::shared_ptr<Movie>& movie() const { return movie_; }
  // The domain of the loaded movie, or of the pending load; null after unload().
  const std::shared_ptr<ClassDomain>& domain() const { return domain_; }
  // The path or name of the last load started.
  const std::string& source() const { return source_; }

  // Adding a listener that is already there has no effect.
  void addCompleteListener(const CompleteListener& listener);
  void removeCompleteListener(const CompleteListener& listener);
  bool hasCompleteListener(const CompleteListener& listener) const;
  void addProgressListener(const ProgressListener& listener);
  void removeProgressListener(const ProgressListener& listener);
  void addErrorListener(const ErrorListener& listener);
  void removeErrorListener(const ErrorListener& listener);
  bool hasErrorListener(const ErrorListener& listener) const;
  void addUnloadListener(const UnloadListener& listener);
  void removeUnloadListener(const UnloadListener& listener);

 private:
  struct Input;
  void start(std::shared_ptr<Input> input, std::shared_ptr<ClassDomain> domain);
  void run(const std::shared_ptr<Input>& input);
  void fail(MovieLoadError error);

  EventLoop& loop_;
  DataPath dataDir_;
  ClassRegistry* registry_;
  UnloadHooks* hooks_;
  OwnerId parentOwner_;
  OwnerId attemptOwner_ = 0;
  std::shared_ptr<ClassDomain> domain_;
  std::shared_ptr<Movie> movie_;
  std::string source_;
  std::shared_ptr<bool> alive_;

  std::vector<CompleteListener> complete_;
  std::vector<ProgressListener> progress_;
  std::vector<ErrorListener> error_;
  std::vector<UnloadListener> unload_;
};

// Checks what parsing cannot: that every behaviour a package names is
// registered, with a kind that fits its symbol, and that every `call` action
// names an operation its class declares (when the class declares any).
std::vector<content::Diagnostic> checkBehaviours(const content::Package& package, const ClassRegistry& registry);

}  // namespace rt
