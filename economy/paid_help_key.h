// The key of one paid or taken item (a hint, a puzzle, a silver pick-up) in
// the shown-lists of the save record: the level number, "_", the item number
// ("1_12", "11_2"). Every caller builds and tests keys through these, the
// help panels and the levels alike.
//
// Older records hold keys of digits only, the level's digits followed by the
// item's ("112"). Such an entry matches every pair whose digits make it
// (level 1 item 12 and level 11 item 2), so that no purchase of an older
// record is lost. New entries are always of the new form, each key once. An
// entry of neither form matches nothing and is kept as it is.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/value/value.h"

namespace economy {

std::string PaidHelpKey(std::int32_t level, std::int32_t item);

// Whether the list holds the pair, in the new form or the old one.
bool isPaidHelpListed(const rt::ListRef& list, std::int32_t level, std::int32_t item);

// Puts the pair's key into the list (made when missing) unless the pair is
// listed already; whether it was added.
bool listPaidHelp(rt::ListRef& list, std::int32_t level, std::int32_t item);

}  // namespace economy
