// The game executable.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("duskhollow 0.1.0");
      return 0;
    }
  }
  std::fprintf(stderr, "duskhollow: the game screens are not built yet\n");
  return 0;
}
