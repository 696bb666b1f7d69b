// The game's 26 languages, in column order: each language's id, its own name
// in its own script and the fixed captions the language frames show.
//
// This table is the one source of every clip with a frame per language: the
// language frames (LanguageFrameClip) are generated from it when they are
// made, and the language panel's list of ids is filled from it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cl_ui {

inline constexpr std::size_t kLanguageCount = 26;

// The captions a language frame can show, by the key its template names.
struct LanguageRow {
  std::string_view id;         // "english" ... "hindi"
  std::string_view name;       // key "name": the language's own name
  std::string_view continue_;  // key "continue"
  std::string_view play;       // key "play"
  std::string_view choose;     // key "choose": the language panel's title
  std::string_view language;   // key "language"
  std::string_view notSaved;   // key "notSaved": the notice that progress cannot be saved
};

// Row n - 1 is the language of column n (1 to 26).
const std::array<LanguageRow, kLanguageCount>& languageTable();

// The id of column n (1 to 26), or "" for any other n.
std::string_view languageId(int n);
// The column of an id (exact, case-sensitive), or 0 when it names none.
int languageNumber(std::string_view id);
// The caption of column n for a key, or null when the key names no caption.
const std::string_view* languageText(int n, std::string_view key);

// The frame of a ScriptFamilyClip for the id: 2 "english", 3 "thailand",
// 4 the CJK, right-to-left and Devanagari ids, 5 "vietnamese", else 1; a clip
// of fewer frames shows frame 1 for a family beyond its last frame.
int scriptFamilyFrame(std::string_view id, int frames);

}  // namespace cl_ui
