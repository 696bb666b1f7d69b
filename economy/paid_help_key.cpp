/*
 * Writes and looks up entries of a paid-items list; isPaidHelpListed and listPaidHelp share one
 * matching rule, so what the one finds the other does not add again.
 */
#include "economy/paid_help_key.h"

#include <algorithm>
#include <string_view>

namespace economy {

namespace {

bool digitsOnly(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool matches(const rt::Value& entry, const std::string& key, const std::string& oldForm) {
  const auto text = entry.getText();
  // An entry that is not text matches nothing.
  if (!text) return false;
  if (*text == key) return true;
  // The digits test keeps a negative number's joined form, such as "-12", from matching.
  return digitsOnly(*text) && *text == oldForm;
}

}  // namespace

std::string PaidHelpKey(std::int32_t level, std::int32_t item) {
  return std::to_string(level) + "_" + std::to_string(item);
}

bool isPaidHelpListed(const rt::ListRef& list, std::int32_t level, std::int32_t item) {
  if (!list) return false;
  const std::string key = PaidHelpKey(level, item);
  const std::string oldForm = std::to_string(level) + std::to_string(item);
  for (std::size_t i = 0; i < list->size(); ++i)
    if (matches(list->at(i), key, oldForm)) return true;
  return false;
}

bool listPaidHelp(rt::ListRef& list, std::int32_t level, std::int32_t item) {
  if (!list) list = rt::makeList();
  // An entry in the old form counts as listed, so for level 1 item 12 an existing "112" keeps
  // "1_12" out.
  if (isPaidHelpListed(list, level, item)) return false;
  list->push(rt::Value(PaidHelpKey(level, item)));
  return true;
}

}  // namespace economy
