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
  // One buffer encoded into again and again, as a save writes its record:
  // each encode into it after the first goes through what the one before
  // kept.
  rt::Bytes out;
  try {
    rt::amf3::encodeInto(first.value, out);
  } catch (const rt::amf3::EncodeError& e) {
    // A typed object may carry a sealed member with an empty name, which has
    // no anonymous form; nothing else that decodes may fail to encode.
    if (std::string(e.what()).find("empty name") == std::string::npos) failWith("encode failed", e.what());
    return 0;
  }
  const rt::Bytes once = out;
  rt::amf3::DecodeResult second = rt::amf3::decode(once);
  if (!second.ok) failWith("re-decode failed", second.error);
  // Compared as trees, NaN equal to NaN. What decodes holds only what
  // survives the trip: XML is already text, an array with an associative
  // part already an object, a typed object already anonymous. Whether two
  // places share one list, object or byte array is not compared.
  long budget = 100000;
  if (smallTree(first.value, budget) && !first.value.deepEquals(second.value))
    failWith("round trip changed the value", first.value.debugString() + " vs " + second.value.debugString());
  // The value read back is written as the first was, though none of its
  // lists and objects is one the encode before met.
  rt::amf3::encodeInto(second.value, out);
  if (out != once) failWith("encoding is not stable", first.value.debugString());
  // Written again unchanged, it is copied from the encode before.
  rt::amf3::encodeInto(second.value, out);
  if (out != once) failWith("encoding an unchanged value again changed the bytes", first.value.debugString());
  return 0;
}
