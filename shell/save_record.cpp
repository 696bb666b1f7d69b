/*
 * Moves saved progress between the storage file, the in-memory record object and the typed fields,
 * with the key table deciding what goes where. At start-up the fields get defaults, the file is
 * decoded into a record and restore copies its keys over those defaults; a file that gave no
 * record can be renamed aside first. Saving goes the other way, through one encoder path that the
 * backup copy uses too. A copy arriving as JSON is filtered key by key against the same table and
 * then laid over the local record. Values are shared handles, so a list set in both record and
 * field is one list.
 */
#include "shell/save_record.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "runtime/core/log.h"
#include "runtime/value/amf3.h"
#include "runtime/value/json.h"
#include "shell/fields.h"

namespace shell::record {

void applyDefaults(SavedFields& fields) {
  for (const SavedKey& row : savedKeys()) {
    // A row without a ref mirrors no field, so there is nowhere to put a default.
    if (!row.ref || row.def.kind == DefaultSpec::Kind::Unset) continue;
    storeField(row.ref(fields), row.type, row.def.make());
  }
  for (const SavedFamily& family : savedFamilies()) {
    if (!family.ref || family.def.kind == DefaultSpec::Kind::Unset) continue;
    // Stops at declaredLast, not last: the field arrays have declaredLast + 1 slots, and the
    // higher members exist only as open members.
    for (int n = family.first; n <= family.declaredLast; ++n) {
      if (family.twoLevel) {
        for (int k = family.kFirst; k <= family.kLast; ++k)
          storeField(family.fieldOf(fields, n, k), family.type, family.def.make());
      } else {
        storeField(family.fieldOf(fields, n), family.type, family.def.make());
      }
    }
  }
}

rt::ObjectRef freshHolder() {
  rt::ObjectRef holder = std::make_shared<rt::Object>();
  holder->set("data", rt::Value(std::make_shared<rt::Object>()));
  return holder;
}

ReadResult read(const plat::Storage& storage) {
  ReadResult result;
  plat::ReadResult file = storage.read(kFileName);
  if (!file.ok()) {
    result.outcome = file.code == plat::StorageCode::Missing ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    result.message = file.message;
    result.folder = file.sysError == EISDIR;
    // The storage tells a name that holds no regular file (a folder, a FIFO)
    // by EISDIR or EINVAL: no record is there to lose.
    result.notAFile = result.folder || file.sysError == EINVAL;
    return result;
  }
  if (file.bytes.empty()) {
    // Kept apart from Undecodable so that setAside leaves a zero-byte file alone: it holds nothing
    // to keep.
    result.outcome = ReadOutcome::Empty;
    return result;
  }
  rt::amf3::DecodeResult decoded = rt::amf3::decode(file.bytes, /*allowTrailing=*/true);
  if (!decoded.ok) {
    result.outcome = ReadOutcome::Undecodable;
    result.message = decoded.error;
    return result;
  }
  if (!decoded.value.isObject()) {
    result.outcome = ReadOutcome::Undecodable;
    result.message = std::string("the file holds ") + decoded.value.typeName() + ", not an object";
    return result;
  }
  result.outcome = ReadOutcome::Decoded;
  result.record = decoded.value.object();
  // With a file of 120 bytes and a value that ends after 100, 20 bytes are ignored and the outcome
  // is still Decoded.
  result.ignoredBytes = file.bytes.size() - decoded.consumed;
  if (result.ignoredBytes > 0) {
    rt::log::warn("the save record " + std::string(kFileName) + " has " + std::to_string(result.ignoredBytes) +
                  " bytes after the record (from byte " + std::to_string(decoded.consumed) + "); they are ignored");
  }
  return result;
}

// Tests only for a folder, so an Unreadable regular file passed here would be renamed as well;
// readSaveRecord stops the start-up for such a file before it gets this far.
std::string setAside(plat::Storage& storage, const ReadResult& read) {
  if (read.outcome != ReadOutcome::Unreadable && read.outcome != ReadOutcome::Undecodable) return {};
  const std::string what = "the save record " + std::string(kFileName) + " was not read (" + read.message +
                           "); the game starts from the defaults";
  if (read.folder) {
    rt::log::warn(what + "; the folder is left where it is");
    return {};
  }
  plat::AsideResult aside = storage.setAside(
      kFileName, read.outcome == ReadOutcome::Unreadable ? kUnreadableSuffix : kCorruptSuffix);
  if (aside.ok()) {
    rt::log::warn(what + " and the file is kept as " + aside.keptAs);
    return aside.keptAs;
  }
  rt::log::error(what + ", but the file could not be kept aside: " + aside.message);
  return {};
}

bool write(plat::Storage& storage, const rt::ObjectRef& record, std::string* message) {
  return writeAs(storage, kFileName, record, message);
}

// The message pointer may be null, and on success the message is left untouched.
bool writeAs(plat::Storage& storage, std::string_view name, const rt::ObjectRef& record, std::string* message) {
  if (!record) {
    if (message) *message = "there is no record";
    return false;
  }
  // One buffer for every save: the record is encoded into the capacity the
  // last save left, without growing it again.
  static thread_local rt::Bytes bytes;
  // Encoding finishes before the storage is called, so an exception here leaves the file as it
  // was.
  try {
    rt::amf3::encodeInto(rt::Value(record), bytes);
  } catch (const std::exception& e) {
    if (message) *message = std::string("the record cannot be encoded: ") + e.what();
    return false;
  }
  plat::StorageResult written = storage.write(name, bytes);
  if (!written.ok()) {
    if (message) *message = written.message;
    return false;
  }
  return true;
}

namespace {

// A key as a log line may show it: at most 40 bytes, NUL and control bytes
// escaped.
std::string shownKey(std::string_view key) {
  std::string out;
  for (char c : key.substr(0, 40)) {
    if (static_cast<unsigned char>(c) < 0x20) out += "\\x" + std::to_string(static_cast<unsigned char>(c));
    else out += c;
  }
  // The count is of the whole key: one of 50 bytes shows its first 40, then "... (50 bytes)".
  if (key.size() > 40) out += "... (" + std::to_string(key.size()) + " bytes)";
  return out;
}

// Counts nested lists and objects: a plain value is 0, an empty list 1, a list within a list 2.
// The limit bounds the recursion, so the result can't exceed limit + 1: ten nested lists with a
// limit of 3 give 4.
int depthOf(const rt::Value& value, int limit) {
  if (limit < 0) return 0;
  int deepest = 0;
  if (rt::ListRef list = value.list()) {
    for (const rt::Value& item : *list) deepest = std::max(deepest, depthOf(item, limit - 1));
    return deepest + 1;
  }
  if (rt::ObjectRef object = value.object()) {
    for (const auto& [name, item] : *object) deepest = std::max(deepest, depthOf(item, limit - 1));
    return deepest + 1;
  }
  return 0;
}

// The value as a field of the type holds it, when it keeps to the type's
// range; nullopt otherwise.
std::optional<rt::Value> checkedValue(std::string_view key, FieldType type, const rt::Value& value) {
  std::optional<rt::Value> converted = convertForField(type, value);
  if (!converted) return std::nullopt;
  // Tests the value as it came, since a number already converted to 32 bits would no longer show
  // that it was out of range. Text is parsed first: "12" passes, while 12.5, NaN and infinity
  // fail.
  const auto integralIn = [&](double low, double high) {
    const double n = value.isText() ? rt::parseNumber(*value.getText()) : value.toNumber();
    return std::isfinite(n) && std::trunc(n) == n && n >= low && n <= high;
  };
  switch (type) {
    case FieldType::Int:
    case FieldType::IntText:
      if (!integralIn(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
      // A narrower range for this one key: 96 fits the integer field but is refused, because the
      // count ends at 95.
      if (key == "LearderValue" && !integralIn(0, kMaxLevelCount)) return std::nullopt;
      break;
    case FieldType::UInt:
      // Refuses -1 and 4294967296; 4294967295 is the largest value that passes.
      if (!integralIn(0, std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
      break;
    case FieldType::Number:
      if (!std::isfinite(value.toNumber())) return std::nullopt;
      break;
    case FieldType::List:
      // The dereference relies on convertForField having turned away a value that is no list.
      // 65536 items pass, 65537 do not.
      if (value.list()->size() > kMaxCopyListItems) return std::nullopt;
      break;
    // The remaining types have no range, so the conversion above is their whole test.
    default: break;
  }
  return converted;
}

}  // namespace

CheckedCopy checkCopy(std::string_view text) {
  CheckedCopy result;
  // Checked before parsing, so that oversized text costs no parse; exactly 4194304 bytes is still
  // accepted.
  if (text.size() > kMaxCopyBytes) {
    result.problem = "the copy's " + std::to_string(text.size()) + " bytes are more than a record holds (" +
                     std::to_string(kMaxCopyBytes) + ")";
    return result;
  }
  std::string error;
  std::optional<rt::Value> parsed = rt::json::parse(text, &error);
  if (!parsed || !parsed->isObject()) {
    result.problem = "the copy is not a JSON object (" + (parsed ? std::string("another value") : error) + ")";
    return result;
  }
  // The limit is one above the maximum so that depthOf can report a depth that is too great; the
  // recursion still ends early on a very deep copy.
  if (depthOf(*parsed, rt::amf3::kMaxDepth + 1) > rt::amf3::kMaxDepth) {
    result.problem = "the copy is nested deeper than a record may be (" + std::to_string(rt::amf3::kMaxDepth) + ")";
    return result;
  }
  const rt::Object& copy = *parsed->object();
  // From here on keys is non-null, which marks the copy as usable: an empty JSON object gives no
  // keys, no refusals and no problem.
  result.keys = rt::makeObject();
  for (const auto& [name, value] : copy) {
    if (value.isMissing()) continue;
    std::optional<FieldType> type;
    // The row's key must equal the name exactly; otherwise the name is tried as a family member,
    // and if that fails too, type stays empty and the key is refused.
    if (const SavedKey* row = findSavedKey(name); row && row->key == name) type = row->type;
    else if (std::optional<FamilyMember> member = findFamilyMember(name)) type = member->family->type;
    std::optional<rt::Value> checked = type ? checkedValue(name, *type, value) : std::nullopt;
    if (!checked) {
      result.refused.push_back(shownKey(name));
      rt::log::warn("the copy's key '" + shownKey(name) + "' " +
                    (type ? std::string("holds ") + value.typeName() + " outside what its " + fieldTypeName(*type) +
                                " field takes"
                          : std::string("is no key of the record")) +
                    "; the local value is kept");
      continue;
    }
    result.keys->set(name, *checked);
  }
  return result;
}

rt::ObjectRef overlaid(const rt::Object& local, const rt::Object& copyKeys) {
  rt::ObjectRef record = rt::makeObject();
  for (const auto& [name, value] : local) record->set(name, value);
  // Runs second so that the copy wins: local a=1, b=2 with copy b=3 gives a=1, b=3. Lists and
  // objects are shared with both sources, so changing one through the result changes it there too.
  for (const auto& [name, value] : copyKeys) record->set(name, value);
  return record;
}

bool keepBeforeCopy(plat::Storage& storage, const rt::ObjectRef& record, std::string* message) {
  return writeAs(storage, kBeforeCopyName, record, message);
}

namespace {

// One pass over the record: the single keys in table order, then the numbered families. It holds
// references to the fields, record and context, which must outlive it, and run moves the report
// out, so an instance serves one run.
class Restorer {
 public:
  Restorer(SavedFields& fields, rt::Object& record, const RestoreContext& context)
      : f_(fields), rec_(record), ctx_(context) {}

  RestoreReport run() {
    const bool frameAllows = ctx_.frame == 2 || ctx_.frame >= 10;
    for (const SavedKey& row : savedKeys()) {
      const rt::Value* value = rec_.find(row.key);
      const bool present = value && !value->isMissing();
      switch (row.rule) {
        case RestoreRule::Never: break;
        case RestoreRule::FrameBound:
          // On another frame, 3 to 9 for example, the field keeps its value even when the record
          // holds the key.
          if (frameAllows && present) store(row, *value);
          break;
        case RestoreRule::Present:
        case RestoreRule::Band:
        case RestoreRule::Migration:
        case RestoreRule::Rebuilt:
          // Under these rules an absent key leaves the field as it is, normally at its default.
          if (present) store(row, *value);
          break;
        case RestoreRule::Always:
          if (present) store(row, *value);
          else clearField(row.fieldOf(f_));
          break;
        case RestoreRule::Completion:
          if (present) replaceCompletionMap(row, *value);
          break;
      }
      // Runs whether or not the key was present. It reads ArrayChecked1, LevelOpenedArr and
      // PlayingLevel from the fields as they stand now, so the order of the table's rows decides
      // whether it sees the restored values.
      if (row.rule == RestoreRule::Migration) migrateUnlocks();
      // Only an absent key is rebuilt; one with a value of the wrong type is reported by store and
      // the field is left alone.
      if (row.rule == RestoreRule::Rebuilt && !present) rebuildRewards(row);
    }
    for (const SavedFamily& family : savedFamilies()) {
      if (family.rule == RestoreRule::Never) continue;
      // Goes on to last, past the declared fields; storeMember sends those higher members to the
      // open members.
      for (int n = family.first; n <= family.last; ++n) {
        if (family.twoLevel) {
          for (int k = family.kFirst; k <= family.kLast; ++k) storeMember(family, n, k);
        } else {
          storeMember(family, n, 0);
        }
      }
    }
    return std::move(report_);
  }

 private:
  void skip(std::string_view key, const rt::Value& value, FieldType type) {
    report_.skipped.emplace_back(key);
    std::string line = "the save record's key '" + std::string(key) + "' holds " + value.typeName() +
                       " where " + fieldTypeName(type) + " belongs; it is left out of the restore";
    // A log given in the context replaces the runtime's log for this line; the report lists the
    // key either way.
    if (ctx_.log) ctx_.log(line);
    else rt::log::warn(line);
  }

  void store(const SavedKey& row, const rt::Value& value) {
    if (!storeField(row.fieldOf(f_), row.type, value)) skip(row.key, value, row.type);
  }

  void storeMember(const SavedFamily& family, int n, int k) {
    const std::string key = family.keyOf(n, k);
    const rt::Value* value = rec_.find(key);
    if (!value || value->isMissing()) return;
    // Must come before fieldOf is used for storing: above declaredLast the array has no slot.
    if (n <= family.declaredLast) {
      if (!storeField(family.fieldOf(f_, n, k), family.type, *value)) skip(key, *value, family.type);
      return;
    }
    // No typed field converts the value here, so it is done by hand; a value of the wrong type is
    // reported even when openMembers is null.
    std::optional<rt::Value> converted = convertForField(family.type, *value);
    if (!converted) {
      skip(key, *value, family.type);
      return;
    }
    if (ctx_.openMembers) ctx_.openMembers->set(key, *converted);
  }

  void replaceCompletionMap(const SavedKey& row, const rt::Value& value) {
    if (!value.isObject()) {
      skip(row.key, value, FieldType::Object);
      return;
    }
    if (!f_.sharedobj) f_.sharedobj = freshHolder();
    // The holder stays and only its data changes, so the fields and the record then name the same
    // map.
    f_.sharedobj->set("data", value);
  }

  // Levels the player had started before the list of opened levels existed
  // become opened levels, once per record.
  void migrateUnlocks() {
    // The flag makes this a single event; without it, every restore would append the started
    // levels again.
    if (f_.ArrayChecked1) return;
    if (!f_.LevelOpenedArr) f_.LevelOpenedArr = rt::makeList();
    if (f_.PlayingLevel) {
      // Started levels 2 and 5 with no opened list yet give the list 2, 5, in ascending order
      // whatever order PlayingLevel has.
      for (std::int32_t level = 1; level <= 95; ++level)
        if (f_.PlayingLevel->contains(rt::Value(level))) f_.LevelOpenedArr->push(rt::Value(level));
    }
    // The list and the flag go into the record as well as the fields, so the next save carries
    // both and a later restore does not migrate again.
    rec_.set("LevelOpenedArr", rt::Value(f_.LevelOpenedArr));
    f_.ArrayChecked1 = true;
    rec_.set("ArrayChecked1", rt::Value(true));
    report_.migrated = true;
  }

  void rebuildRewards(const SavedKey& row) {
    rt::ListRef list = rt::makeList();
    // Pushes 96 zeros, for slots 0 to 95. If the record also holds this row's key followed by 95,
    // the number 95 is appended as a 97th item.
    for (int slot = 0; slot <= 95; ++slot) list->push(rt::Value(0));
    const rt::Value* last = rec_.find(std::string(row.key) + "95");
    if (last && !last->isMissing()) list->push(rt::Value(95));
    f_.arrRewInstEnabled = list;
    rec_.set(row.key, rt::Value(list));
    report_.rebuiltRewards = true;
  }

  SavedFields& f_;
  rt::Object& rec_;
  const RestoreContext& ctx_;
  RestoreReport report_;
};

}  // namespace

// May change the record as well as the fields, through the migration and the rebuilt rewards.
// Nothing is written to the file here; those changes last only once the caller saves, as
// declarationScript does through MainStorage.
RestoreReport restore(SavedFields& fields, rt::Object& record, const RestoreContext& context) {
  return Restorer(fields, record, context).run();
}

}  // namespace shell::record
