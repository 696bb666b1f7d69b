// How a movie is loaded: into which class domain, and whether a policy file
// is asked for first (the game never asks for one).
#pragma once

#include <memory>

namespace rt {
class ClassDomain;
}

namespace menus {

struct LoadContext {
  std::shared_ptr<rt::ClassDomain> applicationDomain;
  bool checkPolicyFile = false;
};

}  // namespace menus
