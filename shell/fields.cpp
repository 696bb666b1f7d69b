/*
 * Finds, reads, checks and writes the hub's fields by name. saved_fields.def is expanded twice,
 * into a table of single keys and a table of numbered families, and a row's ref function gives a
 * typed pointer into SavedFields that fieldValue, storeField and clearField work through. Fields
 * that are not saved come from a registry that refuses a name already taken. readField joins these
 * sources and asks them in a fixed order.
 */
#include "shell/fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

#include "shell/field_values.h"
#include "shell/game_shell.h"

namespace shell {

const char* fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Bool: return "bool";
    case FieldType::Int: return "int";
    case FieldType::UInt: return "uint";
    case FieldType::Number: return "number";
    // Shares its name with Int because the stored value is an int too; the two differ in what
    // storable accepts.
    case FieldType::IntText: return "int";
    case FieldType::Text: return "text";
    case FieldType::List: return "list";
    case FieldType::Object: return "object";
  }
  return "?";
}

const char* restoreRuleName(RestoreRule rule) {
  switch (rule) {
    case RestoreRule::Present: return "present";
    case RestoreRule::Always: return "always";
    case RestoreRule::FrameBound: return "frames 2, 10+";
    case RestoreRule::Migration: return "then migration";
    case RestoreRule::Rebuilt: return "else rebuilt";
    case RestoreRule::Band: return "band copy";
    case RestoreRule::Completion: return "replaces the completion map";
    case RestoreRule::Never: return "never";
  }
  return "?";
}

// The list and object kinds build a new container on each call, so two fields, or two resets of
// one field, do not end up sharing it.
rt::Value DefaultSpec::make() const {
  switch (kind) {
    case Kind::Unset: return rt::Value();
    case Kind::Value: return value;
    case Kind::EmptyList: return rt::Value(rt::makeList());
    // An empty text takes index 0 and the zeros follow, so a count of 3 gives "", 0, 0, 0 and the
    // numbers are reached at indexes 1 to 3.
    case Kind::Zeros: {
      rt::ListRef list = rt::makeList();
      list->push(rt::Value(""));
      for (int i = 0; i < count; ++i) list->push(rt::Value(0));
      return rt::Value(list);
    }
    case Kind::TextList: return rt::Value(rt::makeList({rt::Value("")}));
    case Kind::EmptyObject: return rt::Value(std::make_shared<rt::Object>());
  }
  return rt::Value();
}

namespace {

// Optional sign, digits with an optional fraction, blanks around: the text a
// leaderboard submission leaves in its key.
bool isDecimalText(std::string_view t) {
  // b and e close in on the text between the blanks. isspace is undefined for negative values,
  // hence the cast to unsigned char.
  std::size_t b = 0, e = t.size();
  while (b < e && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(t[e - 1]))) --e;
  t = t.substr(b, e - b);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  std::size_t digits = 0, dots = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++dots;
    else return false;
  }
  // At least one digit is needed, so an all-blank text, "-" and "." fail, while "5." and ".5"
  // pass; "1.2.3" fails on its second dot.
  return digits > 0 && dots <= 1;
}

}  // namespace

// Judges the kind of the value, not its range: a numeric value of any size is accepted for Int,
// and convertForField does the narrowing.
bool storable(FieldType type, const rt::Value& v) {
  switch (type) {
    case FieldType::Bool: return v.isBool();
    case FieldType::Int:
    case FieldType::UInt:
    case FieldType::Number: return v.isNumeric();
    case FieldType::IntText: return v.isNumeric() || (v.isText() && isDecimalText(*v.getText()));
    case FieldType::Text: return v.isText();
    case FieldType::List: return v.isList();
    case FieldType::Object: return v.isObject();
  }
  return false;
}

// The check comes first, so the only text that reaches toInt is an IntText value that
// isDecimalText has accepted. Bools, texts, lists and objects pass through unchanged.
std::optional<rt::Value> convertForField(FieldType type, const rt::Value& v) {
  if (!storable(type, v)) return std::nullopt;
  switch (type) {
    case FieldType::Int:
    case FieldType::IntText: return rt::Value(v.toInt());
    case FieldType::UInt: return rt::Value(v.toUInt());
    case FieldType::Number: return rt::Value(v.toNumber());
    default: return v;
  }
}

rt::Value fieldValue(const FieldRef& ref) {
  return std::visit(
      [](auto p) -> rt::Value {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, std::monostate>) {
          // A ref without a field reads as the unset value, which stays distinct from the null
          // given below for a list or object reference that holds nothing.
          return rt::Value();
        } else if constexpr (std::is_same_v<P, rt::ListRef*> || std::is_same_v<P, rt::ObjectRef*>) {
          return *p ? rt::Value(*p) : rt::Value(rt::Null{});
        } else {
          return rt::Value(*p);
        }
      },
      ref);
}

// Both refusals come before any write, so a false return means the field still has its old value.
bool storeField(const FieldRef& ref, FieldType type, const rt::Value& v) {
  if (std::holds_alternative<std::monostate>(ref)) return false;
  std::optional<rt::Value> c = convertForField(type, v);
  if (!c) return false;
  // The branch follows the pointer in ref, not type, so type must be that of the row the ref came
  // from: *getBool and *getText rely on the conversion having checked for that same kind.
  if (auto* b = std::get_if<bool*>(&ref)) {
    **b = *c->getBool();
  } else if (auto* i = std::get_if<std::int32_t*>(&ref)) {
    **i = c->toInt();
  } else if (auto* u = std::get_if<std::uint32_t*>(&ref)) {
    **u = c->toUInt();
  } else if (auto* d = std::get_if<double*>(&ref)) {
    **d = c->toNumber();
  } else if (auto* t = std::get_if<std::string*>(&ref)) {
    **t = *c->getText();
  } else if (auto* l = std::get_if<rt::ListRef*>(&ref)) {
    **l = c->list();
  } else if (auto* o = std::get_if<rt::ObjectRef*>(&ref)) {
    **o = c->object();
  }
  return true;
}

// Puts a field back to its empty state: false, 0, an empty text or a null reference. A double
// becomes NaN instead, so a cleared number can be told from a real 0. A ref without a field is
// ignored.
void clearField(const FieldRef& ref) {
  std::visit(
      [](auto p) {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, std::monostate>) {
        } else if constexpr (std::is_same_v<P, double*>) {
          *p = saved_detail::kNaN;
        } else {
          *p = std::remove_pointer_t<P>{};
        }
      },
      ref);
}

// The reverse of parseKey, without its range checks. With prefix "p" and suffix "_", n = 3 and k =
// 2 give "p3_2" in a two-level family and "p3_" in a one-level one, where k is ignored.
std::string SavedFamily::keyOf(int n, int k) const {
  std::string key(prefix);
  key += std::to_string(n);
  key += suffix;
  if (twoLevel) key += std::to_string(k);
  return key;
}

// The bounds are tested here because the ref functions index their arrays directly. A number above
// declaredLast can still be a valid key of the family; it just has no field, and the empty ref
// says so.
FieldRef SavedFamily::fieldOf(SavedFields& s, int n, int k) const {
  if (!ref || n < first || n > declaredLast) return {};
  if (twoLevel && (k < kFirst || k > kLast)) return {};
  return ref(s, n, k);
}

namespace {

// A decimal number without sign or leading zeros at the front of t.
std::optional<int> leadingNumber(std::string_view& t) {
  std::size_t len = 0;
  while (len < t.size() && t[len] >= '0' && t[len] <= '9') ++len;
  // Six digits at most fit an int, so from_chars cannot overflow and its result needs no test.
  // Refusing leading zeros leaves one spelling per number: "0" passes, "07" does not. On refusal t
  // is not advanced.
  if (len == 0 || len > 6 || (len > 1 && t[0] == '0')) return std::nullopt;
  int n = 0;
  std::from_chars(t.data(), t.data() + len, n);
  t.remove_prefix(len);
  return n;
}

}  // namespace

// Eats the key from the front. With prefix "p", suffix "_" and two levels, "p12_3" leaves "12_3",
// then "_3", then "3", and gives {12, 3} if both are in range. A one-level family gives k = 0.
std::optional<std::pair<int, int>> SavedFamily::parseKey(std::string_view key) const {
  // substr stops at the end of the text, so a key shorter than the prefix compares unequal instead
  // of throwing.
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  key.remove_prefix(prefix.size());
  std::optional<int> n = leadingNumber(key);
  if (!n || *n < first || *n > last) return std::nullopt;
  if (key.substr(0, suffix.size()) != suffix) return std::nullopt;
  key.remove_prefix(suffix.size());
  int k = 0;
  if (twoLevel) {
    std::optional<int> kk = leadingNumber(key);
    if (!kk || *kk < kFirst || *kk > kLast) return std::nullopt;
    k = *kk;
  }
  // Leftover characters mean another key: "p12_3x" is not a member.
  if (!key.empty()) return std::nullopt;
  return std::pair<int, int>{*n, k};
}

// ---- the tables, generated from the key table ----

#define Val(x) DefaultSpec{DefaultSpec::Kind::Value, rt::Value(x), 0}
// These words fill the Default column of the rows. They must stay below DefaultSpec::make, whose
// Kind::Unset they would rewrite, and are undefined again after the tables. Inside its own
// expansion a macro's name is not expanded again, so Kind::Unset there is still the enumerator.
#define Unset DefaultSpec{DefaultSpec::Kind::Unset, rt::Value(), 0}
#define EmptyList DefaultSpec{DefaultSpec::Kind::EmptyList, rt::Value(), 0}
#define Zeros(n) DefaultSpec{DefaultSpec::Kind::Zeros, rt::Value(), n}
#define TextList DefaultSpec{DefaultSpec::Kind::TextList, rt::Value(), 0}
#define EmptyObject DefaultSpec{DefaultSpec::Kind::EmptyObject, rt::Value(), 0}

// Built on the first call and not changed afterwards, which keeps the row pointers given out by
// findSavedKey valid.
const std::vector<SavedKey>& savedKeys() {
  static const std::vector<SavedKey> rows = [] {
    std::vector<SavedKey> r;
#define DH_FIELD(Type, name, Default, Rule, owners)                                     \
  r.push_back(SavedKey{#name, #name, FieldType::Type, Default, RestoreRule::Rule, owners, \
                       [](SavedFields& s) -> FieldRef { return &s.name; }});
// For a field whose name in the code differs from its key in the record.
#define DH_FIELD_AS(Type, name, key, Default, Rule, owners)                            \
  r.push_back(SavedKey{#key, #name, FieldType::Type, Default, RestoreRule::Rule, owners, \
                       [](SavedFields& s) -> FieldRef { return &s.name; }});
// A key without a field: its null ref makes readField look in the saved record instead.
#define DH_KEY(Type, key, Rule, owners) \
  r.push_back(SavedKey{#key, "", FieldType::Type, Unset, RestoreRule::Rule, owners, nullptr});
#include "shell/saved_fields.def"
    return r;
  }();
  return rows;
}

const std::vector<SavedFamily>& savedFamilies() {
  static const std::vector<SavedFamily> rows = [] {
    std::vector<SavedFamily> r;
#define DH_FAMILY(Type, name, prefix, suffix, first, last, declaredLast, Default, Rule, owners)                 \
  r.push_back(SavedFamily{#name, prefix, suffix, first, last, declaredLast, false, 0, 0, FieldType::Type, Default, \
                          RestoreRule::Rule, owners,                                                            \
                          [](SavedFields& s, int n, int) -> FieldRef { return &s.name[n]; }});
#define DH_FAMILY2(Type, name, prefix, infix, first, last, declaredLast, kFirst, kLast, Default, Rule, owners)         \
  r.push_back(SavedFamily{#name, prefix, infix, first, last, declaredLast, true, kFirst, kLast, FieldType::Type, Default, \
                          RestoreRule::Rule, owners,                                                                  \
                          [](SavedFields& s, int n, int k) -> FieldRef { return &s.name[n][k]; }});
// An open family has no array behind it: with a null ref, fieldOf gives an empty ref for every
// number, and readField turns to the shell's members.
#define DH_OPEN_FAMILY(Type, prefix, suffix, first, last, Rule, owners)                                              \
  r.push_back(SavedFamily{"", #prefix, suffix, first, last, 0, false, 0, 0, FieldType::Type, Unset, RestoreRule::Rule, \
                          owners, nullptr});
#include "shell/saved_fields.def"
    return r;
  }();
  return rows;
}

#undef Val
#undef Unset
#undef EmptyList
#undef Zeros
#undef TextList
#undef EmptyObject

const SavedKey* findSavedKey(std::string_view name) {
  static const std::unordered_map<std::string_view, const SavedKey*> index = [] {
    std::unordered_map<std::string_view, const SavedKey*> m;
    for (const SavedKey& row : savedKeys()) {
      // A row is found by its key and by its field name. emplace keeps the first entry, so the
      // second call does nothing when both names are the same.
      m.emplace(row.key, &row);
      if (!row.field.empty()) m.emplace(row.field, &row);
    }
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// The first family that accepts the key wins, so the order of the rows decides if two could match.
std::optional<FamilyMember> findFamilyMember(std::string_view key) {
  for (const SavedFamily& f : savedFamilies())
    if (auto nk = f.parseKey(key)) return FamilyMember{&f, nk->first, nk->second};
  return std::nullopt;
}

// ---- the registry of transient fields ----

FieldRegistry::FieldRegistry() {
  // The two record holders are registered under the saved table's name, so a part that declares
  // either name again is refused.
  add(kSavedTable, {
      TransientField{"sharedobj3", [](const GameShell& s) { return fields_detail::asValue(s.sharedobj3); }},
      TransientField{"sharedobj", [](const GameShell& s) { return fields_detail::asValue(s.sharedobj); }},
  });
}

void FieldRegistry::add(std::string_view owner, const std::vector<TransientField>& rows) {
  for (const TransientField& row : rows) {
    std::string other;
    // readField asks the saved tables first, so a transient field under a saved name could never
    // be read; such a name counts as taken.
    if (findSavedKey(row.name) || findFamilyMember(row.name)) other = kSavedTable;
    else if (auto it = entries_.find(row.name); it != entries_.end()) other = it->second.owner;
    // Rows ahead of the duplicate have already been added when this throws.
    if (!other.empty())
      throw DuplicateFieldError("the field " + row.name + " is declared twice: by " + other + " and by " +
                                std::string(owner));
    entries_.emplace(row.name, Entry{row, std::string(owner)});
  }
}

const TransientField* FieldRegistry::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second.field;
}

std::vector<std::string> FieldRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

const TransientField* findTransientField(std::string_view name) { return hubFieldRegistry().find(name); }

std::vector<std::string> transientFieldNames() { return hubFieldRegistry().names(); }

std::optional<rt::Value> readField(const GameShell& shell, std::string_view name) {
  // The ref functions take a mutable SavedFields because storeField writes through the same
  // pointers; here fieldValue only reads through them.
  auto& fields = const_cast<SavedFields&>(static_cast<const SavedFields&>(shell));
  if (const SavedKey* row = findSavedKey(name)) {
    if (row->ref) return fieldValue(row->ref(fields));
    // The completion map is held in sharedobj under "data", not in sharedobj3 like the other keys
    // without a field. A missing holder gives the unset value, since the name itself is known.
    if (row->key == "completed")
      return shell.sharedobj ? shell.sharedobj->get("data") : rt::Value();
    return shell.sharedobj3 ? shell.sharedobj3->get(row->key) : rt::Value();
  }
  if (auto member = findFamilyMember(name)) {
    FieldRef ref = member->family->fieldOf(fields, member->n, member->k);
    if (!std::holds_alternative<std::monostate>(ref)) return fieldValue(ref);
    // A member without a field, above declaredLast or of an open family, is kept among the shell's
    // members under its full key.
    return shell.members().get(name);
  }
  if (const TransientField* f = findTransientField(name)) return f->read(shell);
  if (const rt::Value* v = shell.members().find(name)) return *v;
  // No value at all means that no source knows the name, unlike an unset value, which belongs to a
  // known one.
  return std::nullopt;
}

}  // namespace shell
