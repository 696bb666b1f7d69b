/*
 * Runs parsePackage on package texts from two sources: fixture files read byte for byte, and small
 * packages put together as strings. Good input is checked by walking the returned Package from
 * symbol to clip, placement, text, shape, bitmap or sound. Bad input is checked through the first
 * error, its line and a part of its message. The tables of bad bodies rely on wrap() for the
 * header and root, so their expected lines count from the wrapped text, while tests that need
 * their own root or a broken frame spell out the whole package. The later tests grow packages past
 * the depth and instance limits, then cut and corrupt good fixtures.
 */
#include "runtime/content/package.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rt::content {
namespace {

using ::testing::HasSubstr;

// The path comes from __FILE__, so the fixtures directory next to this source has to exist on the
// machine that runs the tests, not just where they are built.
std::string fixturePath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

std::string readFixture(const std::string& name) {
  // Binary mode keeps the bytes as stored, which the tests that cut and overwrite at byte
  // positions depend on. A file that can't be opened raises no error here: the result is an empty
  // string, which parsePackage rejects as "not a content package".
  std::ifstream in(fixturePath(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the first match, so for an instance name reused on separate frame spans the later
// placements are not reached. The pointer goes into clip.placements and lasts no longer than the
// package that owns the clip.
const Placement* placementNamed(const ClipDef& clip, const std::string& name) {
  for (const auto& p : clip.placements)
    if (p.name == name) return &p;
  return nullptr;
}

TEST(PackageParse, ReadsEveryKindOfSymbol) {
  ParseResult r = parsePackage(readFixture("library.movie"), "library.movie");
  // The assertion has to stop the test here, because the next line dereferences r.package, which
  // is usable only after a successful parse.
  ASSERT_TRUE(r.ok()) << r.firstError();
  const Package& pkg = *r.package;
  EXPECT_EQ(pkg.name, "library");
  // Both sides are pointers, so this checks that the root is the very symbol stored under "stage",
  // not an equal copy.
  EXPECT_EQ(pkg.rootSymbol(), pkg.find("stage"));

  const SymbolDef* stage = pkg.find("stage");
  ASSERT_NE(stage, nullptr);
  const ClipDef& clip = *stage->clip();
  EXPECT_EQ(stage->className, "LibraryRoot");
  EXPECT_EQ(clip.totalFrames, 4);
  // Labels and actions are keyed by frame number, counted from 1. at() throws when the frame has
  // no entry, which fails the test instead of silently adding an empty one as operator[] would.
  EXPECT_EQ(clip.labels.at(3), "game page");
  // The action on frame 2 keeps its target as label text. That text has to match the label on
  // frame 3 exactly, including the space.
  const FrameAction& go = clip.actions.at(2);
  EXPECT_EQ(go.op, FrameAction::Op::GotoAndStop);
  EXPECT_EQ(go.label, "game page");
  // A placement without a span covers every frame of its clip.
  const Placement* bg = placementNamed(clip, "bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->firstFrame, 1);
  EXPECT_EQ(bg->lastFrame, 4);
  const Placement* panel = placementNamed(clip, "panel");
  EXPECT_EQ(panel->firstFrame, 2);
  EXPECT_EQ(panel->lastFrame, 3);
  EXPECT_EQ(panel->x, 100);
  const Placement* title = placementNamed(clip, "title");
  EXPECT_EQ(title->lastFrame, 1);
  EXPECT_EQ(title->text, std::optional<std::string>("Welcome"));
  const Placement* icon = placementNamed(clip, "icon");
  EXPECT_EQ(icon->scaleX, 2);
  EXPECT_EQ(icon->scaleY, 2);
  EXPECT_FALSE(icon->visible);

  const SymbolDef* panelSym = pkg.find("panel");
  EXPECT_TRUE(panelSym->clip()->container);
  EXPECT_EQ(panelSym->clip()->placements.at(1).rotation, 90);

  // The same instance name may be reused on frames that do not overlap.
  EXPECT_EQ(pkg.find("spinner")->clip()->placements.size(), 2u);

  // std::get throws if the symbol's body holds another kind, so this line also checks that "title"
  // was parsed as a text.
  const auto& text = std::get<TextDef>(pkg.find("title")->body);
  EXPECT_EQ(text.colour, 0xFFEEDDu);
  EXPECT_EQ(text.width, 400);
  EXPECT_TRUE(text.bold && text.multiline && text.wordWrap);
  EXPECT_EQ(text.align, "center");
  EXPECT_EQ(text.font, "Serif");

  const auto& shape = std::get<ShapeDef>(pkg.find("backdrop")->body);
  // This has to be an ASSERT: the checks below index items 1 to 4, which would be out of bounds in
  // a shorter vector.
  ASSERT_EQ(shape.items.size(), 5u);
  EXPECT_EQ(shape.items[1].kind, ShapeItem::Kind::RoundRect);
  EXPECT_EQ(shape.items[1].radius, 12);
  // Comparing exactly is fine for 0.5 here and 0.25 below, since both are powers of two and have
  // exact binary forms. A value such as 0.1 would need a tolerance.
  EXPECT_EQ(shape.items[1].fill->alpha, 0.5);
  EXPECT_EQ(shape.items[1].strokeWidth, 3);
  EXPECT_FALSE(shape.items[2].fill.has_value());
  EXPECT_EQ(shape.items[3].points.size(), 6u);
  EXPECT_EQ(shape.items[4].stroke->rgb, 0x0000FFu);
  EXPECT_EQ(shape.items[4].stroke->alpha, 0.25);

  // Hex rows and base64 describe the same pixels.
  const auto& rows = std::get<BitmapDef>(pkg.find("icon")->body);
  const auto& b64 = std::get<BitmapDef>(pkg.find("icon64")->body);
  // Pixels take four bytes each in the order red, green, blue, alpha, so 16 bytes are four pixels.
  // Byte 5 is 1 * 4 + 1, the second pixel's green.
  ASSERT_EQ(rows.rgba.size(), 16u);
  EXPECT_EQ(rows.rgba, b64.rgba);
  EXPECT_EQ(rows.rgba[0], 0xFF);
  EXPECT_EQ(rows.rgba[5], 0xFF);  // second pixel's green

  // Sounds are looked up here by class name through findClass, unlike the find calls above, which
  // take the symbol name.
  const SoundDef* click = pkg.findClass("arrowsnd")->sound();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->frequencyHz, 880);
  EXPECT_EQ(click->durationMs, 120);
  EXPECT_EQ(click->wave, SoundDef::Wave::Square);
  const SoundDef* tune = pkg.findClass("bgSnd")->sound();
  ASSERT_EQ(tune->steps.size(), 3u);
  EXPECT_EQ(tune->durationMs, 600);

  const SymbolDef* bridge = pkg.findClass("Bridge");
  // The behaviour name is stored separately from the class name: the symbol is found as "Bridge"
  // but carries "TestBridge".
  EXPECT_EQ(bridge->behaviour, "TestBridge");
  EXPECT_FALSE(bridge->isDisplay());
}

TEST(PackageParse, AcceptsWindowsLineEndingsAndAByteOrderMark) {
  std::string text = readFixture("level.movie");
  // The text starts with the three bytes of the UTF-8 byte order mark, and the loop then puts a
  // carriage return before each newline.
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ParseResult r = parsePackage(crlf, "crlf");
  ASSERT_TRUE(r.ok()) << r.firstError();
  // A carriage return left on the end of the line would make this label "game\r" and fail the
  // comparison.
  EXPECT_EQ(r.package->find("timeline")->clip()->labels.at(4), "game");
}

// Each case is the body of a package whose root is "r": three header lines
// come before it, so the body's first line is line 4.
struct ErrorCase {
  const char* what;
  const char* body;
  int line;
  // A substring of the message, so a case can name just the part that matters to it.
  const char* message;
};

// The root clip comes after the body, so a body may place "r" before it is declared, but must not
// declare "r" itself or the root becomes a duplicate symbol. A body that ends in a newline merely
// gets an empty line before the root; the lines of the body don't move.
std::string wrap(const std::string& body) {
  return "duskhollow-movie 1\nmovie t\nroot r\n" + body + "\nclip r\nend\nend-movie\n";
}

class PackageErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PackageErrors, ReportsTheLineAndTheReason) {
  const ErrorCase& c = GetParam();
  ParseResult r = parsePackage(wrap(c.body), "case.movie");
  // Both assertions guard the calls to front() below, which is undefined on an empty vector.
  ASSERT_FALSE(r.ok()) << c.what;
  ASSERT_FALSE(r.errors.empty());
  // Just the first error is compared. A case may cause further errors as long as they come after
  // the expected one.
  EXPECT_EQ(r.errors.front().line, c.line) << r.firstError();
  EXPECT_THAT(r.errors.front().message, HasSubstr(c.message)) << r.firstError();
  EXPECT_THAT(r.firstError(), HasSubstr("case.movie:" + std::to_string(c.line) + ": "));
}

const ErrorCase kErrorCases[] = {
    {"unknown symbol", "clip a\n  place nothing\nend", 5, "unknown symbol 'nothing'"},
    {"duplicate symbol", "shape a\nend\nshape a\nend", 6, "symbol 'a' is already defined at line 4"},
    {"duplicate class", "shape a class X\nend\nshape b class X\nend", 6, "class 'X' is already given"},
    {"duplicate label", "clip a\n  frames 3\n  label 1 x\n  label 2 x\nend", 7, "label 'x' is already on frame 1"},
    {"two labels on a frame", "clip a\n  frames 3\n  label 1 x\n  label 1 y\nend", 7, "already has a label"},
    {"two actions on a frame", "clip a\n  action 1 stop\n  action 1 play\nend", 6, "already has an action"},
    {"duplicate instance name", "shape s\nend\nclip a\n  frames 4\n  place s name n frames 1-2\n  place s name n frames 2-4\nend",
     9, "instance name 'n' is already used"},
    {"bad number", "clip a\n  place r x 1o\nend", 5, "bad number '1o' for x"},
    {"infinite number", "clip a\n  place r y inf\nend", 5, "bad number"},
    {"bad frame count", "clip a\n  frames many\nend", 5, "bad whole number 'many'"},
    {"zero frames", "clip a\n  frames 0\nend", 5, "out of range"},
    {"label past the last frame", "clip a\n  frames 3\n  label 4 x\nend", 6, "label frame 4 is out of range"},
    {"action past the last frame", "clip a\n  action 2 stop\nend", 5, "action frame 2 is out of range"},
    {"span past the last frame", "shape s\nend\nclip a\n  frames 3\n  place s frames 2-5\nend", 8, "out of range"},
    {"backwards span", "shape s\nend\nclip a\n  frames 3\n  place s frames 3-2\nend", 8, "bad frame span"},
    {"go-to frame past the end", "clip a\n  frames 3\n  action 1 goto-and-stop 9\nend", 6, "go-to frame 9 is out of range"},
    {"go-to label missing", "clip a\n  frames 3\n  label 2 game\n  action 1 goto-and-play Game\nend", 7,
     "go-to label 'Game' is not a label of clip 'a'"},
    {"quoted number is a label", "clip a\n  frames 3\n  action 1 goto-and-stop \"2\"\nend", 6, "go-to label '2'"},
    {"unknown action", "clip a\n  action 1 jump\nend", 5, "unknown action 'jump'"},
    {"call without behaviour", "clip a\n  action 1 call start\nend", 5, "needs a behaviour class"},
    {"stop with a value", "clip a\n  action 1 stop 3\nend", 5, "takes no value"},
    {"unterminated block", "clip a\n  frames 2\nclip b\nend", 6, "inside the block of clip 'a' opened at line 4"},
    {"end outside a block", "end", 4, "'end' outside a symbol block"},
    {"unknown statement", "frames 3", 4, "unknown statement 'frames'"},
    {"unknown clip line", "clip a\n  lable 1 x\nend", 5, "unknown line 'lable' in a clip"},
    {"frames in a container", "shape s\nend\ncontainer a\n  place s frames 1\nend", 7, "a container has no frames"},
    {"label in a container", "container a\n  label 1 x\nend", 5, "only 'place' lines"},
    {"clip rectangle of negative size", "container a\n  clip-rect 0 0 -5 10\nend", 5, "out of range"},
    {"clip rectangle given twice", "clip a\n  clip-rect 0 0 5 5\n  clip-rect 0 0 5 5\nend", 6, "given twice"},
    {"sound placed", "sound s\nend\nclip a\n  place s\nend", 7, "is a sound and cannot be placed"},
    {"text on a shape", "shape s\nend\nclip a\n  place s text \"hi\"\nend", 7, "which is not a text"},
    {"cycle", "clip a\n  place b\nend\nclip b\n  place a\nend", 8, "contains itself (a -> b -> a)"},
    {"self placement", "clip a\n  place a\nend", 5, "symbol 'a' contains itself"},
    {"bad colour", "shape s\n  rect 0 0 1 1 fill #12345\nend", 5, "bad colour '#12345'"},
    {"negative width", "shape s\n  rect 0 0 -1 1\nend", 5, "width -1 is out of range"},
    {"polygon too small", "shape s\n  polygon 0 0 1 1\nend", 5, "at least 3 points"},
    {"odd point count", "shape s\n  line 0 0 1\nend", 5, "x y pairs"},
    {"line without stroke", "shape s\n  line 0 0 1 1\nend", 5, "needs a stroke colour"},
    {"unknown shape item", "shape s\n  circle 0 0 1\nend", 5, "unknown shape item 'circle'"},
    {"short pixel row", "bitmap b\n  size 2 1\n  row ff0000ff\nend", 6, "pixel row has 1 pixels, the bitmap is 2 wide"},
    {"missing pixel row", "bitmap b\n  size 1 2\n  row ff0000ff\nend", 6, "has 1 pixel rows, its size says 2"},
    {"bad hex", "bitmap b\n  size 1 1\n  row ff0000fg\nend", 6, "bad pixel row"},
    {"base64 of the wrong size", "bitmap b\n  size 2 2\n  base64 /wAA/w==\nend", 6, "holds 4 bytes"},
    {"bad base64", "bitmap b\n  size 1 1\n  base64 ab$d\nend", 6, "bad base64"},
    {"bitmap without data", "bitmap b\n  size 1 1\nend", 4, "has no pixel data"},
    {"bitmap too large", "bitmap b\n  size 100000 1\nend", 5, "out of range"},
    {"sound too long", "sound s\n  tone 440 99999999\nend", 5, "duration 99999999 is out of range"},
    {"tone and steps", "sound s\n  tone 440 100\n  step 220 100\nend", 6, "either one 'tone' or 'step'"},
    {"unknown wave", "sound s\n  wave pulse\nend", 5, "unknown wave 'pulse'"},
    {"object without behaviour", "object o class X\nend", 4, "an object needs a behaviour class"},
    {"behaviour on a shape", "shape s behaviour Foo\nend", 4, "cannot have a behaviour class"},
    {"bad class name", "shape s class 9lives\nend", 4, "bad class name '9lives'"},
    {"given twice", "text t\n  size 1 1\n  size 2 2\nend", 6, "'size' is given twice (first at line 5)"},
    {"colour spelt color", "text t\n  color #000000\nend", 5, "the key is 'colour'"},
    {"unterminated quote", "text t\n  text \"open\nend", 5, "unterminated quoted text"},
    {"unknown escape", "text t\n  text \"a\\qb\"\nend", 5, "unknown escape"},
    {"control character", "text t\n  text \"a\x01" "b\"\nend", 5, "control character 0x01"},
    {"invalid UTF-8", "text t\n  text \"\xC3\x28\"\nend", 5, "not valid UTF-8"},
    {"overlong UTF-8", "text t\n  text \"\xC0\xAF\"\nend", 5, "not valid UTF-8"},
    {"surrogate in UTF-8", "text t\n  text \"\xED\xA0\x80\"\nend", 5, "not valid UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackageErrors, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           std::string name;
                           // GoogleTest accepts letters, digits and underscores in these names,
                           // and they must be unique. "go-to label missing" becomes
                           // go_to_label_missing, so two descriptions that differ only in
                           // punctuation would clash. The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Unlike ErrorCase, the text is a complete package with its own header, so line is counted from
// the first line of text itself.
struct WholeCase {
  const char* what;
  std::string text;
  int line;
  const char* message;
};

TEST(PackageParse, AContainerTakesAClipRectangle) {
  ParseResult r = parsePackage(wrap("container a\n  clip-rect 10 -20 140 580\nend"), "clip.movie");
  ASSERT_TRUE(r.ok()) << r.firstError();
  const rt::content::ClipDef* a = r.package->find("a")->clip();
  ASSERT_TRUE(a->clipped);
  // The four numbers are x, y, width and height. The negative y here is accepted, whereas a
  // negative width is an error in the table above.
  EXPECT_DOUBLE_EQ(a->clipY, -20);
  EXPECT_DOUBLE_EQ(a->clipHeight, 580);
}

TEST(PackageParse, RejectsPackagesThatAreNotWellFormedAsAWhole) {
  const std::vector<WholeCase> cases = {
      {"empty", "", 1, "not a content package"},
      {"other format", "PK\x03\x04 zip", 1, "not a content package"},
      {"newer version", "duskhollow-movie 2\nmovie a\nroot r\nend-movie\n", 1, "format version 2 is not supported"},
      {"version missing", "duskhollow-movie\n", 1, "<format version>"},
      {"no end-movie", "duskhollow-movie 1\nmovie a\nroot r\nclip r\nend\n", 5, "ends without 'end-movie'"},
      {"open block at the end", "duskhollow-movie 1\nmovie a\nroot r\nclip r\n  frames 2\n", 4, "has no 'end'"},
      {"no root", "duskhollow-movie 1\nmovie a\nclip r\nend\nend-movie\n", 1, "no 'root' line"},
      {"no name", "duskhollow-movie 1\nroot r\nclip r\nend\nend-movie\n", 1, "no 'movie' line"},
      {"unknown root", "duskhollow-movie 1\nmovie a\nroot q\nclip r\nend\nend-movie\n", 3, "unknown root symbol 'q'"},
      {"root is a shape", "duskhollow-movie 1\nmovie a\nroot r\nshape r\nend\nend-movie\n", 3, "must be a clip"},
      {"text after the end", "duskhollow-movie 1\nmovie a\nroot r\nclip r\nend\nend-movie\nclip x\n", 7,
       "text after 'end-movie'"},
  };
  for (const auto& c : cases) {
    ParseResult r = parsePackage(c.text, "whole.movie");
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.errors.front().line, c.line) << c.what << ": " << r.firstError();
    EXPECT_THAT(r.errors.front().message, HasSubstr(c.message)) << c.what << ": " << r.firstError();
  }
}

TEST(PackageParse, ReportsManyErrorsInLineOrderButNotWithoutEnd) {
  std::string body;
  for (int i = 0; i < 200; ++i) body += "shape s" + std::to_string(i) + "\n  rect 0 0 x 1\nend\n";
  ParseResult r = parsePackage(wrap(body), "many.movie");
  ASSERT_FALSE(r.ok());
  // The count must stop at the limit exactly, so the body has to contain at least kMaxErrors
  // faults. Raising that constant above 200 means raising the loop count too.
  EXPECT_EQ(r.errors.size(), kMaxErrors);
  // Equal neighbours are allowed, since one line may have more than one error.
  for (std::size_t i = 1; i < r.errors.size(); ++i) EXPECT_LE(r.errors[i - 1].line, r.errors[i].line);
}

TEST(PackageParse, DeepNestingIsAnErrorNotAStackOverflow) {
  std::string body;
  const int depth = 5000;
  // Each clip places the one declared after it, so the chain consists of forward references and
  // its depth is known only once all symbols are read.
  for (int i = 0; i < depth; ++i) body += "clip n" + std::to_string(i) + "\n  place n" + std::to_string(i + 1) + "\nend\n";
  // The last clip is empty and closes the chain. Without it n4999 would place an unknown symbol,
  // and the text would contain a second kind of error.
  body += "clip n" + std::to_string(depth) + "\nend\n";
  ParseResult r = parsePackage(wrap(body), "deep.movie");
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.firstError(), HasSubstr("deep (at most 64)"));
}

// `count` lines placing `child` (with extra attributes).
std::string places(const std::string& child, int count, const std::string& attributes = "") {
  std::string out;
  // Attributes are appended directly to the child's name, so a caller has to start them with a
  // space, as in " frames 1-5".
  for (int i = 0; i < count; ++i) out += "  place " + child + attributes + "\n";
  return out;
}

// Symbols f1..f<levels>, each placing the one below ten times, over a shape
// f0: one f<n> makes 1 + 10 + ... + 10^n objects (f4: 11,111).
std::string fanOutChain(int levels) {
  std::string out = "shape f0\nend\n";
  // The text grows by 12 lines a level while the instance count grows about tenfold, so 60 levels
  // stay a small text whose count is far beyond 64 bits.
  for (int i = 1; i <= levels; ++i)
    out += "clip f" + std::to_string(i) + "\n" + places("f" + std::to_string(i - 1), 10) + "end\n";
  return out;
}

TEST(PackageParse, TheInstanceBudgetCountsEveryPlacementBelowASymbol) {
  struct Case {
    const char* what;
    int levels;           // of the chain under the symbols below
    std::string symbols;  // after the chain
    const char* at;       // the declaration the one error is on; null: the package loads
    const char* message;
  };
  const std::string end = "end\n";
  // A symbol counts itself: nine chains give 1 + 9 * 11,111 = 100,000, which is just allowed, and
  // ten give 1 + 10 * 11,111 = 111,111. Frame spans don't lower the count, even if the placements
  // are never shown together. In the 60-level case the sum has to be capped, because a wrapped
  // 64-bit value could look small enough to pass.
  const std::vector<Case> cases = {
      {"nine chains of 11,111 under the root: at the budget", 4, "clip r\n" + places("f4", 9) + end, nullptr, ""},
      {"ten: over it", 4, "clip r\n" + places("f4", 10) + end, "clip r",
       "the root 'r' expands to 111111 instances (at most 100000 per movie)"},
      {"placements on different frames all count", 4,
       "clip r\n  frames 10\n" + places("f4", 5, " frames 1-5") + places("f4", 5, " frames 6-10") + end, "clip r",
       "the root 'r' expands to 111111 instances"},
      {"a symbol the root does not place (code can make it by name)", 4,
       "clip r\nend\nclip big\n" + places("f4", 10) + end, "clip big", "symbol 'big' expands to 111111 instances"},
      {"a count past 64 bits", 60, "clip r\n  place f60\n" + end, "clip r",
       "the root 'r' expands to more than 18446744073709551615 instances"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // wrap() can't be used here: it adds its own "clip r", and most of these cases need a root
    // with placements.
    const std::string text =
        "duskhollow-movie 1\nmovie t\nroot r\n" + fanOutChain(c.levels) + c.symbols + "end-movie\n";
    ParseResult r = parsePackage(text, "budget.movie");
    if (!c.at) {
      EXPECT_TRUE(r.ok()) << r.firstError();
      continue;
    }
    const auto before = text.substr(0, text.find(std::string(c.at) + "\n"));
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    // One error is expected even in the 60-level case, where f5 (111,111 instances) and every clip
    // above it are over the budget too: the root's error stands for those below it.
    ASSERT_EQ(r.errors.size(), 1u) << r.firstError();
    EXPECT_EQ(r.errors.front().line, line) << r.firstError();
    EXPECT_THAT(r.firstError(), HasSubstr(c.message));
  }
}

class TruncatedFixture : public ::testing::TestWithParam<const char*> {};

// A package cut short anywhere, at a line end or inside a line, never loads:
// its last line is always "end-movie".
TEST_P(TruncatedFixture, EveryProperPrefixIsAnError) {
  const std::string text = readFixture(GetParam());
  // The whole text has to load first, otherwise failing prefixes would prove nothing about the
  // cut.
  ASSERT_TRUE(parsePackage(text, GetParam()).ok());
  // Without its final newline the package is still whole.
  ASSERT_EQ(text.back(), '\n');
  // The longest prefix tried is two bytes short of the full size... its final newline and the last
  // letter of "end-movie" are gone. Dropping the newline alone is left out, since that text still
  // loads.
  for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
    ParseResult r = parsePackage(std::string_view(text).substr(0, cut), "cut");
    EXPECT_FALSE(r.ok()) << "cut at byte " << cut;
    // One prefix that loads is enough to fail the test; going on could repeat the failure for many
    // more cuts.
    if (r.ok()) break;
    EXPECT_FALSE(r.errors.empty());
  }
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the newline that ends the text, because the prefix up to it is the whole package. The
    // failure message of this loop names a line instead of a byte.
    if (text[i] != '\n' || i + 1 == text.size()) continue;
    ++lines;
    ParseResult r = parsePackage(std::string_view(text).substr(0, i + 1), "cut");
    EXPECT_FALSE(r.ok()) << "cut after line " << lines;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TruncatedFixture,
                         ::testing::Values("library.movie", "level.movie", "ui.movie", "ticking.movie"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The dot isn't allowed in a test name, so "library.movie" becomes
                           // "library". Fixtures therefore need different names before the first
                           // dot.
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

TEST(PackageParse, CorruptBytesGiveErrorsNotCrashes) {
  EXPECT_FALSE(parsePackage(readFixture("corrupt.movie"), "corrupt.movie").ok());
  EXPECT_THAT(parsePackage(readFixture("truncated.movie"), "truncated.movie").firstError(),
              HasSubstr("truncated"));
  // Flipped bytes anywhere in a good package: each result is a package or
  // errors that point at lines of the text.
  const std::string good = readFixture("library.movie");
  // A fixed seed with mt19937, whose output the C++ standard defines, gives the same corruptions
  // on every run, so a failing round can be repeated.
  std::mt19937 rng(42);
  for (int round = 0; round < 2000; ++round) {
    std::string bad = good;
    const int flips = 1 + static_cast<int>(rng() % 4);
    // Since C++17 the right side of an assignment is evaluated first, so the new byte is drawn
    // before its position. The new byte may equal the old one, and two flips may hit the same
    // place.
    for (int k = 0; k < flips; ++k) bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
    // Counted after the flips, since they can add or remove newlines.
    const int lines = static_cast<int>(std::count(bad.begin(), bad.end(), '\n'));
    ParseResult r = parsePackage(bad, "flipped");
    // A package that still loads is a valid outcome, for example when a flip leaves the byte
    // unchanged.
    if (r.ok()) continue;
    ASSERT_FALSE(r.errors.empty());
    for (const Diagnostic& d : r.errors) {
      EXPECT_GE(d.line, 1) << d.text();
      // The extra line allows for text after the last newline, as when the final newline itself
      // was overwritten.
      EXPECT_LE(d.line, lines + 1) << d.text();
    }
  }
}

TEST(PackageParse, ChecksUtf8Strictly) {
  EXPECT_TRUE(isValidUtf8("plain"));
  // Covers sequences of two, three and four bytes in one string.
  EXPECT_TRUE(isValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));  // é € 😀
  EXPECT_FALSE(isValidUtf8("\xE2\x82"));                             // cut short
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));                     // above U+10FFFF
  // The byte 0xFF can't occur anywhere in UTF-8, neither as a first nor as a following byte.
  EXPECT_FALSE(isValidUtf8("\xFF"));
}

}  // namespace
}  // namespace rt::content
