// How a movie is loaded: into which class domain, and whether a policy file
// is asked for first (the game never asks for one).
#pragma once

#include <memory>

namespace rt {

class ClassDomain;

struct LoadContext {
  std::shared_ptr<ClassDomain> applicationDomain;
  bool checkPolicyFile = false;
};

}  // namespace rt
