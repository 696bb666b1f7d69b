// The keys of a start record for a player past the first questions: the
// language confirmed, a player type chosen and this period's daily reward
// already seen (its stamp ahead of the test clock, so no start-up resets
// it), so that the title shows no pop-up over its controls.
#pragma once

#include "runtime/value/value.h"

namespace test_support {

inline void settledPlayer(const rt::ObjectRef& record) {
  record->set("LangPanelSaw", rt::Value(true));
  record->set("playertype", rt::Value(true));
  record->set("ExpertPlayer", rt::Value(true));
  record->set("isDailyRewardShow", rt::Value(true));
  record->set("gift_opened_server_Time", rt::Value(4e9));
}

}  // namespace test_support
