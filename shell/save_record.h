// The save record "duskhollow.conf": one AMF3 value, an anonymous object whose
// members are the keys of the key table (shell/saved_fields.def).
//
// These are the table-driven steps that GameShell's MainStorage, retriveDatas1
// and "declaration" frame are made of, over the saved fields alone, so that
// they can be run and measured without a shell.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/storage.h"
#include "runtime/value/value.h"
#include "shell/saved_fields.h"

namespace shell::record {

inline constexpr const char* kFileName = "duskhollow.conf";
// The suffixes under which a record file that cannot be used is kept (see
// plat::Storage::setAside): one that does not decode to an object, and one
// that cannot be read at all.
inline constexpr std::string_view kCorruptSuffix = ".corrupt";
inline constexpr std::string_view kUnreadableSuffix = ".unreadable";
// The level bands whose copies in the record are restored (levels 1-50).
inline constexpr int kRestoredBandLevels = 50;

// Every saved field to its default (Unset rows keep their value), the declared
// members of the families included.
void applyDefaults(SavedFields& fields);

// A new object holding one member `data`, itself a new empty object: the
// fresh record and the fresh holder of the completion map.
rt::ObjectRef freshHolder();

// What the start-up read found. The file is read as one AMF3 value; bytes
// after it are ignored (and logged), so a record with something appended
// still restores.
enum class ReadOutcome {
  Decoded,     // the file began with one object
  Missing,     // no file
  Empty,       // a file of zero bytes
  Unreadable,  // the file could not be read
  Undecodable, // does not start with one AMF3 value, or the value is not an object
};
struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Missing;
  rt::ObjectRef record;         // when Decoded
  std::size_t ignoredBytes = 0;  // when Decoded: the bytes after the record, left unread
  std::string message;          // what went wrong, for the log
  bool folder = false;          // when Unreadable: a folder holds the file's name
};
ReadResult read(const plat::Storage& storage);

// Keeps a record file that read could not use (Unreadable or Undecodable) for
// inspection before a fresh record takes its name: renamed to
// "duskhollow.conf.corrupt" (".unreadable" when it could not be read), or
// with "-2", "-3" ... after that when the name is taken. A folder in the
// file's place is no file of the game's and is left where it is. Logs what
// was wrong and where the file went; the name it is kept as, empty when it
// was not moved (or there was nothing to move).
std::string setAside(plat::Storage& storage, const ReadResult& read);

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
  // Told about every key that is skipped; null: the log.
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
