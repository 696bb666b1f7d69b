// The save record "duskhollow.conf": one AMF3 value, an anonymous object whose
// members are the keys of the key table (shell/saved_fields.def).
//
// These are the table-driven steps that GameShell's MainStorage, retriveDatas1
// and "declaration" frame are made of, over the saved fields alone, so that
// they can be run and measured without a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/storage/storage.h"
#include "runtime/value/value.h"
#include "shell/saved_fields.h"

namespace shell::record {

inline constexpr const char* kFileName = "duskhollow.conf";
// The level bands whose copies in the record are restored (levels 1-50).
inline constexpr int kRestoredBandLevels = 50;

// Every saved field to its default (Unset rows keep their value), the declared
// members of the families included.
void applyDefaults(SavedFields& fields);

// A new object holding one member `data`, itself a new empty object: the
// fresh record and the fresh holder of the completion map.
rt::ObjectRef freshHolder();

// What the start-up read found.
enum class ReadOutcome {
  Decoded,     // the file held one object
  Missing,     // no file
  Empty,       // a file of zero bytes
  Unreadable,  // the file could not be read
  Undecodable, // not one AMF3 value, or not an object
};
struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Missing;
  rt::ObjectRef record;  // when Decoded
  std::string message;   // what went wrong, for the log
};
ReadResult read(const plat::Storage& storage);

// Encodes the record and replaces the file atomically. False, with a message,
// when the record cannot be encoded or the file not written; the file is then
// unchanged.
bool write(plat::Storage& storage, const rt::ObjectRef& record, std::string* message = nullptr);

struct RestoreContext {
  // The shell's current frame: the frame-bound keys are restored only on
  // frame 2 or on frame 10 and later.
  int frame = 2;
  // Where family members above their declared fields go (the hub's open
  // members); null: they are dropped.
  rt::Object* openMembers = nullptr;
  // Told about every key that is skipped; null: stderr.
  std::function<void(const std::string&)> log;
};

struct RestoreReport {
  std::vector<std::string> skipped;  // keys whose values could not be stored
  bool migrated = false;             // the unlock migration ran
  bool rebuiltRewards = false;       // arrRewInstEnabled was rebuilt
};

// retriveDatas1 without its closing updateCoins: copies the record's keys into
// the fields by the rules of the key table, runs the unlock migration, rebuilds
// arrRewInstEnabled when absent and replaces the completion map
// (fields.sharedobj's `data`) by the record's `completed`. A key that cannot
// be stored in its field is skipped (and logged); the field keeps its value
// and the other keys are restored.
RestoreReport restore(SavedFields& fields, rt::Object& record, const RestoreContext& context);

}  // namespace shell::record
