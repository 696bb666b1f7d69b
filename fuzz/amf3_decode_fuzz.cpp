// Fuzzes the AMF3 decoder: any input must decode or fail with a message, and
// whatever decodes must survive encode + decode unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/value/amf3.h"

namespace {

using rt::Value;

// Counts the nodes of the value as a tree (shared parts once per place), up
// to limit; comparing trees far larger than their input would take too long.
bool smallTree(const Value& v, long& budget) {
  if (--budget < 0) return false;
  if (auto l = v.list()) {
    for (const Value& item : *l)
      if (!smallTree(item, budget)) return false;
  } else if (auto o = v.object()) {
    for (const auto& [key, member] : *o)
      if (!smallTree(member, budget)) return false;
  }
  return true;
}

[[noreturn]] void failWith(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::amf3::DecodeResult first = rt::amf3::decode(data, size);
  if (!first.ok) {
    if (first.error.empty()) failWith("decode failed without a message", "");
    return 0;
  }
  rt::Bytes once;
  try {
    once = rt::amf3::encode(first.value);
  } catch (const rt::amf3::EncodeError& e) {
    // A typed object may carry a sealed member with an empty name, which has
    // no anonymous form; nothing else that decodes may fail to encode.
    if (std::string(e.what()).find("empty name") == std::string::npos) failWith("encode failed", e.what());
    return 0;
  }
  rt::amf3::DecodeResult second = rt::amf3::decode(once);
  if (!second.ok) failWith("re-decode failed", second.error);
  if (rt::amf3::encode(second.value) != once) failWith("encoding is not stable", first.value.debugString());
  long budget = 100000;
  if (smallTree(first.value, budget) && !first.value.deepEquals(second.value))
    failWith("round trip changed the value", first.value.debugString() + " vs " + second.value.debugString());
  return 0;
}
