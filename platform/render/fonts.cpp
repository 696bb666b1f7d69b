/*
 * Finds font files, lays out single lines of mixed-script text and draws their runs as alpha masks
 * with SDL_ttf. A line is decoded to code points, which get a direction level and a face, then are
 * grouped into runs in visual order; renderRun() later draws one such run at a given pixel size.
 * Open fonts, glyph coverage, widths, layouts and masks are cached in one Impl, keyed by what
 * affects the result. A change to the faces or to the Han variant must therefore drop the caches
 * that depend on it. The measurer at the end gives the runtime the same widths as the layout.
 */
#include "platform/render/fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace plat {

// ---------------------------------------------------------------------------
// Code points

namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

enum class Bidi { L, R, EN, AN, NSM, WS, ON };

// A reduced set of the Unicode bidirectional classes, enough for the passes in Impl::layout().
// Spaces and digits are tested before the script, because scriptOf() files U+0660 under Arabic and
// would otherwise make that digit a right-to-left letter.
Bidi bidiOf(char32_t c, Script s) {
  if (c == ' ' || c == '\t' || c == 0x3000 || in(c, 0x2000, 0x200A)) return Bidi::WS;
  // The extended Arabic-Indic digits (U+06F0 to U+06F9) count as European numbers, as in the
  // Unicode data; U+0660 to U+0669 are Arabic numbers.
  if (in(c, '0', '9') || in(c, 0x06F0, 0x06F9)) return Bidi::EN;
  if (in(c, 0x0660, 0x0669) || c == 0x066B || c == 0x066C) return Bidi::AN;
  switch (s) {
    case Script::Inherited:
      return Bidi::NSM;
    case Script::Hebrew:
      if (in(c, 0x0591, 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 ||
          c == 0x05C7)
        return Bidi::NSM;
      return Bidi::R;
    case Script::Arabic:
      if (in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) ||
          in(c, 0x06E7, 0x06E8) || in(c, 0x06EA, 0x06ED))
        return Bidi::NSM;
      // Arabic comma, semicolon, question mark, percent sign and full stop are treated as neutral,
      // so they follow the text around them.
      if (c == 0x060C || c == 0x061B || c == 0x061F || c == 0x066A || c == 0x06D4) return Bidi::ON;
      return Bidi::R;
    case Script::Han:
      // CJK punctuation and symbols are neutral; ideographs are letters.
      if (in(c, 0x3000, 0x3004) || in(c, 0x3008, 0x3020) || c == 0x3030 || in(c, 0xFF01, 0xFF0F) ||
          in(c, 0xFF1A, 0xFF20) || in(c, 0xFE30, 0xFE4F))
        return Bidi::ON;
      return Bidi::L;
    case Script::Common:
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Bidi::L;
      return Bidi::ON;
    default:
      return Bidi::L;
  }
}

const char* scriptTag(Script s) {
  switch (s) {
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Arabic:
      return "Arab";
    case Script::Hebrew:
      return "Hebr";
    case Script::Thai:
      return "Thai";
    case Script::Devanagari:
      return "Deva";
    case Script::Han:
      return "Hani";
    case Script::Kana:
      return "Kana";
    case Script::Hangul:
      return "Hang";
    default:
      return "Latn";
  }
}

// Zero-width characters, direction controls, variation selectors and the byte-order mark:
// missingGlyphs() does not report them, since they have no visible shape of their own.
bool ignorable(char32_t c) {
  return in(c, 0x200B, 0x200F) || in(c, 0x202A, 0x202E) || in(c, 0x2060, 0x2064) || in(c, 0xFE00, 0xFE0F) ||
         c == 0xFEFF;
}

}  // namespace

// The first matching range wins, so the order matters: the joiners U+200C and U+200D must be
// caught as Inherited before the wide punctuation range 0x2000 to 0x2BFF makes them Common.
// Likewise the letters U+00AA and U+00BA are taken before 0x80 to 0xBF.
Script scriptOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
    return Script::Common;
  }
  if (c == 0xAA || c == 0xBA || in(c, 0xC0, 0xD6) || in(c, 0xD8, 0xF6) || in(c, 0xF8, 0x2AF)) return Script::Latin;
  if (in(c, 0x300, 0x36F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) || in(c, 0x20D0, 0x20FF) ||
      in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D)
    return Script::Inherited;
  if (in(c, 0x370, 0x3FF) || in(c, 0x1F00, 0x1FFF)) return Script::Greek;
  if (in(c, 0x400, 0x52F) || in(c, 0x1C80, 0x1C8F) || in(c, 0x2DE0, 0x2DFF) || in(c, 0xA640, 0xA69F))
    return Script::Cyrillic;
  if (in(c, 0x590, 0x5FF) || in(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
  if (in(c, 0x600, 0x6FF) || in(c, 0x750, 0x77F) || in(c, 0x870, 0x8FF) || in(c, 0xFB50, 0xFDFF) ||
      in(c, 0xFE70, 0xFEFE))
    return Script::Arabic;
  if (in(c, 0x900, 0x97F) || in(c, 0xA8E0, 0xA8FF) || in(c, 0x1CD0, 0x1CFF)) return Script::Devanagari;
  if (in(c, 0xE00, 0xE7F)) return Script::Thai;
  if (in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7FF) ||
      in(c, 0xFFA0, 0xFFDC))
    return Script::Hangul;
  if (in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F) || in(c, 0x1B000, 0x1B16F))
    return Script::Kana;
  // CJK punctuation and full-width forms count as Han, so they get a CJK face; half-width Kana and
  // Hangul were taken out above.
  if (in(c, 0x2E80, 0x2FFF) || in(c, 0x3000, 0x303F) || in(c, 0x3190, 0x319F) || in(c, 0x3200, 0x33FF) ||
      in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFE30, 0xFE4F) ||
      in(c, 0xFF00, 0xFF65) || in(c, 0xFFE0, 0xFFEF) || in(c, 0x20000, 0x3FFFF))
    return Script::Han;
  if (in(c, 0x1E00, 0x1EFF) || in(c, 0x2C60, 0x2C7F) || in(c, 0xA720, 0xA7FF) || in(c, 0xAB30, 0xAB6F) ||
      in(c, 0xFB00, 0xFB06) || in(c, 0x1D00, 0x1DBF))
    return Script::Latin;
  // Punctuation, symbols, arrows, currency, ...: shared by every script.
  if (in(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 || in(c, 0x2B0, 0x2FF) || in(c, 0x2000, 0x2BFF) ||
      in(c, 0x2E00, 0x2E7F) || in(c, 0xFE10, 0xFE1F) || in(c, 0xFE50, 0xFE6F) || c == 0xFFFD)
    return Script::Common;
  return Script::Other;
}

HanVariant hanVariantForLanguage(std::string_view id) {
  if (id == "chineseT") return HanVariant::Traditional;
  if (id == "japanese") return HanVariant::Japanese;
  if (id == "korean") return HanVariant::Korean;
  // Any other id, an empty one included, means Simplified.
  return HanVariant::Simplified;
}

// Never fails: each byte that does not begin a valid sequence becomes U+FFFD and decoding resumes
// at the next byte. E2 82 41 gives U+FFFD for E2, U+FFFD for 82, then 'A'.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The length comes from the lead byte's high bits; a continuation byte or an invalid lead
    // gives 0. The test below also stops a sequence cut off by the end of the text.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool good = true;
    for (int k = 1; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        good = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point allowed for each length. It refuses overlong forms: C0 80 decodes to
    // 0, which is below 0x80, so it is not accepted as a NUL.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!good || cp < kMin[len] || cp > 0x10FFFF || in(cp, 0xD800, 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The reverse of decodeUtf8(); surrogates and values above U+10FFFF are written as U+FFFD. U+20AC
// takes the three-byte branch and gives E2 82 AC.
std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || in(c, 0xD800, 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// The library

namespace {

// Sizes are kept in quarter pixels: fonts are opened at 18 dpi, where a point
// size of n is n / 4 pixels per em.
constexpr unsigned kDpi = 18;
constexpr int kMinQuarter = 4;      // 1 pixel
constexpr int kMaxQuarter = 4096;   // 1024 pixels
constexpr int kProbeQuarter = 64;   // 16 pixels, for glyph coverage
// At this count font() closes the least recently used font before opening another.
constexpr std::size_t kMaxOpenFonts = 48;
// When full, the layout cache is emptied as a whole rather than entry by entry.
constexpr std::size_t kMaxLayouts = 8192;
constexpr std::size_t kMaskBudgetBytes = 96u << 20;
// Larger drawings are refused rather than made: a run wider than this is not
// on any screen.
constexpr int kMaxMaskSide = 8192;

// Rounds to the nearest quarter pixel and clamps: 12.3 gives 49 (12.25 pixels), 0.5 gives 2 and is
// raised to 4. NaN and infinities give the minimum, because lround() has no defined result for
// them.
int quarterOf(double pixels) {
  if (!std::isfinite(pixels)) return kMinQuarter;
  return static_cast<int>(std::clamp(std::lround(pixels * 4), static_cast<long>(kMinQuarter), static_cast<long>(kMaxQuarter)));
}

// File names in order of preference, and the font's index inside a collection file (0 for a plain
// font).
struct FaceFiles {
  std::vector<const char*> regular;
  std::vector<const char*> bold;
  long index = 0;
};

// Rows are read by face number, the same number that indexes kNames in open(), so both tables must
// keep one order. The four CJK faces share one collection file and differ only in their index.
const FaceFiles& builtInFiles(int face) {
  static const FaceFiles kFiles[FontLibrary::kBuiltInFaces] = {
      {{"NotoSans-Regular.ttf"}, {"NotoSans-Bold.ttf"}, 0},
      {{"NotoSansArabic-Regular.ttf", "NotoSansArabicUI-Regular.ttf", "NotoNaskhArabic-Regular.ttf"},
       {"NotoSansArabic-Bold.ttf", "NotoSansArabicUI-Bold.ttf", "NotoNaskhArabic-Bold.ttf"},
       0},
      {{"NotoSansHebrew-Regular.ttf", "NotoSerifHebrew-Regular.ttf"}, {"NotoSansHebrew-Bold.ttf"}, 0},
      {{"NotoSansThai-Regular.ttf", "NotoSansThaiUI-Regular.ttf", "NotoLoopedThai-Regular.ttf"},
       {"NotoSansThai-Bold.ttf", "NotoSansThaiUI-Bold.ttf"},
       0},
      {{"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagariUI-Regular.ttf"}, {"NotoSansDevanagari-Bold.ttf"}, 0},
      {{"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 0},
      {{"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 1},
      {{"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 2},
      {{"NotoSansCJK-Regular.ttc"}, {"NotoSansCJK-Bold.ttc"}, 3},
      {{"DejaVuSans.ttf"}, {"DejaVuSans-Bold.ttf"}, 0},
  };
  return kFiles[face];
}

// The script tag for a run made only of shared characters such as digits or punctuation, which
// name no script themselves; the run's face decides instead.
const char* defaultTag(int face) {
  switch (face) {
    case FontLibrary::kArabic:
      return "Arab";
    case FontLibrary::kHebrew:
      return "Hebr";
    case FontLibrary::kThai:
      return "Thai";
    case FontLibrary::kDevanagari:
      return "Deva";
    case FontLibrary::kCjkJapanese:
    case FontLibrary::kCjkSimplified:
    case FontLibrary::kCjkTraditional:
      return "Hani";
    case FontLibrary::kCjkKorean:
      return "Hang";
    default:
      return "Latn";
  }
}

// Holds just the format fields that layout() reads. Sizes are compared after rounding, so 12.0 and
// 12.1 both give 48 and share a cached layout. If layout() comes to depend on another field, it
// must be added here.
std::string formatKey(const rt::TextFormat& f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d|%d|", quarterOf(f.size), f.bold ? 1 : 0);
  return std::string(buf) + f.font;
}

}  // namespace

// All state behind FontLibrary. A face is named by its position in faces, and that number is
// stored in families, cache keys and finished runs, so entries may be appended but not moved or
// removed.
struct FontLibrary::Impl {
  struct Face {
    std::string name;
    std::string regular, bold;  // files; bold empty: synthesised
    long index = 0;
  };
  // A TTF_Font has one size and one weight, so each combination is a font of its own.
  struct OpenKey {
    int face;
    bool bold;
    int quarter;
    bool operator<(const OpenKey& o) const {
      return std::tie(face, bold, quarter) < std::tie(o.face, o.bold, o.quarter);
    }
  };
  // The stamp comes from clock, which grows with each use; the smallest stamp marks the font to
  // close first.
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::uint64_t used = 0;
  };
  // The iterator points at this mask's key in maskOrder, so a hit can move it to the front without
  // a search. The map and the list must change together.
  struct MaskEntry {
    std::shared_ptr<const TextMask> mask;
    std::list<std::string>::iterator order;
  };

  std::vector<Face> faces;
  std::map<std::string, int, std::less<>> families;  // family name -> face for Latin text
  std::vector<std::string> missing;
  HanVariant han = HanVariant::Simplified;
  bool ttfReady = false;

  std::map<OpenKey, OpenFont> open;
  std::uint64_t clock = 0;
  std::unordered_map<std::uint64_t, bool> coverage;  // (face, bold, cp) -> provided
  std::unordered_map<std::string, int> widths;
  std::unordered_map<std::string, LineLayout> layouts;
  std::unordered_map<std::string, MaskEntry> masks;
  std::list<std::string> maskOrder;  // most recently used first
  // Estimated size of the entries in masks, kept in step with them by renderRun() and
  // clearCaches().
  std::size_t maskBytes = 0;

  ~Impl() {
    // Fonts must be closed before TTF_Quit() shuts down the library they belong to.
    for (auto& [k, f] : open)
      if (f.font) TTF_CloseFont(f.font);
    open.clear();
    if (ttfReady) TTF_Quit();
  }

  // Also false for -1, the mark for a face not chosen yet; layout() relies on that.
  bool available(int face) const { return face >= 0 && face < static_cast<int>(faces.size()) && !faces[face].regular.empty(); }

  // Returns the cached font or opens it, nullptr on failure. The cache owns the pointer, and a
  // later call may close it to make room, so it must not be kept across another call to font().
  TTF_Font* font(int face, bool bold, int quarter) {
    if (!available(face)) return nullptr;
    OpenKey key{face, bold, quarter};
    auto it = open.find(key);
    if (it != open.end()) {
      it->second.used = ++clock;
      return it->second.font;
    }
    if (open.size() >= kMaxOpenFonts) {
      auto oldest = open.end();
      for (auto j = open.begin(); j != open.end(); ++j) {
        // Fonts at the probe size serve the coverage tests for all text, so closing them would
        // mean reopening them again and again. When only such fonts are open, nothing is closed
        // and the map grows past the limit.
        if (j->first.quarter == kProbeQuarter) continue;  // probes stay
        if (oldest == open.end() || j->second.used < oldest->second.used) oldest = j;
      }
      if (oldest != open.end()) {
        TTF_CloseFont(oldest->second.font);
        open.erase(oldest);
      }
    }
    const Face& f = faces[face];
    // Without a bold file the regular one is opened and SDL_ttf thickens it through the bold
    // style.
    bool synthBold = bold && f.bold.empty();
    const std::string& file = bold && !f.bold.empty() ? f.bold : f.regular;
    // The quarter-pixel count is passed as the point size: 48 at 18 dpi is 48 * 18 / 72 = 12
    // pixels.
    TTF_Font* font = TTF_OpenFontIndexDPI(file.c_str(), quarter, f.index, kDpi, kDpi);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open[key] = OpenFont{font, ++clock};
    return font;
  }

  // Whether the face has a glyph for the code point. One fixed size is enough, since coverage does
  // not depend on size. A font that cannot be opened counts as having no glyphs, and that answer
  // is cached as well.
  bool provides(int face, bool bold, char32_t cp) {
    if (!available(face)) return false;
    // The code point fills the low 32 bits, bold is bit 32 and the face starts at bit 33: face 1,
    // bold, 'A' gives 0x300000041.
    std::uint64_t key = (static_cast<std::uint64_t>(face) << 33) | (static_cast<std::uint64_t>(bold) << 32) | cp;
    auto it = coverage.find(key);
    if (it != coverage.end()) return it->second;
    TTF_Font* f = font(face, bold, kProbeQuarter);
    bool yes = f && TTF_GlyphIsProvided32(f, cp) != 0;
    coverage[key] = yes;
    return yes;
  }

  // An unknown family, or one whose file is absent, falls back to kSans without testing that kSans
  // is available.
  int familyFace(const std::string& family) const {
    auto it = families.find(family);
    if (it != families.end() && available(it->second)) return it->second;
    return kSans;
  }

  // Han ideographs share code points across languages but differ in shape. Kana anywhere in the
  // line marks it as Japanese, Hangul as Korean; only a line with neither uses the variant set by
  // setHanVariant().
  int hanFace(bool kana, bool hangul) const {
    if (kana) return kCjkJapanese;
    if (hangul) return kCjkKorean;
    switch (han) {
      case HanVariant::Traditional:
        return kCjkTraditional;
      case HanVariant::Japanese:
        return kCjkJapanese;
      case HanVariant::Korean:
        return kCjkKorean;
      default:
        return kCjkSimplified;
    }
  }

  // The face a code point of the script asks for first.
  int primaryFace(Script s, int family, int hanF) const {
    switch (s) {
      case Script::Arabic:
        return kArabic;
      case Script::Hebrew:
        return kHebrew;
      case Script::Thai:
        return kThai;
      case Script::Devanagari:
        return kDevanagari;
      case Script::Hangul:
        return kCjkKorean;
      case Script::Kana:
        return kCjkJapanese;
      case Script::Han:
        return hanF;
      default:
        return family;
    }
  }

  // The first face that has the code point, starting with the preferred one;
  // the preferred one (showing the missing glyph) when none has it.
  int faceFor(char32_t cp, int preferred, int family, int hanF, bool bold) {
    if (provides(preferred, bold, cp)) return preferred;
    // Some faces can appear twice, for example family and kSans; the repeated test is answered
    // from the coverage cache.
    const int chain[] = {family, kSans, kDejaVu, kArabic, kHebrew, kThai, kDevanagari, hanF, kCjkJapanese, kCjkKorean,
                         kCjkSimplified, kCjkTraditional};
    for (int f : chain)
      if (provides(f, bold, cp)) return f;
    // Families added by registerFamily() come last, as a fallback for what no built-in face has.
    for (int f = kBuiltInFaces; f < static_cast<int>(faces.size()); ++f)
      if (provides(f, bold, cp)) return f;
    return available(preferred) ? preferred : family;
  }

  // Width in pixels of one run, shaped as renderRun() will shape it. The NUL that ends the text
  // part of the key cannot occur in the text, because layout() drops control characters. A font or
  // measuring failure gives 0.
  int measure(const std::string& text, int face, bool bold, int quarter, bool rtl, const std::string& tag) {
    std::string key = text;
    key.push_back('\0');
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|", face, bold ? 1 : 0, quarter, rtl ? 1 : 0);
    key += buf;
    key += tag;
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    int w = 0;
    TTF_Font* f = font(face, bold, quarter);
    if (f) {
      // Direction and script stay set on the shared TTF_Font, so they must be set again before
      // each use or the previous run's values would apply.
      TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(f, tag.c_str());
      int h = 0;
      if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    }
    if (widths.size() > 65536) widths.clear();
    widths.emplace(std::move(key), w);
    return w;
  }

  // One code point on its way through layout(). Levels are 0 for left to right in a left-to-right
  // line, 1 for right to left, and 2 for numbers and for left-to-right text inside a right-to-left
  // line.
  struct Char {
    char32_t cp;
    Script script;
    Bidi type;
    int level = 0;
    int face = 0;
    Script runScript = Script::Common;
  };

  LineLayout layout(std::string_view utf8, const rt::TextFormat& format);
};

// Works in passes that depend on each other: classify, find the line's direction, settle levels,
// choose faces, cut segments, reorder them, then measure. The characters stay in reading order
// throughout; only the segments are put in visual order.
LineLayout FontLibrary::Impl::layout(std::string_view utf8, const rt::TextFormat& format) {
  LineLayout out;
  std::u32string text = decodeUtf8(utf8);
  std::vector<Char> cs;
  cs.reserve(text.size());
  bool kana = false, hangul = false;
  for (char32_t cp : text) {
    if (cp == '\t') cp = ' ';
    if (cp < 0x20 || cp == 0x7F || in(cp, 0x80, 0x9F)) continue;  // controls draw nothing
    Script s = scriptOf(cp);
    kana = kana || s == Script::Kana;
    hangul = hangul || s == Script::Hangul;
    cs.push_back(Char{cp, s, bidiOf(cp, s)});
  }
  if (cs.empty()) return out;
  const bool bold = format.bold;
  const int family = familyFace(format.font);
  // Decided from the whole line before any face is chosen, so that the ideographs of a Japanese
  // line get the same face as its Kana and can share a run.
  const int hanF = hanFace(kana, hangul);
  const int quarter = quarterOf(format.size);

  // Direction of the line: its first strong character.
  int base = 0;
  // Digits, spaces and punctuation are passed over; a line made only of them stays left to right.
  for (const Char& c : cs) {
    if (c.type == Bidi::L) break;
    if (c.type == Bidi::R) {
      base = 1;
      break;
    }
  }
  out.rtl = base == 1;
  // Marks take the type of what they sit on; European numbers after a left
  // to right letter are left to right.
  {
    Bidi prev = base ? Bidi::R : Bidi::L;
    Bidi lastStrong = prev;
    for (Char& c : cs) {
      // A mark after a space has no letter to follow and becomes neutral; at the start of the line
      // it takes the line's direction. Since prev is updated below, several marks in a row all
      // take the type of the same letter.
      if (c.type == Bidi::NSM) c.type = prev == Bidi::WS ? Bidi::ON : prev;
      if (c.type == Bidi::L || c.type == Bidi::R) lastStrong = c.type;
      // In "A 12" the digits become plain left-to-right text. After a Hebrew or Arabic letter they
      // remain numbers and get level 2 below.
      if (c.type == Bidi::EN && lastStrong == Bidi::L) c.type = Bidi::L;
      prev = c.type;
    }
  }
  // Neutrals between two characters of the same direction take it (numbers
  // count as right to left here), others the line's.
  auto strongDir = [](Bidi t) { return t == Bidi::L ? 0 : (t == Bidi::R || t == Bidi::EN || t == Bidi::AN) ? 1 : -1; };
  for (std::size_t i = 0; i < cs.size();) {
    if (strongDir(cs[i].type) >= 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < cs.size() && strongDir(cs[j].type) < 0) ++j;
    // The stretch is maximal, so the characters just outside it have a direction; at either end of
    // the line the line's own direction stands in.
    int before = i == 0 ? base : strongDir(cs[i - 1].type);
    int after = j == cs.size() ? base : strongDir(cs[j].type);
    int dir = before == after ? before : base;
    // In a right-to-left line, the space between two Latin words gets level 2 like the words,
    // keeping them together in order; a space between a Hebrew and a Latin word gets the line's
    // level 1. The types are left unchanged, which is how the next pass knows to skip these
    // characters.
    for (std::size_t k = i; k < j; ++k) cs[k].level = dir == 0 ? (base ? 2 : 0) : 1;
    i = j;
  }
  for (Char& c : cs) {
    if (strongDir(c.type) < 0) continue;
    if (c.type == Bidi::L) c.level = base ? 2 : 0;
    else if (c.type == Bidi::R) c.level = 1;
    else c.level = 2;  // numbers
  }
  // Trailing spaces belong to the line's direction.
  for (std::size_t i = cs.size(); i-- > 0 && cs[i].type == Bidi::WS;) cs[i].level = base;

  // Faces and scripts: shared characters follow their neighbours.
  auto shared = [](Script s) { return s == Script::Common || s == Script::Inherited; };
  auto cjk = [](Script s) { return s == Script::Han || s == Script::Kana || s == Script::Hangul; };
  // First pass, forward: a character with a script of its own gets a face for it, and a shared one
  // copies the character before it when the level matches and that face has the glyph. This keeps
  // a comma or a combining mark in the run of its word.
  for (std::size_t i = 0; i < cs.size(); ++i) {
    Char& c = cs[i];
    if (!shared(c.script)) {
      c.face = faceFor(c.cp, primaryFace(c.script, family, hanF), family, hanF, bold);
      c.runScript = c.script;
      continue;
    }
    // Undecided. If the next character is shared too, provides() refuses this -1, so it stays
    // undecided as well.
    c.face = -1;
    if (i > 0 && cs[i - 1].level == c.level && provides(cs[i - 1].face, bold, c.cp)) {
      c.face = cs[i - 1].face;
      c.runScript = cs[i - 1].runScript;
    }
  }
  // Second pass, backward: what is still undecided, such as an opening bracket before the first
  // letter, looks at the character after it. Going from the end means that one already has its
  // face.
  for (std::size_t i = cs.size(); i-- > 0;) {
    Char& c = cs[i];
    if (c.face >= 0) continue;
    // The next character of another script on the same level, if it has the glyph.
    for (std::size_t j = i + 1; j < cs.size() && cs[j].level == c.level; ++j) {
      if (shared(cs[j].script) && cs[j].face < 0) continue;
      if (provides(cs[j].face, bold, c.cp)) {
        c.face = cs[j].face;
        c.runScript = cs[j].runScript;
      }
      break;
    }
    // No neighbour could supply the glyph. The run script stays Common here, so the segment's tag
    // comes from other characters or from the face.
    if (c.face < 0) c.face = faceFor(c.cp, family, family, hanF, bold);
  }

  // Runs of one level, face and script, in reading order.
  struct Segment {
    std::size_t from, to;
    int level;
  };
  std::vector<Segment> segments;
  for (std::size_t i = 0; i < cs.size();) {
    Script segScript = cs[i].runScript;
    // Faces and levels must match exactly, but scripts only have to be compatible. A segment that
    // starts with shared characters adopts the first real script it meets, so an opening quote and
    // the word after it form one run.
    std::size_t j = i + 1;
    for (; j < cs.size() && cs[j].level == cs[i].level && cs[j].face == cs[i].face; ++j) {
      Script s = cs[j].runScript;
      // Han, Kana and Hangul mix within a text (Japanese, Korean) and shape alike.
      if (cjk(s) && cjk(segScript)) continue;
      if (shared(s)) continue;
      if (shared(segScript)) {
        segScript = s;
        continue;
      }
      if (s != segScript) break;
    }
    segments.push_back(Segment{i, j, cs[i].level});
    i = j;
  }
  // Visual order: from the highest level down to the lowest odd one, reverse
  // every stretch of segments at that level or above.
  int maxLevel = 0, minOdd = 99;
  for (const Segment& p : segments) {
    maxLevel = std::max(maxLevel, p.level);
    if (p.level % 2 == 1) minOdd = std::min(minOdd, p.level);
  }
  // Segments A, B, C, D with levels 1, 2, 2, 1: level 2 swaps B and C (A C B D), then level 1
  // reverses them all (D B C A). The line reads from the right, while B and C still read from left
  // to right. Letters inside a run are not reversed here; the run's direction leaves that to the
  // shaper.
  for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
    for (std::size_t i = 0; i < segments.size();) {
      if (segments[i].level < lv) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < segments.size() && segments[j].level >= lv) ++j;
      std::reverse(segments.begin() + static_cast<long>(i), segments.begin() + static_cast<long>(j));
      i = j;
    }
  }

  double x = 0;
  for (const Segment& p : segments) {
    TextRun run;
    std::u32string part;
    Script s = Script::Common;
    for (std::size_t k = p.from; k < p.to; ++k) {
      part.push_back(cs[k].cp);
      // The first real script names the run, except that any Hangul makes it Hangul. Kana alone is
      // turned into Han below, so Japanese runs carry one tag, "Hani", whichever character comes
      // first.
      if (shared(s) && !shared(cs[k].runScript)) s = cs[k].runScript;
      if (cs[k].runScript == Script::Hangul) s = Script::Hangul;
    }
    if (s == Script::Kana) s = Script::Han;
    run.text = encodeUtf8(part);
    run.face = cs[p.from].face;
    run.rtl = p.level % 2 == 1;
    run.script = shared(s) ? defaultTag(run.face) : scriptTag(s);
    run.x = x;
    // Without a usable face the run is kept with width 0, and renderRun() returns nullptr for it.
    run.width = available(run.face) ? measure(run.text, run.face, bold, quarter, run.rtl, run.script) : 0;
    x += run.width;
    out.runs.push_back(std::move(run));
  }
  out.width = x;
  return out;
}

FontLibrary::FontLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontLibrary::~FontLibrary() = default;

// Builds a library from the font files found below the folders. With none given it reads the
// colon-separated DH_FONT_DIRS, then falls back to /usr/share/fonts. It returns a library even
// when no font is found; callers must ask ok().
std::shared_ptr<FontLibrary> FontLibrary::open(std::vector<std::string> folders) {
  if (folders.empty()) {
    const char* env = std::getenv("DH_FONT_DIRS");
    std::string list = env ? env : "";
    std::size_t start = 0;
    while (start <= list.size() && !list.empty()) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      // Empty pieces are skipped: "/a::/b" gives "/a" and "/b".
      if (end > start) folders.push_back(list.substr(start, end - start));
      start = end + 1;
    }
    if (folders.empty()) folders.push_back("/usr/share/fonts");
  }
  auto impl = std::make_unique<Impl>();
  // If this fails, the faces below get no files, so available() is false for all of them and no
  // font is opened.
  impl->ttfReady = TTF_Init() == 0;

  // Every font file below the folders, by file name (the first found wins).
  std::map<std::string, std::string> found;
  for (const std::string& folder : folders) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // A separate error code, so that one unreadable entry is skipped without ending the walk; an
      // error in ec ends the walk of this folder only.
      std::error_code fe;
      if (!it->is_regular_file(fe)) continue;
      // emplace() keeps an existing entry, so folders listed earlier take precedence for the same
      // file name.
      found.emplace(it->path().filename().string(), it->path().string());
    }
  }
  auto pick = [&](const std::vector<const char*>& names) -> std::string {
    for (const char* n : names) {
      auto f = found.find(n);
      if (f != found.end()) return f->second;
    }
    return "";
  };
  static const char* kNames[kBuiltInFaces] = {"Noto Sans",        "Noto Sans Arabic",      "Noto Sans Hebrew",
                                              "Noto Sans Thai",   "Noto Sans Devanagari",  "Noto Sans CJK JP",
                                              "Noto Sans CJK KR", "Noto Sans CJK SC",      "Noto Sans CJK TC",
                                              "DejaVu Sans"};
  for (int f = 0; f < kBuiltInFaces; ++f) {
    const FaceFiles& files = builtInFiles(f);
    Impl::Face face;
    face.name = kNames[f];
    face.regular = impl->ttfReady ? pick(files.regular) : "";
    // A bold file is looked up only beside a regular one, because available() tests the regular
    // file alone.
    face.bold = face.regular.empty() ? "" : pick(files.bold);
    face.index = files.index;
    if (face.regular.empty()) {
      std::string want = files.regular.front();
      // The CJK faces want the same file, which is listed once.
      if (std::find(impl->missing.begin(), impl->missing.end(), want) == impl->missing.end())
        impl->missing.push_back(want);
    }
    // Added even when no file was found, so that positions keep matching the face constants.
    impl->faces.push_back(std::move(face));
  }
  impl->families["Noto Sans"] = kSans;
  impl->families["_sans"] = kSans;
  impl->families["DejaVu Sans"] = kDejaVu;
  return std::shared_ptr<FontLibrary>(new FontLibrary(std::move(impl)));
}

// Opened on first use with the default folders; call_once makes threads that arrive together wait
// for the one library.
std::shared_ptr<FontLibrary> FontLibrary::shared() {
  static std::once_flag once;
  static std::shared_ptr<FontLibrary> lib;
  std::call_once(once, [] { lib = open(); });
  return lib;
}

// Only the base face counts; missing faces for other scripts do not make the library unusable.
bool FontLibrary::ok() const { return impl_->available(kSans); }
int FontLibrary::faceCount() const { return static_cast<int>(impl_->faces.size()); }
bool FontLibrary::faceAvailable(int face) const { return impl_->available(face); }
std::string FontLibrary::faceFile(int face) const {
  return impl_->available(face) ? impl_->faces[face].regular : std::string();
}
std::vector<std::string> FontLibrary::missingFiles() const { return impl_->missing; }

// Both files are opened once as a test. A bad regular file changes nothing and returns false; a
// bad bold file is dropped, and bold is then synthesised. Registering a name again appends a new
// face and points the name at it, so older face numbers keep their meaning.
bool FontLibrary::registerFamily(const std::string& name, const std::string& regularFile, const std::string& boldFile) {
  if (!impl_->ttfReady) return false;
  TTF_Font* probe = TTF_OpenFontDPI(regularFile.c_str(), kProbeQuarter, kDpi, kDpi);
  if (!probe) return false;
  TTF_CloseFont(probe);
  std::string bold;
  if (!boldFile.empty()) {
    if (TTF_Font* b = TTF_OpenFontDPI(boldFile.c_str(), kProbeQuarter, kDpi, kDpi)) {
      TTF_CloseFont(b);
      bold = boldFile;
    }
  }
  impl_->faces.push_back(Impl::Face{name, regularFile, bold, 0});
  impl_->families[name] = static_cast<int>(impl_->faces.size()) - 1;
  // Cached layouts may have used a fallback face for this family or shown a missing glyph that the
  // new face has.
  clearCaches();
  return true;
}

void FontLibrary::setHanVariant(HanVariant v) {
  if (impl_->han == v) return;
  impl_->han = v;
  // Only the choice of face depends on the variant. Widths and masks carry the face in their keys
  // and remain valid.
  impl_->layouts.clear();
}
HanVariant FontLibrary::hanVariant() const { return impl_->han; }

// Returned by value, so the caller's copy outlives a clearing of the cache.
LineLayout FontLibrary::layoutLine(std::string_view utf8, const rt::TextFormat& format) {
  std::string key(utf8);
  key.push_back('\0');
  key += formatKey(format);
  auto it = impl_->layouts.find(key);
  if (it != impl_->layouts.end()) return it->second;
  LineLayout l = impl_->layout(utf8, format);
  if (impl_->layouts.size() >= kMaxLayouts) impl_->layouts.clear();
  impl_->layouts.emplace(std::move(key), l);
  return l;
}

// Taken from the family's own face, not from fallback faces a line may use. Without a font the
// estimate is 1.2 times the size: 20 gives 24.
double FontLibrary::lineHeight(const rt::TextFormat& format) {
  TTF_Font* f = impl_->font(impl_->familyFace(format.font), format.bold, quarterOf(format.size));
  return f ? TTF_FontHeight(f) : format.size * 1.2;
}

double FontLibrary::ascent(const rt::TextFormat& format) {
  TTF_Font* f = impl_->font(impl_->familyFace(format.font), format.bold, quarterOf(format.size));
  return f ? TTF_FontAscent(f) : format.size;
}

std::vector<char32_t> FontLibrary::missingGlyphs(std::string_view utf8, const rt::TextFormat& format) {
  std::vector<char32_t> out;
  LineLayout l = layoutLine(utf8, format);
  for (const TextRun& r : l.runs) {
    for (char32_t cp : decodeUtf8(r.text)) {
      if (cp == ' ' || ignorable(cp)) continue;
      // layout() settles on a face without the glyph only after its search through the faces has
      // failed, so testing the run's own face is enough. A code point is reported once for each
      // occurrence.
      if (!impl_->provides(r.face, format.bold, cp)) out.push_back(cp);
    }
  }
  return out;
}

// Draws one run from layoutLine(), or returns the cached mask. pixelSize replaces the format's
// size, so text can be drawn at the scale of the screen; of the format only bold is used. Returns
// nullptr for an empty run, an unavailable face, a failed drawing or a size beyond kMaxMaskSide.
std::shared_ptr<const TextMask> FontLibrary::renderRun(const TextRun& run, const rt::TextFormat& format,
                                                       double pixelSize) {
  if (run.text.empty() || !impl_->available(run.face)) return nullptr;
  int quarter = quarterOf(pixelSize);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|", run.face, format.bold ? 1 : 0, quarter, run.rtl ? 1 : 0);
  std::string key = run.text;
  key.push_back('\0');
  key += buf;
  key += run.script;
  auto& masks = impl_->masks;
  auto it = masks.find(key);
  if (it != masks.end()) {
    // Moves the key to the front as the most recently used; splice() leaves the stored iterator
    // valid.
    impl_->maskOrder.splice(impl_->maskOrder.begin(), impl_->maskOrder, it->second.order);
    return it->second.mask;
  }
  TTF_Font* f = impl_->font(run.face, format.bold, quarter);
  if (!f) return nullptr;
  TTF_SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, run.script.c_str());
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0 || w <= 0 || h <= 0 || w > kMaxMaskSide || h > kMaxMaskSide)
    return nullptr;
  // Drawn in white because only the alpha channel is kept; the colour is left to whoever draws the
  // mask.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  auto mask = std::make_shared<TextMask>();
  mask->width = s->w;
  mask->height = s->h;
  // Rows are padded to a multiple of four bytes: a width of 13 gives a stride of 16. Index alpha
  // with stride, not width.
  mask->stride = (s->w + 3) / 4 * 4;
  mask->alpha.assign(static_cast<std::size_t>(mask->stride) * s->h, 0);
  bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
  const int shift = s->format->Ashift;
  bool anyInk = false, inkTop = false, inkBottom = false;
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through pitch, which may be larger than the width times four.
    const auto* px = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      std::uint8_t a = static_cast<std::uint8_t>((px[x] >> shift) & 0xFF);
      mask->alpha[static_cast<std::size_t>(y) * mask->stride + x] = a;
      if (a) {
        anyInk = true;
        if (y == 0) inkTop = true;
        if (y == s->h - 1) inkBottom = true;
      }
    }
  }
  if (locked) SDL_UnlockSurface(s);
  // The drawing is the font's height unless marks reach beyond its ascent or
  // descent; then it grows on that side (above: the baseline moves down).
  int fontHeight = TTF_FontHeight(f);
  // With a font height of 24 and a surface 30 high, extra is 6. Ink touching only the top row puts
  // all 6 above the baseline, ink at both edges puts 3 there, and otherwise the baseline stays at
  // the ascent.
  int extra = std::max(0, s->h - fontHeight);
  int above = 0;
  if (extra > 0) {
    if (inkTop && !inkBottom) above = extra;
    else if (inkTop && inkBottom) above = extra / 2;
  }
  mask->baseline = TTF_FontAscent(f) + above;
  SDL_FreeSurface(s);
  if (!anyInk) {
    // Spaces only: nothing to draw, but remember that.
    mask->alpha.clear();
    mask->alpha.shrink_to_fit();
  }
  // The 64 is a rough allowance for the entry itself. The eviction below must use the same sum, or
  // maskBytes would drift.
  std::size_t bytes = mask->alpha.size() + key.size() + 64;
  impl_->maskOrder.push_front(key);
  masks.emplace(key, Impl::MaskEntry{mask, impl_->maskOrder.begin()});
  impl_->maskBytes += bytes;
  // Drops the least recently used masks, but never the one just made, which is at the front. A
  // mask still held by a caller lives on through its shared_ptr.
  while (impl_->maskBytes > kMaskBudgetBytes && impl_->maskOrder.size() > 1) {
    auto victim = masks.find(impl_->maskOrder.back());
    if (victim != masks.end()) {
      std::size_t vb = victim->second.mask->alpha.size() + victim->first.size() + 64;
      impl_->maskBytes -= std::min(impl_->maskBytes, vb);
      masks.erase(victim);
    }
    impl_->maskOrder.pop_back();
  }
  return mask;
}

// Open fonts are kept, since their keys and files do not change. The mask map, its order list and
// the byte count must be reset together.
void FontLibrary::clearCaches() {
  impl_->widths.clear();
  impl_->layouts.clear();
  impl_->masks.clear();
  impl_->maskOrder.clear();
  impl_->maskBytes = 0;
  impl_->coverage.clear();
}

// ---------------------------------------------------------------------------
// The measurer

FontTextMeasurer::FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

double FontTextMeasurer::runWidth(std::string_view utf8, const rt::TextFormat& format) const {
  // Without a usable base font the runtime's own estimate is used, so text still gets a width.
  if (!fonts_ || !fonts_->ok()) return rt::DefaultTextMeasurer().runWidth(utf8, format);
  return fonts_->layoutLine(utf8, format).width;
}

double FontTextMeasurer::lineHeight(const rt::TextFormat& format) const {
  if (!fonts_ || !fonts_->ok()) return rt::DefaultTextMeasurer().lineHeight(format);
  return fonts_->lineHeight(format);
}

// Fields laid out before this call keep their old measurements until relayoutText() is run on
// their tree.
void installTextMeasurer(std::shared_ptr<FontLibrary> fonts) {
  if (!fonts || !fonts->ok()) {
    rt::setTextMeasurer(nullptr);
    return;
  }
  rt::setTextMeasurer(std::make_shared<FontTextMeasurer>(std::move(fonts)));
}

// Walks the tree depth first, each object before its children, and lays out the text fields again;
// null children are skipped.
void relayoutText(rt::DisplayObject& root) {
  if (auto* field = dynamic_cast<rt::TextField*>(&root)) field->relayout();
  if (const auto* kids = root.childList()) {
    // Copy: a relayout never changes the tree, but the list is not ours.
    auto children = *kids;
    for (const auto& c : children)
      if (c) relayoutText(*c);
  }
}

}  // namespace plat
