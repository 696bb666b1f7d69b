// JSON text of Values (RFC 8259), for the cloud copy of the save record.
//
// Writing follows JSON.stringify: undefined members and references to display
// objects and functions are left out of objects and written as null in lists;
// NaN and the infinities are null; ints and uints are integers and integral
// numbers are written without a fraction; dates are their ISO 8601 text in UTC
// ("2024-03-01T12:00:00.000Z", null for an invalid date); byte arrays are lists
// of their byte values. A structure that contains itself, or nesting deeper
// than kMaxDepth, is refused with Error. Lists and objects reached twice are
// written twice (JSON has no references).
//
// Reading: integral numbers that fit int32 become int, else those that fit
// uint32 uint, every other number a number; -0 stays a number. Member order is
// kept both ways.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/value/value.h"

namespace rt::json {

using Json = nlohmann::ordered_json;

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nesting deeper than this is refused both ways.
constexpr int kMaxDepth = 256;

// Throw Error for a cycle or excessive nesting.
Json toJson(const Value& value);
std::string stringify(const Value& value);

// Throws Error for nesting deeper than kMaxDepth.
Value fromJson(const Json& json);
// The same for the unordered flavour (its members come in key order).
Value fromJson(const nlohmann::json& json);

// Never throws: malformed text gives nullopt and, when error is given, a
// description with the byte offset.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

// The ISO 8601 text of a date as JSON.stringify writes it; empty for an
// invalid date (NaN or out of range).
std::string isoDate(double epochMs);

}  // namespace rt::json
