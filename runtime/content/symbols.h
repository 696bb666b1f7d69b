// The parsed form of a content package ("movie"): a library of symbols.
//
// A package is data only. Each symbol is a clip (frames, labels, children
// placed on spans of frames, authored frame actions), a container (children
// without a timeline), a text field, a shape, a bitmap, a sound or a plain
// object, with an optional linkage class name (the name code looks it up by in
// a class domain) and an optional behaviour: the name of a C++ class
// registered in the application that is instantiated for it. The package
// parser produces these structures; the display runtime builds display objects
// from them through a SymbolResolver. The text format is described in
// docs/content-format.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace rt::content {

// 0xRRGGBB colour with a separate alpha (0..1).
struct Paint {
  std::uint32_t rgb = 0x000000;
  double alpha = 1.0;
};

struct ShapeItem {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon, Line };
  Kind kind = Kind::Rect;
  // Rect, RoundRect, Ellipse: the bounding box.
  double x = 0, y = 0, w = 0, h = 0;
  double radius = 0;  // RoundRect corner radius
  // Polygon (closed) and Line (open polyline): points as x0, y0, x1, y1, ...
  std::vector<double> points;
  std::optional<Paint> fill;
  std::optional<Paint> stroke;
  double strokeWidth = 1;
};

struct ShapeDef {
  std::vector<ShapeItem> items;
};

struct TextDef {
  std::string text;
  double width = 100, height = 20;
  double size = 24;  // font size in stage pixels
  std::uint32_t colour = 0x000000;
  bool bold = false;
  std::string align = "left";     // left | center | right
  std::string autoSize = "none";  // none | left | center | right
  bool multiline = false;
  bool wordWrap = false;
  std::string font;  // a font family name; empty = the default family
};

struct BitmapDef {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// Sounds are described, not recorded: a tone that is synthesised on load.
// With steps, the sound is that sequence of tones (frequency 0 is a rest) and
// durationMs is their sum; otherwise it is one tone of frequencyHz.
struct SoundDef {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  struct Step {
    double frequencyHz = 440;
    double durationMs = 100;
  };
  double durationMs = 200;
  double frequencyHz = 440;
  double volume = 0.5;
  Wave wave = Wave::Sine;
  std::vector<Step> steps;
};

// A child placed by content on the frames first..last (inclusive) of a clip.
// Placements are drawn in declaration order (later on top).
struct Placement {
  std::string symbol;  // the symbol to instantiate
  std::string name;    // instance name (may be empty)
  int firstFrame = 1;
  int lastFrame = 1;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
  // Optional text override for a placed text field.
  std::optional<std::string> text;
  int line = 0;  // line in the package source, for messages
};

// An authored frame action: stop, play, a go-to with a literal argument, or a
// call of one named operation of the clip's registered class.
struct FrameAction {
  enum class Op { Stop, Play, GotoAndStop, GotoAndPlay, NextFrame, PrevFrame, Call };
  Op op = Op::Stop;
  int frame = 0;        // go-to by number (when label is empty)
  std::string label;    // go-to by label
  std::string method;   // Call: the operation's name
  int line = 0;
};

struct ClipDef {
  // A container: one frame, no timeline, no actions; its children are placed
  // once (rt::Container rather than rt::MovieClip, unless a behaviour says otherwise).
  bool container = false;
  int totalFrames = 1;
  std::map<int, std::string> labels;       // frame -> label
  std::map<int, FrameAction> actions;      // frame -> action
  std::vector<Placement> placements;
  // The clip rectangle (x, y, width, height in its own space), when given:
  // the container's drawing and pointer hits stay inside it.
  bool clipped = false;
  double clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

// A symbol with no content of its own: a class binding that lets a package
// define a non-display class (such as a bridge object) in its class domain.
struct ObjectDef {};

struct SymbolDef {
  std::string name;       // symbol id within the package (what placements name)
  std::string className;  // linkage class name (optional): the name class domains find it by
  std::string behaviour;  // registered C++ class made for it (optional; required for objects)
  std::variant<ClipDef, TextDef, ShapeDef, BitmapDef, SoundDef, ObjectDef> body;
  int line = 0;

  bool isClip() const { return std::holds_alternative<ClipDef>(body); }
  const ClipDef* clip() const { return std::get_if<ClipDef>(&body); }
  // Clips, containers, texts, shapes and bitmaps become display objects.
  bool isDisplay() const {
    return !std::holds_alternative<SoundDef>(body) && !std::holds_alternative<ObjectDef>(body);
  }
  const SoundDef* sound() const { return std::get_if<SoundDef>(&body); }
};

// Builds display objects for the symbols a clip places. The class domain of a
// loaded package is one; tests make their own.
class SymbolResolver {
 public:
  virtual ~SymbolResolver() = default;
  // A new instance of the named symbol, or null when the name is unknown.
  virtual std::shared_ptr<DisplayObject> instantiate(const std::string& symbol) = 0;
};

}  // namespace rt::content
