/*
 * Turns display objects into dotted text paths and back. pathOf climbs from an object to the main
 * timeline or the stage and joins one segment per level; findByPath parses a path piece by piece
 * and descends through the children. Both rest on one grammar, so a change to what segmentOf
 * writes needs a matching change in parseSegment and select. Two further helpers tell whether an
 * object is shown and where to press it.
 */
#include "app/display_paths.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace app {

namespace {

bool plainChar(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the cast
  // lets names with UTF-8 letters pass.
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7F && c != '.' && c != '[' && c != ']';
}

bool plainText(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!plainChar(c)) return false;
  return true;
}

// An instance name that a NAME segment can hold as it stands.
bool nameFitsSegment(std::string_view name) { return plainText(name) && name[0] != '#' && name[0] != '@'; }

bool parseCount(std::string_view s, int& out) {
  // Nine digits at most stay below the limit of a 32-bit int.
  if (s.empty() || s.size() > 9) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

struct Segment {
  enum class Kind { Name, Class, Index } kind = Kind::Name;
  std::string text;
  int nth = 0;  // Name and Class: which match; Index: the index
};

// Reads one segment; false with *error set when it is malformed.
bool parseSegment(std::string_view seg, Segment& out, std::string* error) {
  if (seg.empty()) {
    *error = "an empty segment";
    return false;
  }
  if (seg[0] == '#') {
    out.kind = Segment::Kind::Index;
    if (!parseCount(seg.substr(1), out.nth)) {
      *error = "'" + std::string(seg) + "': '#' takes a child index (#0, #1, ...)";
      return false;
    }
    return true;
  }
  std::string_view text = seg;
  out.kind = Segment::Kind::Name;
  if (text[0] == '@') {
    out.kind = Segment::Kind::Class;
    text.remove_prefix(1);
  }
  if (!text.empty() && text.back() == ']') {
    const std::size_t open = text.rfind('[');
    // For row[2], open is 3 and the size 6, so one character, the 2, is parsed. For row[] the
    // length is 0 and parseCount refuses it.
    if (open == std::string_view::npos || !parseCount(text.substr(open + 1, text.size() - open - 2), out.nth)) {
      *error = "'" + std::string(seg) + "': [K] takes a count from 0";
      return false;
    }
    text = text.substr(0, open);
  }
  // Checked after the count is cut off, so a bare @, a lone [0] and a leftover bracket as in
  // a[1][2] are all refused.
  if (!plainText(text)) {
    *error = "'" + std::string(seg) + "' names no " + (out.kind == Segment::Kind::Class ? "class" : "instance");
    return false;
  }
  out.text = std::string(text);
  return true;
}

std::shared_ptr<rt::DisplayObject> select(const rt::Container& parent, const Segment& seg) {
  if (seg.kind == Segment::Kind::Index) return parent.getChildAt(seg.nth);
  int seen = 0;
  for (const auto& child : parent.children()) {
    if (!child) continue;
    const std::string& key = seg.kind == Segment::Kind::Name ? child->name() : child->className();
    // seen grows only on a key match, so with nth 1 the first match is passed over and the second
    // returned.
    if (key == seg.text && seen++ == seg.nth) return child;
  }
  return nullptr;
}

// A non-owning handle on the stage, which the application owns.
std::shared_ptr<rt::DisplayObject> stageHandle(rt::Stage& stage) {
  // The empty owner means that dropping the handle deletes nothing; the pointer is non-null all
  // the same and must not outlive the stage.
  return std::shared_ptr<rt::DisplayObject>(std::shared_ptr<void>(), &stage);
}

}  // namespace

std::string segmentOf(const rt::DisplayObject& child, const rt::Container& parent) {
  const auto& kids = parent.children();
  int index = 0, sameName = 0;
  for (const auto& k : kids) {
    if (k.get() == &child) break;
    ++index;
    // Only earlier siblings count, in the order select walks them: among a, b, a the last one
    // becomes a[1].
    if (k && k->name() == child.name()) ++sameName;
  }
  // An empty name, or one with a dot, bracket, space or leading # or @, would not parse back, so
  // the index stands in.
  if (!nameFitsSegment(child.name())) return "#" + std::to_string(index);
  return sameName == 0 ? child.name() : child.name() + "[" + std::to_string(sameName) + "]";
}

std::string pathOf(const rt::DisplayObject& object) {
  if (dynamic_cast<const rt::Stage*>(&object)) return "stage";
  const rt::Stage* stage = object.stage();
  if (!stage) return "";
  const rt::DisplayObject* main = stage->mainTimeline();
  if (&object == main) return ".";
  std::vector<std::string> segments;
  const rt::DisplayObject* n = &object;
  // Before the main movie has loaded, main is null and the climb ends at the stage.
  while (n != main && n != stage) {
    const rt::Container* parent = n->parent();
    if (!parent) return "";
    segments.push_back(segmentOf(*n, *parent));
    n = parent;
  }
  // Objects below the main timeline get no prefix, as in menu.play; others on the stage get one,
  // as in stage.popup.
  std::string out = n == stage ? "stage" : "";
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (!out.empty()) out += '.';
    out += *it;
  }
  return out;
}

PathLookup findByPath(const std::string& path, rt::Stage& stage, rt::DisplayObject* main) {
  PathLookup result;
  std::string_view rest = path;
  std::shared_ptr<rt::DisplayObject> node;
  std::string reached;
  if (path == "stage" || path == "stage.") {
    result.object = stageHandle(stage);
    return result;
  }
  if (rest.rfind("stage.", 0) == 0) {
    node = stageHandle(stage);
    reached = "stage";
    rest.remove_prefix(6);
  } else {
    // Only paths that start at the main timeline need it, so stage paths work before it has
    // loaded.
    if (!main) {
      result.error = "the main movie is not loaded";
      return result;
    }
    node = main->shared_from_this();
    reached = ".";
    if (path == ".") {
      result.object = node;
      return result;
    }
  }
  while (true) {
    const std::size_t dot = rest.find('.');
    // Without a further dot this takes the whole rest. A trailing dot leaves an empty rest, which
    // parseSegment refuses on the next round.
    const std::string_view text = rest.substr(0, dot);
    Segment seg;
    std::string error;
    if (!parseSegment(text, seg, &error)) {
      result.error = "no object at '" + path + "': " + error;
      return result;
    }
    auto* container = dynamic_cast<rt::Container*>(node.get());
    // An object that is no container is reported just like a missing child.
    std::shared_ptr<rt::DisplayObject> next = container ? select(*container, seg) : nullptr;
    if (!next) {
      result.error = "no object at '" + path + "': '" + reached + "' has no child '" + std::string(text) + "'";
      return result;
    }
    node = std::move(next);
    reached = reached == "." ? std::string(text) : reached + "." + std::string(text);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  result.object = std::move(node);
  return result;
}

// Looks at the visible flags of the object and its ancestors only, not at position or at being on
// the stage.
bool shownOnScreen(const rt::DisplayObject& object) {
  for (const rt::DisplayObject* o = &object; o; o = o->parent())
    if (!o->visible()) return false;
  return true;
}

std::optional<rt::Point> pressPoint(const rt::DisplayObject& object, rt::Stage& stage) {
  const rt::Rect b = object.getBounds(&stage);
  const double left = std::max(b.left(), 0.0), right = std::min(b.right(), stage.stageWidth());
  const double top = std::max(b.top(), 0.0), bottom = std::min(b.bottom(), stage.stageHeight());
  // Written as negated comparisons so that NaN bounds are refused along with empty ones. Bounds
  // from -20 to 60 are clipped to 0 to 60 and give x 30.
  if (!(right > left) || !(bottom > top)) return std::nullopt;
  return rt::Point{(left + right) / 2, (top + bottom) / 2};
}

}  // namespace app
