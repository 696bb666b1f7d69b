// Content packages ("movies"): the parsed package and the parser of the text
// format (docs/content-format.md).
//
// parsePackage reads the whole text, checks every rule of the format (syntax,
// numbers, frame ranges, labels named by go-to actions, references between
// symbols, containment cycles, nesting depth, the instance budget, inline
// pixel data, UTF-8) and either returns the package or the list of errors,
// each with the source name and line. It never throws on bad input, never
// reads past it and never builds anything. Whether the behaviour
// classes a package names exist in the application is checked when the
// package is loaded (MovieLoader), not here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/content/symbols.h"

namespace rt::content {

// The version of the format this build reads and writes.
constexpr int kFormatVersion = 1;
// The first word of every package; the format version follows it.
constexpr std::string_view kMagic = "duskhollow-movie";
// The line that closes every package: a package without it is truncated.
constexpr std::string_view kEndMovie = "end-movie";

// Limits that keep a corrupt package from asking for absurd amounts of memory.
constexpr int kMaxFrames = 100000;
constexpr int kMaxBitmapSide = 4096;
constexpr double kMaxSoundMs = 60000;  // one minute
constexpr int kMaxNesting = 64;         // symbols inside symbols
// The display objects one instance of any symbol may make: itself and every
// placement below it, counted over all frames of every clip.
constexpr std::uint64_t kMaxInstances = 100000;
constexpr std::size_t kMaxErrors = 50;  // errors reported per package

// One problem found in a package.
struct Diagnostic {
  std::string source;  // file or package name
  int line = 0;        // 1-based; 0 when no line applies
  std::string message;
  // "source:line: message"
  std::string text() const;
};

// A parsed, validated package: a library of symbols and the id of its root.
struct Package {
  int formatVersion = kFormatVersion;
  std::string name;    // the movie's name ("main", "CL_UI", "DE_1", ...)
  std::string root;    // id of the root symbol (a clip or container)
  std::string source;  // where it was read from, for messages
  std::vector<SymbolDef> symbols;  // in declaration order

  const SymbolDef* find(std::string_view id) const;
  // The symbol whose linkage class name is className, or null.
  const SymbolDef* findClass(std::string_view className) const;
  const SymbolDef* rootSymbol() const { return find(root); }

  // Rebuilds the lookup tables after symbols changed.
  void reindex();

 private:
  std::unordered_map<std::string, std::size_t> byId_;
  std::unordered_map<std::string, std::size_t> byClass_;
};

struct ParseResult {
  std::shared_ptr<const Package> package;  // set only when there are no errors
  std::vector<Diagnostic> errors;          // sorted by line
  bool ok() const { return package != nullptr; }
  // The first error's text, or empty.
  std::string firstError() const;
};

// Parses one package. source names it in messages (a file name or "bytes").
ParseResult parsePackage(std::string_view text, std::string source);

// Checks that bytes are valid UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace rt::content
