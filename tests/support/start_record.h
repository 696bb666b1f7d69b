// The keys of a start record for a player past the first questions: the
// language confirmed, a player type chosen and this period's daily reward
// already seen (its stamp ahead of the test clock, so no start-up resets
// it), so that the title shows no pop-up over its controls.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/storage/storage.h"
#include "runtime/value/value.h"
#include "shell/save_record.h"

namespace test_support {

inline void settledPlayer(const rt::ObjectRef& record) {
  record->set("LangPanelSaw", rt::Value(true));
  record->set("playertype", rt::Value(true));
  record->set("ExpertPlayer", rt::Value(true));
  record->set("isDailyRewardShow", rt::Value(true));
  record->set("gift_opened_server_Time", rt::Value(4e9));
}

// Writes, into the storage folder, a fresh record with 40 gold coins for a
// settled player, with the keys given on top; false when it was not written.
inline bool writeSettledRecord(const std::string& storage,
                               std::initializer_list<std::pair<const char*, rt::Value>> keys = {}) {
  rt::ObjectRef record = shell::record::freshHolder();
  record->set("tcoin", rt::Value(std::int32_t{40}));
  settledPlayer(record);
  for (const auto& [key, value] : keys) record->set(key, value);
  plat::Storage files(storage);
  return shell::record::write(files, record);
}

}  // namespace test_support
