// The support mail: its texts per language and how they make the subject
// and the body that the mail buttons send.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace menus {

struct SupportMailTexts {
  std::string_view language;
  std::string_view title;  // the game's title in the language
  std::string_view greeting;
  std::string_view gameLabel;
  std::string_view versionLabel;
  std::string_view issueLabel;
  std::string_view levelLabel;
  std::string_view commentLabel;
  std::string_view subject;
  std::string_view osLabel;
  std::string_view manufacturerLabel;
  std::string_view modelLabel;
};

struct DeviceDetails {
  std::string version;
  std::string os;
  std::string manufacturer;
  std::string model;
};

struct ComposedMail {
  std::string gameName;
  std::string message;  // greeting to comment line
  std::string subject;
  std::string body;  // device lines, a blank line, then the message
};

// One row per language, in the order of the language columns.
const std::array<SupportMailTexts, 26>& supportMailTable();
// The row of a language id, or null for an id of none of the 26.
const SupportMailTexts* supportMailTexts(std::string_view language);
// Lines end with one line feed; the last line has none.
ComposedMail composeSupportMail(const SupportMailTexts& texts, const DeviceDetails& device);

}  // namespace menus
