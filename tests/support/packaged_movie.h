// A fixture that loads one packaged movie from the shipped data folder into a
// class domain of its own ("shell", under a global "app") over a registry of
// the test's own, and runs the loop until the load has finished. Header-only
// and on the runtime alone.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/loop/event_loop.h"

namespace test_support {

class PackagedMovieTest : public ::testing::Test {
 protected:
  // registerClasses, when given, fills the registry before the domains are
  // made: the classes the movie's symbols are bound to.
  explicit PackagedMovieTest(const std::string& movie,
                             const std::function<void(rt::ClassRegistry&)>& registerClasses = {}) {
    if (registerClasses) registerClasses(registry);
    global = rt::ClassDomain::createGlobal("app", registry);
    domain = rt::ClassDomain::create("shell", global);
    rt::MovieLoader::Options options;
    options.registry = &registry;
    loader = std::make_unique<rt::MovieLoader>(loop, DH_SOURCE_DATA_DIR, options);
    loader->addErrorListener(rt::MovieLoader::ErrorListener::anonymous(
        [this](rt::MovieLoader&, const rt::MovieLoadError& e) { error = e.text(); }));
    loader->loadPackaged(movie, domain);
    loop.runDue();
  }

  rt::EventLoop loop;
  rt::ClassRegistry registry;
  std::shared_ptr<rt::ClassDomain> global;
  std::shared_ptr<rt::ClassDomain> domain;
  std::unique_ptr<rt::MovieLoader> loader;
  std::string error;  // the load error's text, if the load failed
};

}  // namespace test_support
