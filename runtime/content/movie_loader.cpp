/*
 * Carries a movie from a file or a byte string to a running root object, reporting to listeners on
 * the way. The load calls pack their arguments into an Input and hand it to start(), which drops
 * the previous movie, creates an owner for the attempt and queues run() on the event loop. run()
 * reads, parses, checks behaviours and builds the root, ending in the complete listeners, in
 * fail(), or silently when the attempt was superseded. attemptOwner_ decides this: it is non-zero
 * while a load is pending and is compared again after listeners or the root's construction have
 * run.
 */
#include "runtime/core/log.h"
#include "runtime/content/movie_loader.h"

#include <map>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

namespace rt {

namespace fs = std::filesystem;

std::string MovieLoadError::text() const {
  std::string out = source.empty() ? std::string("movie") : source;
  if (line > 0) out.append(":").append(std::to_string(line));
  out.append(": ").append(message);
  return out;
}

// Works from the registry's entries and makes no instance, so a bad package is refused before its
// classes are constructed.
std::vector<content::Diagnostic> checkBehaviours(const content::Package& package, const ClassRegistry& registry) {
  std::vector<content::Diagnostic> out;
  auto problem = [&](int line, std::string message) { out.push_back({package.source, line, std::move(message)}); };
  for (const content::SymbolDef& s : package.symbols) {
    if (s.behaviour.empty()) continue;
    const ClassRegistry::Entry* entry = registry.find(s.behaviour);
    if (!entry) {
      problem(s.line, "class '" + s.behaviour + "' of symbol '" + s.name + "' is not part of the application");
      continue;
    }
    const content::ClipDef* clip = s.clip();
    if (clip) {
      const bool fits = entry->kind == ClassKind::Clip || (clip->container && entry->kind == ClassKind::Container);
      if (!fits) {
        problem(s.line, "class '" + s.behaviour + "' makes " + (entry->kind == ClassKind::Object ? "an " : "a ") +
                            classKindName(entry->kind) + "; " + (clip->container ? "a container" : "a clip") +
                            " needs a " + (clip->container ? "container or clip" : "clip") + " class");
        continue;
      }
      if (entry->operations.empty()) continue;
      for (const auto& [frame, action] : clip->actions) {
        if (action.op == content::FrameAction::Op::Call && !entry->operations.count(action.method))
          problem(action.line, "class '" + s.behaviour + "' has no operation '" + action.method + "'");
      }
    }
  }
  // Call problems carry the action's line, so the list can be out of order; run() reports the
  // front entry as the main error, which this makes the lowest line.
  std::stable_sort(out.begin(), out.end(),
                   [](const content::Diagnostic& a, const content::Diagnostic& b) { return a.line < b.line; });
  return out;
}

struct MovieLoader::Input {
  bool fromFile = false;
  fs::path path;
  std::string bytes;
  std::string source;
  std::string error;  // known before reading (a bad packaged name)
};

MovieLoader::MovieLoader(EventLoop& loop, DataPath dataDir) : MovieLoader(loop, std::move(dataDir), Options{}) {}

// A null registry or hooks selects the global one, and a parent owner of 0 the loop's root owner.
MovieLoader::MovieLoader(EventLoop& loop, DataPath dataDir, Options options)
    : loop_(loop),
      dataDir_(std::move(dataDir)),
      registry_(options.registry ? options.registry : &ClassRegistry::global()),
      hooks_(options.hooks ? options.hooks : &UnloadHooks::global()),
      parentOwner_(options.parentOwner ? options.parentOwner : loop.rootOwner()),
      alive_(std::make_shared<bool>(true)) {}

// Clearing the flag tells a listener loop further up the stack, which holds its own copy of
// alive_, to return without touching the loader. Unload listeners are not called from here; the
// movie unloads through its own destructor once its last reference goes.
MovieLoader::~MovieLoader() {
  *alive_ = false;
  close();
}

void MovieLoader::loadPackaged(const std::string& name, std::shared_ptr<ClassDomain> domain) {
  auto input = std::make_shared<Input>();
  input->fromFile = true;
  // A bare name is a movie of the movies folder, with or without its
  // extension; anything else is a path inside the data folder.
  fs::path relative(name);
  // If the extension were .x, both "menu" and "menu.x" would become kMovieFolder/menu.x, while
  // "a/b" is used as written.
  if (name.find('/') == std::string::npos) {
    const bool hasExtension = relative.extension() == kMovieExtension;
    relative = fs::path(kMovieFolder) / (hasExtension ? name : name + std::string(kMovieExtension));
  }
  input->source = relative.generic_string();
  // Compared part by part: "a/../b" is refused though it stays inside, and "a..b" passes. Absolute
  // names are refused too, as joining one to dataDir_ would discard dataDir_. The error reaches
  // listeners through run().
  const bool climbs = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
  if (name.empty() || relative.is_absolute() || climbs)
    input->error = "'" + name + "' is not the name of a packaged movie";
  input->path = dataDir_ / relative;
  start(std::move(input), std::move(domain));
}

void MovieLoader::loadFile(const fs::path& path, std::shared_ptr<ClassDomain> domain) {
  auto input = std::make_shared<Input>();
  input->fromFile = true;
  input->path = path;
  input->source = path.string();
  start(std::move(input), std::move(domain));
}

void MovieLoader::loadBytes(std::string bytes, std::shared_ptr<ClassDomain> domain, std::string source) {
  auto input = std::make_shared<Input>();
  input->bytes = std::move(bytes);
  input->source = std::move(source);
  if (input->bytes.size() > kMaxMovieBytes) {
    input->bytes.clear();
    input->error = "the movie is larger than " + std::to_string(kMaxMovieBytes) + " bytes";
  }
  start(std::move(input), std::move(domain));
}

void MovieLoader::loadBytes(const Bytes& bytes, std::shared_ptr<ClassDomain> domain, std::string source) {
  loadBytes(std::string(bytes.begin(), bytes.end()), std::move(domain), std::move(source));
}

namespace {
std::map<std::string, MovieLoader::LoadStub>& loadStubs() {
  static std::map<std::string, MovieLoader::LoadStub> stubs;
  return stubs;
}
}  // namespace

void MovieLoader::setLoadStub(const std::string& movieName, std::optional<LoadStub> stub) {
  if (stub) loadStubs()[movieName] = *stub;
  else loadStubs().erase(movieName);
}

void MovieLoader::clearLoadStubs() { loadStubs().clear(); }

void MovieLoader::start(std::shared_ptr<Input> input, std::shared_ptr<ClassDomain> domain) {
  // Goes first because it also ends a pending attempt and resets domain_, which is set anew below.
  unload();
  source_ = input->source;
  domain_ = domain ? std::move(domain) : ClassDomain::create(input->source);
  const OwnerId attempt = loop_.createOwner(parentOwner_);
  attemptOwner_ = attempt;
  double delay = 0;
  // Stubs match the file name without folder or extension, so movies/menu.x is found under "menu".
  auto stub = loadStubs().find(fs::path(input->source).stem().string());
  if (stub != loadStubs().end()) {
    if (stub->second.fail && input->error.empty()) input->error = "the load of " + input->source + " was stubbed to fail";
    delay = stub->second.delayMs;
  }
  auto go = [this, input = std::move(input), attempt] {
    // The id is compared so that a task left over from an older attempt does nothing.
    if (attemptOwner_ == attempt) run(input);
  };
  if (delay > 0) loop_.setTimeout(attempt, delay, std::move(go));
  else loop_.post(attempt, std::move(go));
}

void MovieLoader::close() {
  if (attemptOwner_ == 0) return;
  const OwnerId attempt = attemptOwner_;
  // Zeroed before the release, so code reached from it already sees no pending load. A movie that
  // has finished loading is not affected.
  attemptOwner_ = 0;
  loop_.releaseOwner(attempt);
}

void MovieLoader::unload() {
  close();
  domain_.reset();
  if (!movie_) return;
  // Moved out before anything else runs, so hooks and listeners see content() as null, and held
  // until the listeners are done.
  std::shared_ptr<Movie> movie = std::move(movie_);
  movie_.reset();
  movie->unload();
  auto alive = alive_;
  // The list is copied so listeners may add or remove others; after each call alive tells whether
  // the loader was destroyed, since then no member may be read.
  for (const auto& l : std::vector<UnloadListener>(unload_)) {
    l(*this);
    if (!*alive) return;
  }
}

std::shared_ptr<DisplayObject> MovieLoader::content() const { return movie_ ? movie_->root() : nullptr; }

void MovieLoader::run(const std::shared_ptr<Input>& input) {
  const OwnerId attempt = attemptOwner_;
  auto alive = alive_;
  auto current = [&] { return *alive && attemptOwner_ == attempt; };
  if (!input->error.empty()) return fail({input->source, 0, input->error, {}});

  std::string text;
  if (input->fromFile) {
    std::error_code ec;
    const auto size = fs::file_size(input->path, ec);
    if (ec) return fail({input->source, 0, "cannot read the movie: " + ec.message(), {}});
    if (size > kMaxMovieBytes)
      return fail({input->source, 0, "the movie is larger than " + std::to_string(kMaxMovieBytes) + " bytes", {}});
    std::ifstream in(input->path, std::ios::binary);
    text.resize(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken gives a short read and fails here.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
      return fail({input->source, 0, "cannot read the movie", {}});
  } else {
    text = std::move(input->bytes);
  }

  const auto total = static_cast<std::uint64_t>(text.size());
  // Sent once, with the bytes already in memory, so a 2048-byte movie reports 2048 of 2048.
  for (const auto& l : std::vector<ProgressListener>(progress_)) {
    l(*this, total, total);
    if (!current()) return;
  }

  content::ParseResult parsed = content::parsePackage(text, input->source);
  if (!parsed.ok()) {
    const content::Diagnostic& first = parsed.errors.front();
    // The initialisers are evaluated left to right, so the message is copied before the vector
    // that first refers into is moved.
    return fail({input->source, first.line, first.message, std::move(parsed.errors)});
  }
  std::vector<content::Diagnostic> problems = checkBehaviours(*parsed.package, *registry_);
  if (!problems.empty()) {
    const content::Diagnostic first = problems.front();
    return fail({input->source, first.line, first.message, std::move(problems)});
  }

  // Owned below parentOwner_, not below the attempt, so releasing the attempt does not end the
  // movie's timers.
  auto movie = std::make_shared<Movie>(parsed.package, domain_, *registry_, loop_, parentOwner_, *hooks_);
  std::string why;
  if (!movie->makeRoot(why)) {
    movie->unload();
    const content::SymbolDef* root = parsed.package->rootSymbol();
    return fail({input->source, root ? root->line : 0, why, {}});
  }
  if (!current()) {  // the root's construction started another load or closed this one
    movie->unload();
    return;
  }
  attemptOwner_ = 0;
  loop_.releaseOwner(attempt);
  movie_ = std::move(movie);
  for (const auto& l : std::vector<CompleteListener>(complete_)) {
    l(*this);
    if (!*alive) return;
  }
}

// The attempt is ended before listeners hear of it, so one may start the next load at once; the
// remaining listeners still get this error, which is held by value.
void MovieLoader::fail(MovieLoadError error) {
  const OwnerId attempt = attemptOwner_;
  attemptOwner_ = 0;
  if (attempt) loop_.releaseOwner(attempt);
  log::warn("cannot load movie: " + error.text());
  auto alive = alive_;
  for (const auto& l : std::vector<ErrorListener>(error_)) {
    l(*this, error);
    if (!*alive) return;
  }
}

namespace {
// Adding a listener again keeps its first position and does not make it run twice.
template <class L>
void addOnce(std::vector<L>& list, const L& listener) {
  for (const auto& l : list)
    if (l.sameAs(listener)) return;
  list.push_back(listener);
}
template <class L>
void removeFrom(std::vector<L>& list, const L& listener) {
  std::erase_if(list, [&](const L& l) { return l.sameAs(listener); });
}
template <class L>
bool contains(const std::vector<L>& list, const L& listener) {
  return std::any_of(list.begin(), list.end(), [&](const L& l) { return l.sameAs(listener); });
}
}  // namespace

void MovieLoader::addCompleteListener(const CompleteListener& l) { addOnce(complete_, l); }
void MovieLoader::removeCompleteListener(const CompleteListener& l) { removeFrom(complete_, l); }
bool MovieLoader::hasCompleteListener(const CompleteListener& l) const { return contains(complete_, l); }
void MovieLoader::addProgressListener(const ProgressListener& l) { addOnce(progress_, l); }
void MovieLoader::removeProgressListener(const ProgressListener& l) { removeFrom(progress_, l); }
void MovieLoader::addErrorListener(const ErrorListener& l) { addOnce(error_, l); }
void MovieLoader::removeErrorListener(const ErrorListener& l) { removeFrom(error_, l); }
bool MovieLoader::hasErrorListener(const ErrorListener& l) const { return contains(error_, l); }
void MovieLoader::addUnloadListener(const UnloadListener& l) { addOnce(unload_, l); }
void MovieLoader::removeUnloadListener(const UnloadListener& l) { removeFrom(unload_, l); }

}  // namespace rt
