/*
 * Turns the text of a content package into an indexed Package, or into a list of errors sorted by
 * line. parsePackage makes one Parser and runs it: readLines cuts and checks the lines, statement
 * sends each to the top level or to the open symbol block, and closeSymbol finishes a block and
 * stores it. References between symbols are settled in crossCheck, which runs after 'end-movie'
 * because a symbol may be used before it is defined. Parsing goes on after most errors so that one
 * run reports many problems, and a Package is handed out when there are none. The result finds
 * symbols by id or class name through indexes that reindex builds.
 */
#include "runtime/content/package.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace rt::content {

// Gives "source:line: message", for example "a.movie:12: empty label". A line of 0 or less is left
// out, and an empty source is shown as "package".
std::string Diagnostic::text() const {
  std::string out = source.empty() ? std::string("package") : source;
  if (line > 0) out.append(":").append(std::to_string(line));
  out.append(": ").append(message);
  return out;
}

// The front entry is the one with the lowest line number, because Parser::run sorts the errors
// before it hands them over. Empty when there are no errors.
std::string ParseResult::firstError() const { return errors.empty() ? std::string() : errors.front().text(); }

// Looks the id up in the map made by reindex(), so a symbol added later is not found until
// reindex() runs again. The returned pointer points into symbols and dies when that vector
// reallocates or the Package goes away; null when the id is unknown.
const SymbolDef* Package::find(std::string_view id) const {
  auto it = byId_.find(std::string(id));
  return it == byId_.end() ? nullptr : &symbols[it->second];
}

// Works like find(), but on class names. Symbols without a class name are not in this map, so an
// empty name finds nothing.
const SymbolDef* Package::findClass(std::string_view className) const {
  auto it = byClass_.find(std::string(className));
  return it == byClass_.end() ? nullptr : &symbols[it->second];
}

// Rebuilds both lookup maps from symbols and must follow any change to that vector. The maps hold
// positions, not pointers, so they stay right when the Package is moved, as Parser::run does
// directly after this call. For a repeated name emplace keeps the first symbol.
void Package::reindex() {
  byId_.clear();
  byClass_.clear();
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    byId_.emplace(symbols[i].name, i);
    if (!symbols[i].className.empty()) byClass_.emplace(symbols[i].className, i);
  }
}

// Decodes each sequence to its code point and refuses overlong forms, surrogates, values above
// 0x10FFFF and sequences cut off by the end. Example: E2 82 AC starts with cp = 0x2, becomes 0x82
// after the second byte and 0x20AC after the third, which is accepted.
bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    std::uint32_t cp = 0;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode values below 0x80,
    // which need one byte. That is why the check after the loop has no case for two-byte overlong
    // forms.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop below, which reads len - 1 further bytes without checking the end.
    if (n - i < static_cast<std::size_t>(len)) return false;
    for (int k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, far below the 0x800 where three-byte forms begin, so it is refused
    // here. The upper bound is needed too, since a lead byte of F4 can still reach past 0x10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

namespace {

// The quoted flag lets later checks tell "5" from 5: a quoted text is not accepted as a number, an
// attribute key or a top-level keyword, even when its letters match.
struct Token {
  std::string text;
  bool quoted = false;
};
using Tokens = std::vector<Token>;

// Splits one line into words and quoted texts. Returns an error message, or
// empty when the line is well formed.
std::string tokenize(std::string_view line, Tokens& out) {
  out.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // Reads up to the closing quote, resolving the escapes \", \\, \n and \t. A quoted text may be
    // empty, so callers that need a value must test for that themselves; a bare word has at least
    // one character.
    if (c == '"') {
      Token t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          t.text += d;
          continue;
        }
        // A backslash as the last character leaves closed false, so the line is reported as
        // unterminated.
        if (i >= n) break;
        const char e = line[i++];
        switch (e) {
          case '"': t.text += '"'; break;
          case '\\': t.text += '\\'; break;
          case 'n': t.text += '\n'; break;
          case 't': t.text += '\t'; break;
          default: return std::string("unknown escape \\") + e + " in a quoted text";
        }
      }
      if (!closed) return "unterminated quoted text";
      // Without this check "a""b" or "a"b would silently become two tokens.
      if (i < n && line[i] != ' ' && line[i] != '\t') return "a closing quote must be followed by a space";
      out.push_back(std::move(t));
      continue;
    }
    // A bare word runs to the next blank, and a backslash in it stands for itself. A '#' is kept
    // as well, which lets colours such as #FF8000 be written without quotes.
    std::size_t j = i;
    while (j < n && line[j] != ' ' && line[j] != '\t') {
      if (line[j] == '"') return "a quote inside a word (quote the whole text)";
      ++j;
    }
    out.push_back({std::string(line.substr(i, j - i)), false});
    i = j;
  }
  return {};
}

// Letters, digits and '_', with no digit in front; empty is refused. The casts to unsigned char
// matter because the cctype functions are undefined for negative char values, which bytes of 0x80
// and above can be.
bool isIdentifier(const std::string& s) {
  if (s.empty()) return false;
  const auto first = static_cast<unsigned char>(s[0]);
  if (!(std::isalpha(first) || first == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return std::isalnum(u) || u == '_';
  });
}

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Returns -1 for a character that is not a hex digit. Callers test for that first and then use the
// value without another check.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes standard base64 (padding optional at the very end). False on any
// other character or a bad length.
bool decodeBase64(const std::string& in, std::vector<std::uint8_t>& out) {
  out.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  std::size_t pad = 0;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') {
      // Padding is only counted here; its place and amount are judged by the check on the next
      // data character and by the checks after the loop.
      ++pad;
      continue;
    } else {
      return false;
    }
    if (pad > 0) return false;  // data after padding
    // Each character adds six bits, and a byte leaves as soon as eight are there. For "QQ==" both
    // Q are 16, so acc is 16 * 64 + 16 = 1040 with 12 bits; shifting right by 4 gives 65, one
    // byte, and the last 4 bits are dropped. At most 12 bits are waiting at a time, so older bits
    // may fall off the top of acc.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  if (pad > 2) return false;
  // Counts data characters without padding. A remainder of 1 modulo 4 leaves only six bits, too
  // few for a byte. Padding may be missing, but if present it must fill the last group: "QQ" and
  // "QQ==" pass, "QQ=" does not.
  const std::size_t symbols = in.size() - pad;
  if (symbols % 4 == 1) return false;
  if (pad > 0 && (symbols + pad) % 4 != 0) return false;
  return true;
}

// Holds the state of a single parse. run() moves the package and the errors out of the object, so
// a Parser is good for one run.
class Parser {
 public:
  explicit Parser(std::string source) : source_(std::move(source)) {}

  ParseResult run(std::string_view text) {
    pkg_.source = source_;
    readLines(text);
    if (!stopped_ && !sawHeader_) error(1, "empty package");
    // A stopped parse has either met a first line it can't accept or reached the error limit;
    // further findings would be dropped or mislead, so the closing checks are skipped.
    if (!stopped_ && sawHeader_) {
      if (open_) {
        error(open_->line, "the block of " + open_->kind + " " + quote(open_->def.name) +
                               " has no 'end' (a block is not closed or the package is truncated)");
        // The unfinished block is dropped without closeSymbol, which would add errors about
        // contents that were simply cut off.
        open_.reset();
      }
      // References are checked only in a package that reached its end. In a truncated one, symbols
      // from the lost part would all be reported as unknown.
      if (!ended_) error(lastLine_, "the package ends without 'end-movie' (it is truncated)");
      else crossCheck();
    }
    ParseResult result;
    // Errors are not found in line order: closing a block and crossCheck report on lines read long
    // before. The stable sort puts the lowest line first and keeps errors of one line in the order
    // they were found.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    if (errors_.size() > kMaxErrors) errors_.resize(kMaxErrors);
    result.errors = std::move(errors_);
    if (result.errors.empty()) {
      // The indexes must be built before the move, because the package is shared as const from
      // here on and reindex() can no longer be called on it.
      pkg_.reindex();
      result.package = std::make_shared<const Package>(std::move(pkg_));
    }
    return result;
  }

 private:
  // The symbol block being read, together with notes that are needed only until its 'end'.
  // closeSymbol moves def into the package and discards the rest.
  struct Open {
    SymbolDef def;
    std::string kind;
    int line = 0;
    // Maps a key to the line where it first stood. An entry is made even if the value then proves
    // bad, so closeBitmap can tell a missing 'size' line from a wrong one.
    std::map<std::string, int> keyLines;  // single-valued keys already given
    // clip and container
    std::vector<bool> spanGiven;
    std::map<int, int> labelLines;   // frame -> line
    // The reverse of labelLines, so that a label sits on one frame just as a frame has one label.
    // closeClip also uses it to resolve go-to labels.
    std::map<std::string, std::pair<int, int>> labelFrames;  // label -> (frame, line)
    std::map<int, int> actionLines;  // frame -> line
    // bitmap
    std::vector<std::pair<int, std::vector<std::uint8_t>>> rows;
    std::string base64;
    // The line of the first 'base64' line, or 0 when there was none. It doubles as the flag for
    // this form of pixel data, and errors in the joined data are reported at it.
    int base64Line = 0;
    bool pixelError = false;  // a data line was already reported
    // sound
    bool toneGiven = false;
  };

  // Every problem goes through here. Reaching kMaxErrors sets stopped_, which ends the reading
  // loop and makes later calls do nothing. Code that stops the parse itself must therefore report
  // first and set stopped_ afterwards.
  void error(int line, std::string message) {
    if (stopped_) return;
    errors_.push_back({source_, line, std::move(message)});
    if (errors_.size() >= kMaxErrors) stopped_ = true;
  }

  // Cuts the text at '\n' and checks each line for UTF-8 and control characters before it is split
  // into tokens, so the names and texts stored from tokens are valid UTF-8. A bad line is reported
  // and skipped, and reading goes on with the next.
  void readLines(std::string_view text) {
    std::size_t pos = 0;
    int lineNo = 0;
    // pos may equal text.size(), which gives one more, empty line after a final newline; the last
    // line sets pos one past the size, and that ends the loop.
    while (pos <= text.size() && !stopped_) {
      std::size_t nl = text.find('\n', pos);
      const bool last = nl == std::string_view::npos;
      std::string_view line = text.substr(pos, last ? std::string_view::npos : nl - pos);
      pos = last ? text.size() + 1 : nl + 1;
      // "a\n" thus counts as one line. For an empty text lineNo is still 0, so the empty line goes
      // on to header() and is reported as not being a package.
      if (last && line.empty() && lineNo > 0) break;  // the final newline
      ++lineNo;
      lastLine_ = lineNo;
      // Accepts files with Windows line ends. A '\r' elsewhere in a line is still refused as a
      // control character.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
      if (!isValidUtf8(line)) {
        // Binary input usually fails on its first line. One message that this is no package,
        // followed by a stop, replaces an error for every line of it.
        if (lineNo == 1) return notAPackage();
        error(lineNo, "the text is not valid UTF-8");
        continue;
      }
      auto ctrl = std::find_if(line.begin(), line.end(),
                               [](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != '\t'; });
      if (ctrl != line.end()) {
        if (lineNo == 1) return notAPackage();
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*ctrl)));
        error(lineNo, std::string("control character ") + buf + " (binary data is not a package)");
        continue;
      }
      if (lineNo == 1) {
        header(line);
        continue;
      }
      // A '#' opens a comment only as the first character after the blanks. Further along the line
      // it belongs to a word, as in a colour.
      const auto firstChar = line.find_first_not_of(" \t");
      if (firstChar == std::string_view::npos || line[firstChar] == '#') continue;
      Tokens tokens;
      std::string bad = tokenize(line, tokens);
      if (!bad.empty()) {
        error(lineNo, bad);
        continue;
      }
      statement(lineNo, tokens);
    }
  }

  void notAPackage() {
    error(1, "not a content package (the first line must be '" + std::string(kMagic) + " " +
                 std::to_string(kFormatVersion) + "')");
    stopped_ = true;
  }

  // Tells three failures apart: another kind of file, a missing or malformed version number, and a
  // version this build doesn't read. Each one stops the parse, since the lines that follow can't
  // be judged without a known format.
  void header(std::string_view line) {
    Tokens t;
    const std::string bad = tokenize(line, t);
    if (!bad.empty() || t.empty() || t[0].quoted || t[0].text != kMagic) return notAPackage();
    int version = 0;
    if (t.size() != 2 || !parseInt(t[1], version)) {
      error(1, "the first line must be '" + std::string(kMagic) + " <format version>'");
      stopped_ = true;
      return;
    }
    if (version != kFormatVersion) {
      error(1, "format version " + std::to_string(version) + " is not supported (this build reads version " +
                   std::to_string(kFormatVersion) + ")");
      stopped_ = true;
      return;
    }
    pkg_.formatVersion = version;
    sawHeader_ = true;
  }

  // The whole word must be a number: p == e refuses "12px", and from_chars itself refuses an empty
  // word, a leading '+' and values that don't fit an int.
  static bool parseInt(const Token& t, int& out) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
  }

  // from_chars ignores the locale, so '.' is the decimal point on every machine. It does not take
  // a leading '+', hence the step over it, but it does accept "inf" and "nan", which the isfinite
  // test refuses.
  static bool parseDouble(const Token& t, double& out) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    if (*b == '+') ++b;
    if (b == e) return false;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
  }

  // Parses a value and checks it against lo and hi, both inclusive. out is written only on
  // success, so a refused value leaves the field as it was. NaN can't slip past the comparisons
  // because parseDouble has refused it.
  bool number(int line, const Token& t, const std::string& what, double& out, double lo, double hi) {
    double v = 0;
    if (!parseDouble(t, v)) {
      error(line, "bad number " + quote(t.text) + " for " + what);
      return false;
    }
    if (v < lo || v > hi) {
      error(line, what + " " + t.text + " is out of range (" + fmt(lo) + " to " + fmt(hi) + ")");
      return false;
    }
    out = v;
    return true;
  }

  // The whole-number twin of number(), with the same promise that out is left alone on failure.
  bool integer(int line, const Token& t, const std::string& what, int& out, int lo, int hi) {
    int v = 0;
    if (!parseInt(t, v)) {
      error(line, "bad whole number " + quote(t.text) + " for " + what);
      return false;
    }
    if (v < lo || v > hi) {
      error(line, what + " " + t.text + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                      ")");
      return false;
    }
    out = v;
    return true;
  }

  // Prints range limits in messages: 1e7 becomes "10000000", while 0.5 goes through %g. The bound
  // of 1e15 keeps the cast to long long within range.
  static std::string fmt(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }

  bool colour(int line, const Token& t, std::uint32_t& out) {
    const std::string& s = t.text;
    if (t.quoted || s.size() != 7 || s[0] != '#' ||
        !std::all_of(s.begin() + 1, s.end(), [](char c) { return hexDigit(c) >= 0; })) {
      error(line, "bad colour " + quote(s) + " (expected #RRGGBB)");
      return false;
    }
    // stoul can't throw here, as exactly six hex digits were checked above. "#FF8000" becomes
    // 0xFF8000, red in the top byte of the three.
    out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    return true;
  }

  // A key that may be given once per block.
  bool once(int line, const std::string& key) {
    auto [it, fresh] = open_->keyLines.emplace(key, line);
    if (!fresh) error(line, quote(key) + " is given twice (first at line " + std::to_string(it->second) + ")");
    return fresh;
  }

  // n counts the keyword itself, so arity(line, t, 2) asks for one value. Callers test it before
  // once(), so a line with the wrong number of values does not use up its key.
  bool arity(int line, const Tokens& t, std::size_t n) {
    if (t.size() == n) return true;
    error(line, quote(t[0].text) + (t.size() < n ? " needs " : " takes ") + std::to_string(n - 1) +
                    (n - 1 == 1 ? " value" : " values"));
    return false;
  }

  static bool isSymbolKeyword(const std::string& w) {
    return w == "clip" || w == "container" || w == "text" || w == "shape" || w == "bitmap" || w == "sound" ||
           w == "object";
  }

  // Routes one line by state: after 'end-movie' it is an error, inside a block it belongs to the
  // symbol, otherwise it is a top-level statement.
  void statement(int line, const Tokens& t) {
    // A quoted first word becomes an empty w, so "end" in quotes does not close a block.
    const std::string& w = t[0].quoted ? std::string() : t[0].text;
    if (ended_) {
      // One report is enough; the flag keeps trailing text from filling the error list line by
      // line.
      if (!afterEndReported_) error(line, "text after 'end-movie'");
      afterEndReported_ = true;
      return;
    }
    if (open_) {
      if (w == "end") {
        if (t.size() != 1) error(line, "'end' takes no values");
        closeSymbol();
        return;
      }
      // A line that can only belong to the top level shows that 'end' was forgotten. The block is
      // closed and the line is then handled normally, so one missing 'end' does not turn the
      // symbols after it into errors. "text" in a text block is exempt, being a key there.
      if (w == kEndMovie || (isSymbolKeyword(w) && t.size() >= 2 && !isBodyKeyword(w))) {
        error(line, quote(w) + " inside the block of " + open_->kind + " " + quote(open_->def.name) +
                        " opened at line " + std::to_string(open_->line) + " (missing 'end'?)");
        closeSymbol();
        // fall through: handle the statement at the top level
      } else {
        bodyLine(line, t);
        return;
      }
    }
    if (w == "movie") {
      if (!arity(line, t, 2)) return;
      // Line numbers count from 1, so 0 means not given yet. rootLine_ works the same way, and
      // crossCheck uses both to report what is missing.
      if (movieLine_) {
        error(line, "'movie' is given twice (first at line " + std::to_string(movieLine_) + ")");
        return;
      }
      movieLine_ = line;
      pkg_.name = t[1].text;
      if (!isIdentifier(pkg_.name)) error(line, "bad movie name " + quote(pkg_.name));
    } else if (w == "root") {
      if (!arity(line, t, 2)) return;
      if (rootLine_) {
        error(line, "'root' is given twice (first at line " + std::to_string(rootLine_) + ")");
        return;
      }
      rootLine_ = line;
      // Only the name is kept; the root symbol may be defined further down and is looked up in
      // crossCheck.
      pkg_.root = t[1].text;
    } else if (w == kEndMovie) {
      if (t.size() != 1) error(line, "'end-movie' takes no values");
      ended_ = true;
    } else if (isSymbolKeyword(w)) {
      startSymbol(line, t);
    } else if (w == "end") {
      error(line, "'end' outside a symbol block");
    } else {
      error(line, "unknown statement " + quote(t[0].text));
    }
  }

  // Words that open a symbol at the top level but are also keys inside some
  // blocks ("text" in a text block).
  bool isBodyKeyword(const std::string& w) const {
    return w == "text" && std::holds_alternative<TextDef>(open_->def.body);
  }

  // Opens a block from a line such as: clip Panel class PanelView behaviour Panel. The kind picks
  // the variant held in body, and that variant then decides in bodyLine which lines the block
  // accepts.
  void startSymbol(int line, const Tokens& t) {
    const std::string& kind = t[0].text;
    // An id may be any text that isn't empty; class and behaviour names must be identifiers.
    if (t.size() < 2 || t[1].text.empty()) {
      error(line, quote(kind) + " needs a symbol id");
      return;
    }
    Open o;
    o.kind = kind;
    o.line = line;
    o.def.name = t[1].text;
    o.def.line = line;
    if (kind == "clip") o.def.body = ClipDef{};
    else if (kind == "container") {
      ClipDef c;
      c.container = true;
      o.def.body = c;
    } else if (kind == "text") o.def.body = TextDef{};
    else if (kind == "shape") o.def.body = ShapeDef{};
    else if (kind == "bitmap") o.def.body = BitmapDef{};
    else if (kind == "sound") o.def.body = SoundDef{};
    else o.def.body = ObjectDef{};
    // Attributes come as pairs of key and name, so i steps by two. A bad pair is reported and
    // passed over, and the remaining pairs are still read.
    for (std::size_t i = 2; i < t.size(); i += 2) {
      const std::string& key = t[i].text;
      if (t[i].quoted || (key != "class" && key != "behaviour")) {
        error(line, "unknown attribute " + quote(key) + " of a symbol (expected 'class' or 'behaviour')");
        continue;
      }
      if (i + 1 >= t.size()) {
        error(line, quote(key) + " needs a name");
        break;
      }
      const std::string& value = t[i + 1].text;
      if (!isIdentifier(value)) {
        error(line, "bad " + key + " name " + quote(value));
        continue;
      }
      std::string& slot = key == "class" ? o.def.className : o.def.behaviour;
      if (!slot.empty()) error(line, quote(key) + " is given twice");
      slot = value;
    }
    const bool mayHaveBehaviour = kind == "clip" || kind == "container" || kind == "object";
    if (!o.def.behaviour.empty() && !mayHaveBehaviour)
      error(line, "a " + kind + " cannot have a behaviour class (only clips, containers and objects)");
    if (kind == "object" && o.def.behaviour.empty()) error(line, "an object needs a behaviour class");
    // The block opens even when its attributes were wrong, so that its lines are read as contents
    // of this symbol and not as unknown top-level statements.
    open_ = std::move(o);
  }

  void bodyLine(int line, const Tokens& t) {
    auto& body = open_->def.body;
    if (auto* clip = std::get_if<ClipDef>(&body)) clipLine(line, t, *clip);
    else if (auto* text = std::get_if<TextDef>(&body)) textLine(line, t, *text);
    else if (auto* shape = std::get_if<ShapeDef>(&body)) shapeLine(line, t, *shape);
    else if (auto* bitmap = std::get_if<BitmapDef>(&body)) bitmapLine(line, t, *bitmap);
    else if (auto* sound = std::get_if<SoundDef>(&body)) soundLine(line, t, *sound);
    else error(line, "an object has no contents (only 'end' may follow)");
  }

  // ---- clips and containers ----

  void clipLine(int line, const Tokens& t, ClipDef& clip) {
    const std::string& w = t[0].text;
    // 'place' and 'clip-rect' are handled before the container test below because both clips and
    // containers may have them.
    if (w == "place") return placeLine(line, t, clip);
    // The position may be negative, the width and height may not. The clip fields are set only
    // once all four values have passed.
    if (w == "clip-rect") {
      if (!arity(line, t, 5) || !once(line, "clip-rect")) return;
      double v[4] = {};
      const char* what[4] = {"clip x", "clip y", "clip width", "clip height"};
      for (int i = 0; i < 4; ++i)
        if (!number(line, t[static_cast<std::size_t>(i) + 1], what[i], v[i], i < 2 ? -1e7 : 0, 1e7))
          return;
      clip.clipped = true;
      clip.clipX = v[0];
      clip.clipY = v[1];
      clip.clipWidth = v[2];
      clip.clipHeight = v[3];
      return;
    }
    if (clip.container) {
      error(line, "unknown line " + quote(w) + " in a container (only 'place' lines)");
      return;
    }
    if (w == "frames") {
      if (!arity(line, t, 2) || !once(line, "frames")) return;
      integer(line, t[1], "frame count", clip.totalFrames, 1, kMaxFrames);
    } else if (w == "label") {
      if (!arity(line, t, 3)) return;
      int frame = 0;
      // Only the overall limit can be checked here, since the 'frames' line may still follow.
      // closeClip compares the frame with the clip's real length.
      if (!integer(line, t[1], "label frame", frame, 1, kMaxFrames)) return;
      const std::string& label = t[2].text;
      if (label.empty()) {
        error(line, "empty label");
        return;
      }
      if (auto it = open_->labelLines.find(frame); it != open_->labelLines.end()) {
        error(line, "frame " + std::to_string(frame) + " already has a label (line " + std::to_string(it->second) +
                        ")");
        return;
      }
      if (auto it = open_->labelFrames.find(label); it != open_->labelFrames.end()) {
        error(line, "label " + quote(label) + " is already on frame " + std::to_string(it->second.first) +
                        " (line " + std::to_string(it->second.second) + ")");
        return;
      }
      open_->labelLines[frame] = line;
      open_->labelFrames[label] = {frame, line};
      clip.labels[frame] = label;
    } else if (w == "action") {
      actionLine(line, t, clip);
    } else {
      error(line, "unknown line " + quote(w) + " in a clip");
    }
  }

  void actionLine(int line, const Tokens& t, ClipDef& clip) {
    if (t.size() < 3) {
      error(line, "'action' needs a frame and an action");
      return;
    }
    int frame = 0;
    if (!integer(line, t[1], "action frame", frame, 1, kMaxFrames)) return;
    FrameAction a;
    a.line = line;
    const std::string& op = t[2].text;
    // The number of tokens the action needs, keyword and frame included: 3 without a value, 4 with
    // one. The count is compared after the value has been looked at, so a bad value gets its own
    // message first.
    std::size_t want = 3;
    if (op == "stop") a.op = FrameAction::Op::Stop;
    else if (op == "play") a.op = FrameAction::Op::Play;
    else if (op == "next-frame") a.op = FrameAction::Op::NextFrame;
    else if (op == "prev-frame") a.op = FrameAction::Op::PrevFrame;
    else if (op == "goto-and-stop" || op == "goto-and-play") {
      a.op = op == "goto-and-stop" ? FrameAction::Op::GotoAndStop : FrameAction::Op::GotoAndPlay;
      want = 4;
      if (t.size() >= 4) {
        const Token& target = t[3];
        int n = 0;
        // An unquoted whole number is a frame; anything else is a label. A label that looks like a
        // number can be reached by quoting it: goto-and-stop "5" goes to the label 5,
        // goto-and-stop 5 to the fifth frame.
        if (!target.quoted && parseInt(target, n)) {
          if (n < 1 || n > kMaxFrames) {
            error(line, "go-to frame " + target.text + " is out of range");
            return;
          }
          a.frame = n;
        } else if (target.text.empty()) {
          error(line, "empty go-to label");
          return;
        } else {
          a.label = target.text;
        }
      }
    } else if (op == "call") {
      a.op = FrameAction::Op::Call;
      want = 4;
      if (t.size() >= 4) {
        a.method = t[3].text;
        if (!isIdentifier(a.method)) {
          error(line, "bad operation name " + quote(a.method));
          return;
        }
        // The behaviour stands on the line that opened the block, so it is already known when the
        // actions are read.
        if (open_->def.behaviour.empty()) {
          error(line, "'call " + a.method + "' needs a behaviour class on clip " + quote(open_->def.name));
          return;
        }
      }
    } else {
      error(line, "unknown action " + quote(op) +
                      " (expected stop, play, next-frame, prev-frame, goto-and-stop, goto-and-play or call)");
      return;
    }
    // Must stay ahead of the store below: it keeps out a go-to without a target, which closeClip
    // would otherwise find with neither label nor frame.
    if (t.size() != want) {
      error(line, "action " + quote(op) + (want == 3 ? " takes no value" : " needs one value"));
      return;
    }
    if (auto it = open_->actionLines.find(frame); it != open_->actionLines.end()) {
      error(line, "frame " + std::to_string(frame) + " already has an action (line " + std::to_string(it->second) +
                      ")");
      return;
    }
    open_->actionLines[frame] = line;
    clip.actions[frame] = std::move(a);
  }

  // Reads a symbol id followed by attributes in any order. The placement is stored only if the
  // whole line is good. Whether the symbol exists and can be shown is left to crossCheck.
  void placeLine(int line, const Tokens& t, ClipDef& clip) {
    if (t.size() < 2 || t[1].text.empty()) {
      error(line, "'place' needs a symbol id");
      return;
    }
    Placement p;
    p.symbol = t[1].text;
    p.line = line;
    static const char* const kKeys[] = {"hidden", "name",     "frames",  "frame", "x",    "y",
                                        "scale",  "scale-x", "scale-y", "rotation", "alpha", "text"};
    bool span = false;
    unsigned seen = 0;
    bool ok = true;
    for (std::size_t i = 2; i < t.size() && ok; ++i) {
      const std::string& key = t[i].text;
      if (t[i].quoted) {
        error(line, "unexpected text " + quote(key) + " in 'place'");
        return;
      }
      const auto known = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; });
      if (known == std::end(kKeys)) {
        error(line, "unknown attribute " + quote(key) + " of 'place'");
        return;
      }
      // "frame" and "frames" are one attribute.
      const auto bit = 1u << (key == "frame" ? 2 : known - std::begin(kKeys));
      if (seen & bit) {
        error(line, quote(key) + " is given twice");
        return;
      }
      seen |= bit;
      // The one attribute without a value, so it leaves before the next token is taken as one.
      if (key == "hidden") {
        p.visible = false;
        continue;
      }
      if (i + 1 >= t.size()) {
        error(line, quote(key) + " needs a value");
        return;
      }
      // Moves i onto the value; the loop's own ++i then steps to the next key.
      const Token& v = t[++i];
      if (key == "name") {
        p.name = v.text;
        if (p.name.empty()) {
          error(line, "empty instance name");
          ok = false;
        }
      } else if (key == "frames" || key == "frame") {
        if (clip.container) {
          error(line, "a container has no frames (placements in a container take no 'frames')");
          return;
        }
        span = true;
        ok = frameSpan(line, v, p.firstFrame, p.lastFrame);
      } else if (key == "x") ok = number(line, v, "x", p.x, -1e7, 1e7);
      else if (key == "y") ok = number(line, v, "y", p.y, -1e7, 1e7);
      else if (key == "scale") {
        ok = number(line, v, "scale", p.scaleX, -1e4, 1e4);
        // "scale" sets both axes and does not clash with "scale-x" or "scale-y", whose bits
        // differ. The later one wins: scale 2 scale-x 3 gives 3 and 2, the reverse order gives 2
        // and 2.
        p.scaleY = p.scaleX;
      } else if (key == "scale-x") ok = number(line, v, "scale-x", p.scaleX, -1e4, 1e4);
      else if (key == "scale-y") ok = number(line, v, "scale-y", p.scaleY, -1e4, 1e4);
      else if (key == "rotation") ok = number(line, v, "rotation", p.rotation, -1e6, 1e6);
      else if (key == "alpha") ok = number(line, v, "alpha", p.alpha, 0, 1);
      else if (key == "text") p.text = v.text;
      else {
        error(line, "unknown attribute " + quote(key) + " of 'place'");
        return;
      }
    }
    if (!ok) return;
    // placements and spanGiven must grow together, because closeClip reads both with the same
    // index.
    clip.placements.push_back(std::move(p));
    open_->spanGiven.push_back(span);
  }

  // "3-7" gives first 3 and last 7; "4" has no dash, so both ends are 4. A leading dash, as in
  // "-3", leaves the first half empty, and the span is refused.
  bool frameSpan(int line, const Token& v, int& first, int& last) {
    const auto dash = v.text.find('-');
    Token a{v.text.substr(0, dash), false};
    Token b{dash == std::string::npos ? v.text : v.text.substr(dash + 1), false};
    if (v.quoted || !parseInt(a, first) || !parseInt(b, last)) {
      error(line, "bad frame span " + quote(v.text) + " (expected N or N-M)");
      return false;
    }
    if (first < 1 || last < first || last > kMaxFrames) {
      error(line, "bad frame span " + quote(v.text) + " (frames count from 1 and the span must not run backwards)");
      return false;
    }
    return true;
  }

  // Does the checks that need the whole block: the 'frames' line and the labels may stand below
  // the lines that refer to them. It also fills in the span of placements that gave none.
  void closeClip(ClipDef& clip) {
    Open& o = *open_;
    const int total = clip.totalFrames;
    const std::string range = " is out of range (the clip has " + std::to_string(total) +
                              (total == 1 ? " frame)" : " frames)");
    for (auto& [frame, line] : o.labelLines)
      if (frame > total) error(line, "label frame " + std::to_string(frame) + range);
    for (auto& [frame, action] : clip.actions) {
      if (frame > total) error(action.line, "action frame " + std::to_string(frame) + range);
      const bool isGoto = action.op == FrameAction::Op::GotoAndStop || action.op == FrameAction::Op::GotoAndPlay;
      if (!isGoto) continue;
      if (!action.label.empty()) {
        if (!o.labelFrames.count(action.label))
          error(action.line, "go-to label " + quote(action.label) + " is not a label of clip " + quote(o.def.name));
      } else if (action.frame > total) {
        error(action.line, "go-to frame " + std::to_string(action.frame) + range);
      }
    }
    // The keys are views into the names held by clip.placements, and the pointers point there too.
    // Nothing may be added to or removed from that vector while this map is in use.
    std::unordered_map<std::string_view, std::vector<const Placement*>> byName;
    for (std::size_t i = 0; i < clip.placements.size(); ++i) {
      Placement& p = clip.placements[i];
      // Without a span a placement covers the whole clip. This has to be set before the overlap
      // test, which compares the spans.
      if (!o.spanGiven[i]) {
        p.firstFrame = 1;
        p.lastFrame = total;
      } else if (p.lastFrame > total) {
        error(p.line, "placement frames " + std::to_string(p.firstFrame) + "-" + std::to_string(p.lastFrame) + range);
      }
      if (p.name.empty()) continue;
      for (const Placement* q : byName[p.name]) {
        // Two spans meet when each starts no later than the other ends: 1-5 and 5-8 share frame 5,
        // whereas 1-4 and 5-8 don't meet and may use the same instance name.
        if (q->firstFrame <= p.lastFrame && p.firstFrame <= q->lastFrame) {
          error(p.line, "instance name " + quote(p.name) + " is already used on these frames (line " +
                            std::to_string(q->line) + ")");
          break;
        }
      }
      byName[p.name].push_back(&p);
    }
  }

  // ---- text fields ----

  void textLine(int line, const Tokens& t, TextDef& d) {
    const std::string& w = t[0].text;
    if (w == "bold" || w == "multiline" || w == "word-wrap") {
      if (!arity(line, t, 1) || !once(line, w)) return;
      (w == "bold" ? d.bold : w == "multiline" ? d.multiline : d.wordWrap) = true;
      return;
    }
    if (w == "size") {
      if (!arity(line, t, 3) || !once(line, w)) return;
      // Both numbers are checked whatever the first result is, so one line can report a bad width
      // and a bad height.
      number(line, t[1], "width", d.width, 0, 1e6);
      number(line, t[2], "height", d.height, 0, 1e6);
      return;
    }
    // Unknown keys are turned away here so that the chain below can treat its last branch as
    // 'auto-size'. A new key has to be added both to this list and to the chain.
    if (w != "text" && w != "font-size" && w != "colour" && w != "align" && w != "auto-size" && w != "font") {
      error(line, "unknown line " + quote(w) + " in a text" + (w == "color" ? " (the key is 'colour')" : ""));
      return;
    }
    if (!arity(line, t, 2) || !once(line, w)) return;
    const Token& v = t[1];
    if (w == "text") d.text = v.text;
    else if (w == "font-size") number(line, v, "font size", d.size, 1, 1000);
    else if (w == "colour") colour(line, v, d.colour);
    else if (w == "font") d.font = v.text;
    else if (w == "align") {
      if (v.text != "left" && v.text != "center" && v.text != "right")
        error(line, "bad align " + quote(v.text) + " (left, center or right)");
      else d.align = v.text;
    } else {
      if (v.text != "none" && v.text != "left" && v.text != "center" && v.text != "right")
        error(line, "bad auto-size " + quote(v.text) + " (none, left, center or right)");
      else d.autoSize = v.text;
    }
  }

  // ---- shapes ----

  void shapeLine(int line, const Tokens& t, ShapeDef& d) {
    const std::string& w = t[0].text;
    ShapeItem item;
    std::size_t fixed = 0;  // leading numbers of a box item
    if (w == "rect") item.kind = ShapeItem::Kind::Rect, fixed = 4;
    else if (w == "round-rect") item.kind = ShapeItem::Kind::RoundRect, fixed = 5;
    else if (w == "ellipse") item.kind = ShapeItem::Kind::Ellipse, fixed = 4;
    else if (w == "polygon") item.kind = ShapeItem::Kind::Polygon;
    else if (w == "line") item.kind = ShapeItem::Kind::Line;
    else {
      error(line, "unknown shape item " + quote(w) + " (rect, round-rect, ellipse, polygon or line)");
      return;
    }
    std::size_t i = 1;
    if (fixed) {
      if (t.size() < 1 + fixed) {
        error(line, quote(w) + " needs " + std::to_string(fixed) + " numbers");
        return;
      }
      double v[5] = {0, 0, 0, 0, 0};
      static const char* names[] = {"x", "y", "width", "height", "radius"};
      for (std::size_t k = 0; k < fixed; ++k) {
        // Only x and y may be negative; width, height and radius start at 0. For items without a
        // radius v[4] keeps its 0.
        const double lo = k >= 2 ? 0 : -1e7;
        if (!number(line, t[1 + k], names[k], v[k], lo, 1e7)) return;
      }
      item.x = v[0], item.y = v[1], item.w = v[2], item.h = v[3], item.radius = v[4];
      i = 1 + fixed;
    } else {
      double v = 0;
      // In polygon 0 0 10 0 5 8 fill #00FF00 the loop takes six numbers, three points, and leaves
      // i at 7, on "fill", where the paint attributes begin.
      while (i < t.size() && parseDouble(t[i], v)) {
        if (std::fabs(v) > 1e7) {
          error(line, "point coordinate " + t[i].text + " is out of range");
          return;
        }
        item.points.push_back(v);
        ++i;
      }
      const std::size_t need = item.kind == ShapeItem::Kind::Polygon ? 3 : 2;
      if (item.points.size() % 2 != 0) {
        error(line, quote(w) + " needs x y pairs (an odd count of numbers was given)");
        return;
      }
      if (item.points.size() / 2 < need) {
        error(line, quote(w) + " needs at least " + std::to_string(need) + " points");
        return;
      }
    }
    std::set<std::string> seen;
    for (; i < t.size(); i += 2) {
      const std::string& key = t[i].text;
      const bool known = key == "fill" || key == "fill-alpha" || key == "stroke" || key == "stroke-alpha" ||
                         key == "stroke-width";
      if (t[i].quoted || !known) {
        error(line, "unknown paint attribute " + quote(key) +
                        " (fill, fill-alpha, stroke, stroke-alpha or stroke-width)");
        return;
      }
      if (!seen.insert(key).second) {
        error(line, quote(key) + " is given twice");
        return;
      }
      if (i + 1 >= t.size()) {
        error(line, quote(key) + " needs a value");
        return;
      }
      const Token& v = t[i + 1];
      if (key == "fill" || key == "stroke") {
        Paint paint;
        if (!colour(line, v, paint.rgb)) return;
        auto& slot = key == "fill" ? item.fill : item.stroke;
        // Colour and alpha may come in either order. With fill-alpha 0.5 fill #FF0000 the alpha
        // has already made a Paint holding 0.5; it is saved here and put back after the new colour
        // replaces that Paint.
        const double alpha = slot ? slot->alpha : 1.0;
        slot = paint;
        slot->alpha = alpha;
      } else if (key == "fill-alpha" || key == "stroke-alpha") {
        double a = 1;
        if (!number(line, v, key, a, 0, 1)) return;
        auto& slot = key == "fill-alpha" ? item.fill : item.stroke;
        if (!slot) slot = Paint{};
        slot->alpha = a;
      } else {
        if (!number(line, v, "stroke width", item.strokeWidth, 0, 1000)) return;
      }
    }
    // Asks seen and not the slots, because an alpha alone also fills its slot and would look like
    // a colour. The line check further down may rely on item.stroke only because this one ran
    // before it.
    if ((seen.count("fill-alpha") && !seen.count("fill")) || (seen.count("stroke-alpha") && !seen.count("stroke"))) {
      error(line, "an alpha is given without its colour");
      return;
    }
    if (seen.count("stroke-width") && !seen.count("stroke")) {
      error(line, "'stroke-width' is given without 'stroke'");
      return;
    }
    if (item.kind == ShapeItem::Kind::Line && !item.stroke) {
      error(line, "a line needs a stroke colour");
      return;
    }
    d.items.push_back(std::move(item));
  }

  // ---- bitmaps ----

  void bitmapLine(int line, const Tokens& t, BitmapDef& d) {
    const std::string& w = t[0].text;
    if (w == "size") {
      if (!arity(line, t, 3) || !once(line, w)) return;
      integer(line, t[1], "bitmap width", d.width, 1, kMaxBitmapSide);
      integer(line, t[2], "bitmap height", d.height, 1, kMaxBitmapSide);
    } else if (w == "row") {
      if (!open_->base64.empty() || open_->base64Line) {
        error(line, "a bitmap takes either 'row' lines or 'base64' lines, not both");
        return;
      }
      std::string hex;
      // The words of a row are joined, so pixels may be set apart by blanks: row FF0000FF 00FF00FF
      // gives 16 digits, 8 bytes, two pixels.
      for (std::size_t i = 1; i < t.size(); ++i) hex += t[i].text;
      if (hex.size() % 8 != 0 || !std::all_of(hex.begin(), hex.end(), [](char c) { return hexDigit(c) >= 0; })) {
        error(line, "bad pixel row (expected RRGGBBAA hex digits per pixel)");
        // Remembered so that closeBitmap does not also report missing pixel data for a bitmap
        // whose rows were all refused.
        open_->pixelError = true;
        return;
      }
      std::vector<std::uint8_t> bytes(hex.size() / 2);
      for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
      if (open_->rows.size() >= static_cast<std::size_t>(kMaxBitmapSide)) {
        error(line, "too many pixel rows");
        return;
      }
      // The row's length can't be judged yet, as 'size' may come later. Its line is kept so that
      // closeBitmap can point at it.
      open_->rows.emplace_back(line, std::move(bytes));
    } else if (w == "base64") {
      if (!open_->rows.empty()) {
        error(line, "a bitmap takes either 'row' lines or 'base64' lines, not both");
        return;
      }
      if (!open_->base64Line) open_->base64Line = line;
      // The data may be spread over words and lines; it is joined here and decoded as one piece in
      // closeBitmap.
      for (std::size_t i = 1; i < t.size(); ++i) open_->base64 += t[i].text;
      // Stops the text from growing without limit. A pixel has 4 bytes, which take about 5.34
      // base64 characters, so 6 per pixel leaves room for the largest bitmap allowed.
      if (open_->base64.size() > static_cast<std::size_t>(kMaxBitmapSide) * kMaxBitmapSide * 6) {
        error(line, "too much pixel data");
        open_->base64.clear();
      }
    } else {
      error(line, "unknown line " + quote(w) + " in a bitmap (size, row or base64)");
    }
  }

  // Brings the collected rows or base64 text into d.rgba, four bytes per pixel, once the size is
  // known. d.rgba is filled only when the data matches the size exactly.
  void closeBitmap(BitmapDef& d) {
    Open& o = *open_;
    if (!o.keyLines.count("size")) {
      error(o.line, "bitmap " + quote(o.def.name) + " needs a 'size'");
      return;
    }
    if (d.width <= 0 || d.height <= 0) return;  // already reported
    // A 2 by 3 bitmap has 8 bytes per row and 24 in total.
    const std::size_t rowBytes = static_cast<std::size_t>(d.width) * 4;
    const std::size_t total = rowBytes * static_cast<std::size_t>(d.height);
    if (!o.rows.empty()) {
      bool ok = true;
      // Goes through all rows before giving up, so that each row of a wrong length is reported at
      // its own line.
      for (auto& [line, bytes] : o.rows) {
        if (bytes.size() != rowBytes) {
          error(line, "pixel row has " + std::to_string(bytes.size() / 4) + " pixels, the bitmap is " +
                          std::to_string(d.width) + " wide");
          ok = false;
        }
      }
      if (o.rows.size() != static_cast<std::size_t>(d.height)) {
        error(o.rows.back().first, "bitmap " + quote(o.def.name) + " has " + std::to_string(o.rows.size()) +
                                       " pixel rows, its size says " + std::to_string(d.height));
        ok = false;
      }
      if (!ok) return;
      d.rgba.reserve(total);
      for (auto& r : o.rows) d.rgba.insert(d.rgba.end(), r.second.begin(), r.second.end());
    } else if (o.base64Line) {
      std::vector<std::uint8_t> bytes;
      if (!decodeBase64(o.base64, bytes)) {
        error(o.base64Line, "bad base64 pixel data");
        return;
      }
      if (bytes.size() != total) {
        error(o.base64Line, "base64 pixel data holds " + std::to_string(bytes.size()) + " bytes, a " +
                                std::to_string(d.width) + "x" + std::to_string(d.height) + " bitmap needs " +
                                std::to_string(total));
        return;
      }
      d.rgba = std::move(bytes);
    } else if (!o.pixelError) {
      error(o.line, "bitmap " + quote(o.def.name) + " has no pixel data");
    }
  }

  // ---- sounds ----

  void soundLine(int line, const Tokens& t, SoundDef& d) {
    const std::string& w = t[0].text;
    if (w == "tone" || w == "step") {
      if (!arity(line, t, 3)) return;
      if (w == "tone") {
        if (!once(line, w)) return;
        if (!d.steps.empty()) {
          error(line, "a sound takes either one 'tone' or 'step' lines, not both");
          return;
        }
        // Set before the values are checked, so that after a bad tone a 'step' line is still
        // reported as mixing the two forms.
        open_->toneGiven = true;
      } else if (open_->toneGiven) {
        error(line, "a sound takes either one 'tone' or 'step' lines, not both");
        return;
      }
      double f = 0, ms = 0;
      // A step may have the frequency 0, a tone starts at 1.
      if (!number(line, t[1], "frequency", f, w == "step" ? 0 : 1, 20000)) return;
      if (!number(line, t[2], "duration", ms, 1, kMaxSoundMs)) return;
      if (w == "tone") {
        d.frequencyHz = f;
        d.durationMs = ms;
      } else {
        // durationMs is the running sum of the steps: steps of 200 and 300 ms leave it at 500. The
        // first step counts from 0, whatever the field held before. The limit therefore applies to
        // the whole sound, not just to each step.
        const double before = d.steps.empty() ? 0 : d.durationMs;
        if (before + ms > kMaxSoundMs) {
          error(line, "the sound is longer than " + fmt(kMaxSoundMs) + " ms");
          return;
        }
        d.steps.push_back({f, ms});
        d.durationMs = before + ms;
      }
    } else if (w == "volume") {
      if (!arity(line, t, 2) || !once(line, w)) return;
      number(line, t[1], "volume", d.volume, 0, 1);
    } else if (w == "wave") {
      if (!arity(line, t, 2) || !once(line, w)) return;
      const std::string& v = t[1].text;
      if (v == "sine") d.wave = SoundDef::Wave::Sine;
      else if (v == "square") d.wave = SoundDef::Wave::Square;
      else if (v == "triangle") d.wave = SoundDef::Wave::Triangle;
      else if (v == "saw") d.wave = SoundDef::Wave::Saw;
      else if (v == "noise") d.wave = SoundDef::Wave::Noise;
      else error(line, "unknown wave " + quote(v) + " (sine, square, triangle, saw or noise)");
    } else {
      error(line, "unknown line " + quote(w) + " in a sound (tone, step, volume or wave)");
    }
  }

  // Finishes the open block and stores its symbol, even one with errors, so that placements naming
  // it are not reported as unknown as well. The closing checks read open_->def and must run before
  // it is moved away.
  void closeSymbol() {
    auto& body = open_->def.body;
    if (auto* clip = std::get_if<ClipDef>(&body)) closeClip(*clip);
    else if (auto* bitmap = std::get_if<BitmapDef>(&body)) closeBitmap(*bitmap);
    pkg_.symbols.push_back(std::move(open_->def));
    open_.reset();
  }

  // ---- references between symbols ----

  void crossCheck() {
    if (!movieLine_) error(1, "the package has no 'movie' line (its name)");
    if (!rootLine_) error(1, "the package has no 'root' line");
    std::unordered_map<std::string, std::size_t> ids, classes;
    for (std::size_t i = 0; i < pkg_.symbols.size(); ++i) {
      const SymbolDef& s = pkg_.symbols[i];
      // For a repeated id the map keeps the first definition, so the root and placements refer to
      // that one, just as Package::find does.
      auto [it, fresh] = ids.emplace(s.name, i);
      if (!fresh)
        error(s.line, "symbol " + quote(s.name) + " is already defined at line " +
                          std::to_string(pkg_.symbols[it->second].line));
      if (s.className.empty()) continue;
      auto [ct, cfresh] = classes.emplace(s.className, i);
      if (!cfresh)
        error(s.line, "class " + quote(s.className) + " is already given to symbol " +
                          quote(pkg_.symbols[ct->second].name) + " (line " +
                          std::to_string(pkg_.symbols[ct->second].line) + ")");
    }
    if (rootLine_) {
      auto it = ids.find(pkg_.root);
      if (it == ids.end()) error(rootLine_, "unknown root symbol " + quote(pkg_.root));
      else if (!pkg_.symbols[it->second].isClip())
        error(rootLine_, "the root " + quote(pkg_.root) + " must be a clip or a container");
    }
    // children[i]: (symbol index, placement line) of every resolved placement
    std::vector<std::vector<std::pair<std::size_t, int>>> children(pkg_.symbols.size());
    for (std::size_t i = 0; i < pkg_.symbols.size(); ++i) {
      const ClipDef* clip = pkg_.symbols[i].clip();
      if (!clip) continue;
      for (const Placement& p : clip->placements) {
        auto it = ids.find(p.symbol);
        if (it == ids.end()) {
          error(p.line, "unknown symbol " + quote(p.symbol));
          continue;
        }
        const SymbolDef& target = pkg_.symbols[it->second];
        if (!target.isDisplay()) {
          error(p.line, "symbol " + quote(p.symbol) + " is " +
                            (target.sound() ? "a sound" : "an object") + " and cannot be placed");
          continue;
        }
        // p.text counts as given even when it is an empty text, so that is refused on other
        // symbols too.
        if (p.text && !std::holds_alternative<TextDef>(target.body))
          error(p.line, "'text' is given for " + quote(p.symbol) + ", which is not a text");
        children[i].emplace_back(it->second, p.line);
      }
    }
    checkNesting(children);
  }

  // Finds containment cycles and nesting deeper than kMaxNesting, without
  // recursion so that long chains cannot exhaust the stack.
  void checkNesting(const std::vector<std::vector<std::pair<std::size_t, int>>>& children) {
    const std::size_t n = pkg_.symbols.size();
    // state is 0 for a symbol not reached yet, 1 while it is on the stack, 2 when finished. height
    // counts the levels from a symbol down to its deepest descendant, itself included.
    std::vector<int> state(n, 0), height(n, 1);
    // instances[i]: the display objects one instance of symbol i makes, itself
    // and every placement below it on all frames, saturating at the maximum.
    std::vector<std::uint64_t> instances(n, 1);
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // (symbol, next child)
    bool deepReported = false;
    for (std::size_t start = 0; start < n && !stopped_; ++start) {
      if (state[start] != 0) continue;
      state[start] = 1;
      stack.push_back({start, 0});
      while (!stack.empty()) {
        // v and k refer into the stack. The push and the pop below end their life, so k is
        // advanced before the push, and v is copied into done before the pop.
        auto& [v, k] = stack.back();
        if (k < children[v].size()) {
          const auto [w, line] = children[v][k++];
          // A child still on the stack is one of the symbols that led here, so the placement
          // closes a circle. The path starts at that symbol's place on the stack, for example "A
          // -> B -> A". The child isn't entered again, so the walk ends.
          if (state[w] == 1) {
            std::string path;
            bool on = false;
            for (auto& frame : stack) {
              if (frame.first == w) on = true;
              if (on) path += pkg_.symbols[frame.first].name + " -> ";
            }
            path += pkg_.symbols[w].name;
            error(line, "symbol " + quote(pkg_.symbols[w].name) + " contains itself (" + path + ")");
          } else if (state[w] == 0) {
            state[w] = 1;
            stack.push_back({w, 0});
          }
          continue;
        }
        const std::size_t done = v;
        stack.pop_back();
        state[done] = 2;
        int h = 1;
        std::uint64_t count = 1;
        // The children that count are finished by now, so their results can be added up. Circles
        // are left out: an ancestor still has state 1, and a symbol placed in itself is caught by
        // w != done, as its own state is already 2.
        for (auto& [w, line] : children[done])
          if (state[w] == 2 && w != done) {
            // If A places B twice and B places C once, C has height 1 and count 1, B has 2 and 2,
            // and A has 3 and 1 + 2 + 2 = 5.
            h = std::max(h, height[w] + 1);
            count = saturatingAdd(count, instances[w]);
          }
        height[done] = h;
        instances[done] = count;
        // Every symbol above a nest that is too deep would be too deep as well, so only the first
        // one found is reported.
        if (h > kMaxNesting && !deepReported) {
          deepReported = true;
          error(pkg_.symbols[done].line, "symbol " + quote(pkg_.symbols[done].name) + " nests symbols " +
                                             std::to_string(h) + " deep (at most " + std::to_string(kMaxNesting) +
                                             ")");
        }
      }
    }
    // If the walk broke off at the error limit, some counts are incomplete, but then error() drops
    // whatever is found with them.
    checkInstanceBudget(instances);
  }

  // Counts can grow explosively: in a chain where each symbol places the next one twice, n symbols
  // make 2^n - 1 instances, which passes 64 bits at n = 65. The test subtracts from the maximum so
  // that it can't overflow itself.
  static std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    return a > max - b ? max : a + b;
  }

  // One error for the root when it is over the budget, otherwise for the
  // first symbol (in declaration order) that is: code can make any display
  // symbol by its name, so none may be over.
  void checkInstanceBudget(const std::vector<std::uint64_t>& instances) {
    std::optional<std::size_t> over;
    // Stops at the first symbol with the root's name, the same one that crossCheck resolved,
    // whether or not it is over the budget.
    for (std::size_t i = 0; i < instances.size(); ++i)
      if (pkg_.symbols[i].name == pkg_.root) {
        if (instances[i] > kMaxInstances) over = i;
        break;
      }
    for (std::size_t i = 0; i < instances.size() && !over; ++i)
      if (instances[i] > kMaxInstances) over = i;
    if (!over) return;
    const std::uint64_t count = instances[*over];
    // A count at the maximum may have been cut off there, so the message calls it a lower bound.
    const std::string amount = count == std::numeric_limits<std::uint64_t>::max()
                                   ? "more than " + std::to_string(count)
                                   : std::to_string(count);
    const SymbolDef& s = pkg_.symbols[*over];
    error(s.line, std::string(s.name == pkg_.root ? "the root " : "symbol ") + quote(s.name) + " expands to " +
                      amount + " instances (at most " + std::to_string(kMaxInstances) + " per movie)");
  }

  std::string source_;
  Package pkg_;
  std::vector<Diagnostic> errors_;
  // Set between the line that opens a symbol and its end; empty at the top level. The helpers for
  // block lines use it without a test, so they may be called only while it is set.
  std::optional<Open> open_;
  bool stopped_ = false;
  bool sawHeader_ = false;
  bool ended_ = false;
  bool afterEndReported_ = false;
  int movieLine_ = 0;
  int rootLine_ = 0;
  // The number of the line read last; a missing 'end-movie' is reported there.
  int lastLine_ = 1;
};

}  // namespace

// Problems in the text come back in the result's errors, each carrying source as its origin; the
// package is set only when that list is empty.
ParseResult parsePackage(std::string_view text, std::string source) {
  Parser parser(std::move(source));
  return parser.run(text);
}

}  // namespace rt::content
