/*
 * Parses XML text with pugixml and turns the element tree into nested Values: objects, lists and
 * strings. parseDocument checks for a single root element, then convert walks down from it
 * recursively; parse and rootName each run that whole path and hand back one half of the result.
 * Too much nesting travels up the recursion as an exception, which parseDocument turns into an
 * ordinary error.
 */
#include "runtime/value/xml.h"

#include <pugixml.hpp>

namespace rt::xml {

namespace {

struct TooDeep {};

bool blank(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Goes over the children twice: first to gather text and see whether there are elements, which
// decides between string and object, then to convert the elements. An element with attribute
// x="1", text hi and a child B holding 2 becomes an object with @x "1", B "2" and #text "hi".
Value convert(const pugi::xml_node& node, int depth, bool isRoot) {
  // The root is depth 0, so 256 levels pass and the 257th throws.
  if (depth >= kMaxDepth) throw TooDeep{};
  std::string text;
  bool hasElements = false;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata: text += child.value(); break;
      case pugi::node_element: hasElements = true; break;
      default: break;
    }
  }
  const bool hasAttributes = static_cast<bool>(node.first_attribute());
  if (!isRoot && !hasElements && !hasAttributes) return Value(std::move(text));

  ObjectRef obj = makeObject();
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    obj->set(std::string("@") + a.name(), Value(std::string(a.value())));
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    Value v = convert(child, depth + 1, false);
    const Value* existing = obj->find(child.name());
    if (!existing) {
      obj->set(child.name(), std::move(v));
    } else if (existing->isList()) {
      // Element values are never lists, so a list here means a repeated name.
      existing->list()->push(std::move(v));
    } else {
      // The earlier value is copied into the list before set replaces the member that existing
      // points to.
      obj->set(child.name(), Value(makeList({*existing, std::move(v)})));
    }
  }
  if (!blank(text)) obj->set("#text", Value(std::move(text)));
  return Value(obj);
}

}  // namespace

std::optional<Document> parseDocument(std::string_view text, std::string* error) {
  auto setError = [&](std::string message) {
    if (error) *error = std::move(message);
  };
  pugi::xml_document doc;
  // parse_fragment makes pugixml accept top-level text and a missing root, so both are checked
  // below. parse_ws_pcdata_single keeps whitespace that is an element's only child: an element
  // holding one space gives " ", not "".
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(),
                                                  pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment,
                                                  pugi::encoding_auto);
  if (!result) {
    setError(std::string("xml: ") + result.description() + " at byte " + std::to_string(result.offset));
    return std::nullopt;
  }
  pugi::xml_node root;
  for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) {
      if (root) {
        setError(std::string("xml: more than one root element ('") + root.name() + "' and '" + child.name() + "')");
        return std::nullopt;
      }
      root = child;
    } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (!blank(child.value())) {
        setError("xml: text outside the root element");
        return std::nullopt;
      }
    }
  }
  if (!root) {
    setError("xml: no root element");
    return std::nullopt;
  }
  try {
    return Document{root.name(), convert(root, 0, true)};
  } catch (const TooDeep&) {
    setError("xml: elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
}

std::optional<Value> parse(std::string_view text, std::string* error) {
  auto doc = parseDocument(text, error);
  if (!doc) return std::nullopt;
  return std::move(doc->root);
}

// Converts the whole tree too, so excessive nesting fails here although only the name is wanted.
std::optional<std::string> rootName(std::string_view text, std::string* error) {
  auto doc = parseDocument(text, error);
  if (!doc) return std::nullopt;
  return std::move(doc->rootName);
}

}  // namespace rt::xml
