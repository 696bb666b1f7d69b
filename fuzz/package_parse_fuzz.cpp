// Feeds arbitrary bytes to the content-package parser: it must answer with a
// package or with errors, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/content/package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto result = rt::content::parsePackage(text, "fuzz");
  (void)result;
  return 0;
}
