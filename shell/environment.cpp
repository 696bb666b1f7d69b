#include "shell/environment.h"

namespace shell {

Environment& Environment::current() {
  static Environment env;
  return env;
}

}  // namespace shell
