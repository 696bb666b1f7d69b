#include "runtime/value/json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace rt::json {

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kMaxTimeValue = 8.64e15;               // the ECMAScript date range, in ms

class Writer {
 public:
  Json value(const Value& v, int depth) {
    switch (v.type()) {
      case Value::Type::Undefined:
      case Value::Type::Null:
      case Value::Type::Ref: return nullptr;
      case Value::Type::Bool: return *v.getBool();
      case Value::Type::Int: return v.toInt();
      case Value::Type::UInt: return v.toUInt();
      case Value::Type::Number: return number(*v.getNumeric());
      case Value::Type::Text: return *v.getText();
      case Value::Type::Date: {
        std::string iso = isoDate(v.date()->epochMs);
        if (iso.empty()) return nullptr;
        return iso;
      }
      case Value::Type::Bytes: {
        Json out = Json::array();
        for (std::uint8_t b : *v.bytes()) out.push_back(static_cast<int>(b));
        return out;
      }
      case Value::Type::List: {
        ListRef l = v.list();
        Open open(*this, l.get(), depth);
        Json out = Json::array();
        for (const Value& item : *l) out.push_back(value(item, depth + 1));
        return out;
      }
      case Value::Type::Object: {
        ObjectRef o = v.object();
        Open open(*this, o.get(), depth);
        Json out = Json::object();
        // The keys are unique already: append without the ordered map's linear search.
        Json::object_t::Container& members = out.get_ref<Json::object_t&>();
        members.reserve(o->size());
        for (const auto& [key, member] : *o) {
          if (member.isUndefined() || member.isRef()) continue;
          members.emplace_back(key, value(member, depth + 1));
        }
        return out;
      }
    }
    return nullptr;
  }

 private:
  class Open {
   public:
    Open(Writer& w, const void* p, int depth) : w_(w), p_(p) {
      if (depth >= kMaxDepth) throw Error("json: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      if (!w_.open_.insert(p_).second) {
        p_ = nullptr;
        throw Error("json: the structure contains itself (a cycle)");
      }
    }
    ~Open() {
      if (p_) w_.open_.erase(p_);
    }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    Writer& w_;
    const void* p_;
  };

  static Json number(double d) {
    if (!std::isfinite(d)) return nullptr;
    // Integral numbers are written as JSON.stringify writes them: no fraction.
    if (d == 0) return 0;
    if (std::trunc(d) == d && std::fabs(d) < kTwoTo63) return static_cast<std::int64_t>(d);
    return d;
  }

  std::unordered_set<const void*> open_;
};

Value integral(double d) {
  if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
    return Value(static_cast<std::int32_t>(d));
  if (d >= 0 && d <= std::numeric_limits<std::uint32_t>::max()) return Value(static_cast<std::uint32_t>(d));
  return Value(d);
}

template <class J>
Value read(const J& j, int depth) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return Value(nullptr);
    case nlohmann::json::value_t::boolean: return Value(j.template get<bool>());
    case nlohmann::json::value_t::number_integer: {
      auto i = j.template get<std::int64_t>();
      if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<std::int32_t>(i));
      if (i >= 0 && i <= std::numeric_limits<std::uint32_t>::max()) return Value(static_cast<std::uint32_t>(i));
      return Value(static_cast<double>(i));
    }
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.template get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return Value(static_cast<std::int32_t>(u));
      if (u <= std::numeric_limits<std::uint32_t>::max()) return Value(static_cast<std::uint32_t>(u));
      return Value(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float: {
      double d = j.template get<double>();
      if (std::isfinite(d) && std::trunc(d) == d && !(d == 0 && std::signbit(d))) return integral(d);
      return Value(d);
    }
    case nlohmann::json::value_t::string: return Value(j.template get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
      if (depth >= kMaxDepth) throw Error("json: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      ListRef l = makeList();
      l->reserve(j.size());
      for (const auto& item : j) l->push(read(item, depth + 1));
      return Value(l);
    }
    case nlohmann::json::value_t::object: {
      if (depth >= kMaxDepth) throw Error("json: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      ObjectRef o = makeObject();
      for (const auto& [key, member] : j.items()) o->set(key, read(member, depth + 1));
      return Value(o);
    }
    case nlohmann::json::value_t::binary: {
      ListRef l = makeList();
      for (std::uint8_t b : j.get_binary()) l->push(Value(static_cast<std::int32_t>(b)));
      return Value(l);
    }
  }
  return Value(nullptr);
}

// The offset of the first bracket that opens more than kMaxDepth levels, or npos.
std::size_t tooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') --depth;
  }
  return std::string_view::npos;
}

// Days since 1970-01-01 to a proleptic Gregorian date.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

}  // namespace

std::string isoDate(double epochMs) {
  if (!std::isfinite(epochMs) || std::fabs(epochMs) > kMaxTimeValue) return {};
  const auto t = static_cast<std::int64_t>(std::trunc(epochMs));
  constexpr std::int64_t kMsPerDay = 86400000;
  std::int64_t day = t / kMsPerDay;
  std::int64_t ms = t % kMsPerDay;
  if (ms < 0) {
    ms += kMsPerDay;
    --day;
  }
  std::int64_t year;
  unsigned month, dayOfMonth;
  civilFromDays(day, year, month, dayOfMonth);
  char buf[48];
  const int hh = static_cast<int>(ms / 3600000), mm = static_cast<int>(ms / 60000 % 60),
            ss = static_cast<int>(ms / 1000 % 60), mss = static_cast<int>(ms % 1000);
  if (year >= 0 && year <= 9999)
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(year), month, dayOfMonth,
                  hh, mm, ss, mss);
  else
    std::snprintf(buf, sizeof buf, "%c%06d-%02u-%02uT%02d:%02d:%02d.%03dZ", year < 0 ? '-' : '+',
                  static_cast<int>(year < 0 ? -year : year), month, dayOfMonth, hh, mm, ss, mss);
  return buf;
}

Json toJson(const Value& value) { return Writer().value(value, 0); }

std::string stringify(const Value& value) {
  // Text that is not valid UTF-8 is written with replacement characters
  // rather than failing the whole record.
  return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Value fromJson(const Json& json) { return read(json, 0); }
Value fromJson(const nlohmann::json& json) { return read(json, 0); }

std::optional<Value> parse(std::string_view text, std::string* error) {
  auto setError = [&](std::string message) {
    if (error) *error = std::move(message);
  };
  std::size_t deep = tooDeep(text);
  if (deep != std::string_view::npos) {
    setError("json: nesting deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(deep));
    return std::nullopt;
  }
  try {
    Json j = Json::parse(text.begin(), text.end());
    return read(j, 0);
  } catch (const nlohmann::json::parse_error& e) {
    // The library counts bytes from 1; offsets here count from 0 like the other decoders.
    setError(std::string("json: ") + e.what() + " at byte " + std::to_string(e.byte ? e.byte - 1 : 0));
  } catch (const std::exception& e) {
    setError(std::string("json: ") + e.what());
  }
  return std::nullopt;
}

}  // namespace rt::json
