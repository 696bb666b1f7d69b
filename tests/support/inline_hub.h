// The hub over a small inline movie: a test Environment of its own on a
// virtual-clock loop (stand-ins for the rest), a class registry and global
// domain of the test's own that know "BareHub", and loading of movie text.
// The Environment the harness found is restored when it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/display_object.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace test_support {

class InlineHub {
 public:
  struct Options {
    std::string globalDomain = "test-global";  // the name of the test's global domain
    bool storage = false;  // a Storage on a new temporary folder, as the Environment's storage
  };

  // The Environment is stand-ins but for its loop (and storage); the registry holds
  // "BareHub", a GameShell with the main timeline's frames but none of their
  // frame scripts, so that a test can stand it on any frame.
  explicit InlineHub(Options options);
  ~InlineHub();
  InlineHub(const InlineHub&) = delete;
  InlineHub& operator=(const InlineHub&) = delete;

  // Loads movie text into domain and runs the loop until the load is done;
  // a load error, or a load that does not finish, fails the test. The loader
  // is kept as long as the harness.
  std::shared_ptr<rt::DisplayObject> load(const char* text, std::shared_ptr<rt::ClassDomain> domain);
  // load() of a movie whose root is a hub; null when the root is none.
  std::shared_ptr<shell::GameShell> loadHub(const char* text, std::shared_ptr<rt::ClassDomain> domain);

  rt::EventLoop loop{rt::ClockMode::Virtual};
  rt::ClassRegistry registry;
  std::shared_ptr<rt::ClassDomain> global;
  std::unique_ptr<plat::Storage> storage;  // null unless Options::storage

 private:
  std::filesystem::path dir_;
  std::optional<shell::Environment::Scope> environment_;
  std::vector<std::unique_ptr<rt::MovieLoader>> loaders_;
};

}  // namespace test_support
