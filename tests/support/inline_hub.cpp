/*
 * Registers a scriptless hub class, builds the global domain on that registry, then installs an
 * environment pointing at the harness's own loop and storage. Each load runs a new loader on the
 * same loop and registry, and loadHub narrows the resulting root.
 */
#include "tests/support/inline_hub.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>

namespace test_support {

InlineHub::InlineHub(Options options) {
  if (options.storage) {
    char templ[] = "/tmp/dh-hub-XXXXXX";
    if (::mkdtemp(templ)) dir_ = templ;
    storage = std::make_unique<plat::Storage>(dir_.string());
  }
  registry.add("BareHub", rt::ClassKind::Clip, [](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> {
    auto hub = std::make_shared<shell::GameShell>();
    // Frames count from 1, so the last one, kFrames, is included.
    for (int frame = 1; frame <= shell::GameShell::kFrames; ++frame) hub->removeFrameScript(frame);
    return hub;
  });
  global = rt::ClassDomain::createGlobal(options.globalDomain, registry);
  shell::Environment env;
  env.loop = &loop;
  env.storage = storage.get();
  environment_.emplace(env);
}

InlineHub::~InlineHub() {
  // The environment holds raw pointers to loop and storage, so it goes first, before the folder is
  // deleted.
  environment_.reset();
  if (!dir_.empty()) {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::shared_ptr<rt::DisplayObject> InlineHub::load(const char* text, std::shared_ptr<rt::ClassDomain> domain) {
  rt::MovieLoader::Options options;
  options.registry = &registry;
  auto loader = std::make_unique<rt::MovieLoader>(loop, ".", options);
  loader->addErrorListener(rt::MovieLoader::ErrorListener::anonymous(
      [](rt::MovieLoader&, const rt::MovieLoadError& e) { ADD_FAILURE() << e.text(); }));
  loader->loadBytes(std::string(text), std::move(domain));
  loop.runDue();
  EXPECT_TRUE(loader->loaded());
  // Taken before the move below, which leaves loader null.
  std::shared_ptr<rt::DisplayObject> root = loader->content();
  loaders_.push_back(std::move(loader));
  return root;
}

std::shared_ptr<shell::GameShell> InlineHub::loadHub(const char* text, std::shared_ptr<rt::ClassDomain> domain) {
  return std::dynamic_pointer_cast<shell::GameShell>(load(text, std::move(domain)));
}

}  // namespace test_support
