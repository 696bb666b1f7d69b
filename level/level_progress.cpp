#include "level/level_progress.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "runtime/core/log.h"

namespace level {

namespace {

using IntMember = std::int32_t ProgressFields::*;
using BoolMember = bool ProgressFields::*;
using ListMember = rt::ListRef ProgressFields::*;
// The resume label: untyped, holds a text.
struct LabelMember {
  rt::Value ProgressFields::*member;
};
using Member = std::variant<std::monostate, IntMember, BoolMember, ListMember, LabelMember>;

// The field of every key that has one, by key name.
const std::unordered_map<std::string_view, Member>& fieldsByKey() {
  static const std::unordered_map<std::string_view, Member> byKey = [] {
    std::unordered_map<std::string_view, Member> m;
#define DH_PROGRESS_INT(name, start) m.emplace(#name, IntMember{&ProgressFields::name});
#define DH_PROGRESS_BOOL(name) m.emplace(#name, BoolMember{&ProgressFields::name});
#define DH_PROGRESS_LIST(name) m.emplace(#name, ListMember{&ProgressFields::name});
#define DH_PROGRESS_LABEL(key, field, start) m.emplace(#key, LabelMember{&ProgressFields::field});
#include "level/level_progress.def"
    return m;
  }();
  return byKey;
}

Member memberOf(std::string_view name) {
  const auto& m = fieldsByKey();
  auto it = m.find(name);
  return it == m.end() ? Member{} : it->second;
}

// A whole number in the int range, whichever numeric kind holds it (the
// codec writes large ints as doubles); nullopt for anything else.
std::optional<std::int32_t> wholeInt(const rt::Value& v) {
  std::optional<double> n = v.getNumeric();
  if (!n) return std::nullopt;
  const double d = *n;
  if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
      d > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(d);
}

bool isIntList(const rt::Value& v) {
  rt::ListRef list = v.list();
  if (!list) return false;
  for (const rt::Value& item : *list) {
    if (!wholeInt(item)) return false;
  }
  return true;
}

void refuse(std::string_view key, const rt::Value& v, std::string_view wanted, std::string_view outcome) {
  constexpr std::size_t kShown = 60;  // a damaged file may hold a large object here
  std::string shown = v.debugString();
  if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
  rt::log::warn("level progress: key " + std::string(key) + " holds " + shown + ", not " +
                std::string(wanted) + "; " + std::string(outcome));
}

// The value of a key for the restore; null when the key is absent (missing,
// undefined or null), which restores without a word.
const rt::Value* present(const rt::Object& data, std::string_view key) {
  const rt::Value* v = data.find(key);
  return v && !v->isMissing() ? v : nullptr;
}

std::int32_t restoredInt(const rt::Object& data, std::string_view key) {
  const rt::Value* v = present(data, key);
  if (!v) return 0;
  if (std::optional<std::int32_t> i = wholeInt(*v)) return *i;
  refuse(key, *v, "a whole number in the int range", "restored as 0");
  return 0;
}

bool restoredBool(const rt::Object& data, std::string_view key) {
  const rt::Value* v = present(data, key);
  if (!v) return false;
  if (std::optional<bool> b = v->getBool()) return *b;
  refuse(key, *v, "a Boolean", "restored as false");
  return false;
}

void restoreList(const rt::Object& data, std::string_view key, rt::ListRef& field) {
  const rt::Value* v = present(data, key);
  if (!v) return;
  if (isIntList(*v)) {
    field = v->list();
  } else {
    refuse(key, *v, "a list of whole numbers", "the list in play is kept");
  }
}

rt::Value restoredLabel(const rt::Object& data, std::string_view key, const char* start) {
  const rt::Value* v = present(data, key);
  if (v && v->isText()) return *v;
  if (v) refuse(key, *v, "a label", std::string("resuming at \"") + start + "\"");
  return rt::Value(std::string(start));
}

}  // namespace

const std::vector<ProgressRow>& ProgressFields::rows() {
  static const std::vector<ProgressRow> table = {
#define DH_PROGRESS_INT(name, start) {#name, ProgressType::Int, rt::Value(std::int32_t{start}), true},
#define DH_PROGRESS_BOOL(name) {#name, ProgressType::Bool, rt::Value(false), true},
#define DH_PROGRESS_LIST(name) {#name, ProgressType::IntList, rt::Value(), true},
#define DH_PROGRESS_LABEL(key, field, start) {#key, ProgressType::Text, rt::Value(std::string(start)), true},
#define DH_PROGRESS_KEY(key, Type) {#key, ProgressType::Type, rt::Value(), false},
#include "level/level_progress.def"
  };
  return table;
}

void ProgressFields::reset() {
#define DH_PROGRESS_INT(name, start) name = start;
#define DH_PROGRESS_BOOL(name) name = false;
#define DH_PROGRESS_LIST(name) name = rt::makeList();
#define DH_PROGRESS_LABEL(key, field, start) field = rt::Value(std::string(start));
#include "level/level_progress.def"
}

void ProgressFields::restore(const rt::Object& data) {
#define DH_PROGRESS_INT(name, start) name = restoredInt(data, #name);
#define DH_PROGRESS_BOOL(name) name = restoredBool(data, #name);
#define DH_PROGRESS_LIST(name) restoreList(data, #name, name);
#define DH_PROGRESS_LABEL(key, field, start) field = restoredLabel(data, #key, start);
#include "level/level_progress.def"
}

std::optional<rt::Value> ProgressFields::get(std::string_view name) const {
  return std::visit(
      [this](auto m) -> std::optional<rt::Value> {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, std::monostate>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<M, LabelMember>) {
          return this->*(m.member);
        } else {
          return rt::Value(this->*m);
        }
      },
      memberOf(name));
}

bool ProgressFields::set(std::string_view name, const rt::Value& value) {
  return std::visit(
      [this, &value](auto m) -> bool {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<M, IntMember>) {
          std::optional<std::int32_t> i = wholeInt(value);
          if (i) this->*m = *i;
          return i.has_value();
        } else if constexpr (std::is_same_v<M, BoolMember>) {
          std::optional<bool> b = value.getBool();
          if (b) this->*m = *b;
          return b.has_value();
        } else if constexpr (std::is_same_v<M, ListMember>) {
          rt::ListRef list = value.list();
          if (!list) return false;
          this->*m = std::move(list);
          return true;
        } else {
          if (!value.isText()) return false;
          this->*(m.member) = value;
          return true;
        }
      },
      memberOf(name));
}

void ProgressFields::keep(std::string_view name, rt::Object& data) const {
  if (std::optional<rt::Value> v = get(name)) {
    data.set(name, std::move(*v));
  } else {
    rt::log::warn("level progress: " + std::string(name) + " is no progress field; nothing written");
  }
}

bool ProgressFields::step(std::string_view name, std::int32_t value, rt::Object& data) {
  Member m = memberOf(name);
  auto* field = std::get_if<IntMember>(&m);
  if (!field) {
    rt::log::warn("level progress: " + std::string(name) + " is no step counter; step ignored");
    return false;
  }
  if (value == std::numeric_limits<std::int32_t>::max()) {
    rt::log::warn("level progress: step counter " + std::string(name) + " is at its largest value; step ignored");
    return false;
  }
  this->**field = value + 1;
  data.set(name, rt::Value(this->**field));
  return true;
}

}  // namespace level
