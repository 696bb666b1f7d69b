// The save record "duskhollow.conf": one AMF3 value, an anonymous object whose
// members are the keys of the key table (shell/saved_fields.def).
//
// These are the table-driven steps that GameShell's MainStorage, retriveDatas1
// and "declaration" frame are made of, over the saved fields alone, so that
// they can be run and measured without a shell.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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
  bool notAFile = false;        // when Unreadable: no regular file holds it (a folder, a FIFO)
};
ReadResult read(const plat::Storage& storage);

// Keeps a record file that read could not use (Undecodable, or Unreadable
// because something other than a regular file holds its name) for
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
// The same into another file of the storage.
bool writeAs(plat::Storage& storage, std::string_view name, const rt::ObjectRef& record,
             std::string* message = nullptr);

// ---- a copy of the record from elsewhere (the cloud) ----

// The name under which the local record is kept before a copy replaces it;
// only the newest is kept.
inline constexpr const char* kBeforeCopyName = "duskhollow.conf.before-cloud";
// A copy's text larger than this is no record.
inline constexpr std::size_t kMaxCopyBytes = 4 * 1024 * 1024;
// A list of more items than this is no value any key of the record holds.
inline constexpr std::size_t kMaxCopyListItems = 65536;
// The most levels a completed-level count can name.
inline constexpr double kMaxLevelCount = 95;

// A copy held to the rules of the key table before any of it is used: each
// key must be a key of the table (a row or a family member), of its row's
// type and inside its range (an int or uint an integral number the field can
// hold, a number finite, a completed-level count 0 to 95, a list of at most
// kMaxCopyListItems); a key failing its rule is left out and logged, so the
// local value stays. Values come converted to the field's type. Null and
// undefined values are left out as missing keys.
struct CheckedCopy {
  rt::ObjectRef keys;                // the keys that passed; null when the copy is no record
  std::vector<std::string> refused;  // the keys left out, as they were named (shortened)
  std::string problem;               // why the copy is no record, when keys is null
};
// A copy's JSON text: no record when it is larger than kMaxCopyBytes, not a
// JSON object or nested deeper than the record's depth limit. (Whether it
// holds tcoin is the taker's question.)
CheckedCopy checkCopy(std::string_view text);
// The record that taking a checked copy gives: the local record's keys, with
// every key of the copy over them (a key the copy lacks or failed keeps its
// local value). A new object; the values themselves are shared.
rt::ObjectRef overlaid(const rt::Object& local, const rt::Object& copyKeys);
// Keeps the record as it stands aside as kBeforeCopyName, replacing an
// earlier one. False, with a message, when it cannot be written.
bool keepBeforeCopy(plat::Storage& storage, const rt::ObjectRef& record, std::string* message = nullptr);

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
