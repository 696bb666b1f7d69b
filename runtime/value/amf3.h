// AMF3 (Action Message Format 3) encoding and decoding of one Value.
//
// encode writes exactly one value and nothing after it: ints and uints in the
// 29-bit signed range as AMF3 integers, every other int, uint and number as a
// double; lists as dense arrays, objects as anonymous dynamic objects; strings,
// objects and traits go through the reference tables. References to display
// objects and functions cannot be encoded. A list, object or byte array met a
// second time is written as an object reference, so sharing survives a round
// trip; a structure that contains itself is refused (EncodeError), as is an
// object member with an empty name (it would end the member list) and nesting
// deeper than kMaxDepth.
//
// decode never reads past its input and never crashes: truncated or malformed
// bytes, unknown markers, bad references and excessive nesting give an error.
// An array with an associative part decodes into an object holding both parts
// (associative members first, as they stand in the input, then the dense
// indices as decimal keys). AMF3 integers become int, doubles number; typed
// objects become objects holding their sealed then their dynamic members (the
// class name is dropped); XML and XMLDocument values become their text.
// Externalizable objects, vectors and dictionaries are errors, and so is a
// reference to a value that is still being read (a cycle), so a decoded value
// never contains itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "runtime/value/value.h"

namespace rt::amf3 {

class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EncodeError for a value that has no AMF3 form (a reference) or a
// structure that refers to itself.
Bytes encode(const Value& value);
// The same bytes as encode, written into out in place of its contents, so a
// caller that encodes again and again keeps one buffer and its capacity. On
// EncodeError out is left empty. Each thread keeps the strings, lists and
// objects that its last encodeInto met, in their order, and the bytes it
// wrote, with the buffer it wrote into, so that a value much like the one
// written into that buffer before (a record saved again after a small
// change) is written faster: a list or object whose stamp (see rt::Stamp),
// and those of all it holds, show it unchanged since is copied from those
// bytes when the reference tables stand where they stood then. The bytes are
// the same either way.
void encodeInto(const Value& value, Bytes& out);

struct DecodeResult {
  bool ok = false;
  Value value;        // the decoded value when ok
  std::string error;  // what was wrong, with the byte offset, when not ok
  std::size_t consumed = 0;  // bytes read
};

// Decodes one value. Bytes left over after the value are an error unless
// allowTrailing is set. The input is read first without keeping the lists,
// objects, dates, byte arrays and XML texts it holds for later references;
// an input that refers back to one of them is read on to its end that way,
// and then again from its start, keeping them (so such an input takes up to
// twice as long).
DecodeResult decode(const std::uint8_t* data, std::size_t size, bool allowTrailing = false);
inline DecodeResult decode(const Bytes& bytes, bool allowTrailing = false) {
  return decode(bytes.data(), bytes.size(), allowTrailing);
}

// Nesting deeper than this is rejected by the decoder.
constexpr int kMaxDepth = 256;

}  // namespace rt::amf3
