// Whole-file reads and atomic whole-file writes for the desktop services
// (the local cloud folder, the analytics log's folder).
//
// writeFileAtomic writes a temporary file next to the target, flushes it to
// disk and renames it over the target, so a reader sees either the old or the
// new content, never a part.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The file's bytes, or nothing when it cannot be read. error (when given)
// receives the reason.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Writes bytes to path through a temporary file and a rename. Creates missing
// parent folders. Returns false with the reason in error on failure; the
// target is then unchanged.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Appends bytes to path, creating the file and its folders when missing.
bool appendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace plat
