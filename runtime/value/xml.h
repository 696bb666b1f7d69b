// Remote XML files (the level version file, configuration and promotion
// files) read into Values.
//
// The root element becomes an object. Inside it, each element gives:
//   - its attributes as members "@name" (text);
//   - its child elements as members named after them; a name that occurs more
//     than once becomes a list of the children's values in document order;
//   - with neither child elements nor attributes: its text as it stands (text
//     and CDATA sections joined, entities decoded, nothing trimmed), "" when
//     empty;
//   - otherwise an object, whose text, when it is more than whitespace, is
//     the member "#text".
// The root element is always an object, even when it holds only text.
// Comments and processing instructions are ignored. Values are always text:
// callers convert ("<L1>2</L1>" gives "2").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/value/value.h"

namespace rt::xml {

// Nesting deeper than this is refused.
constexpr int kMaxDepth = 256;

struct Document {
  std::string rootName;
  Value root;  // an object
};

// Malformed XML, a document without a root element or with more than one, and
// excessive nesting give nullopt and, when error is given, a description with
// the byte offset where one is known.
std::optional<Document> parseDocument(std::string_view text, std::string* error = nullptr);
// The root element as an object.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);
// The name of the root element.
std::optional<std::string> rootName(std::string_view text, std::string* error = nullptr);

}  // namespace rt::xml
