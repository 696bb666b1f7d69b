// Small helpers for the addresses the game requests: telling remote addresses
// from local names, percent-encoding query values and appending query
// parameters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// True for "http://..." and "https://..." (scheme compared without case).
bool isHttpUrl(std::string_view url);

// The scheme of an address ("http", "ftp", "file"...), lower-cased; empty when
// the text does not start with a scheme followed by ':'. A one-letter scheme is
// not taken as a scheme (it would be a drive letter).
std::string urlScheme(std::string_view url);

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - _ . ~
// (RFC 3986), so the result can stand as a query key or value.
std::string urlEncode(std::string_view value);

// Appends key=value pairs, both encoded with urlEncode, to the query of url
// ('?' or '&' as needed), before any fragment.
std::string withQuery(std::string_view url, const QueryParams& params);

// Percent-encodes the bytes that may never appear raw in an address (space,
// control characters, '"', '<', '>', '\\', '^', '`', '{', '|', '}' and bytes
// above 0x7F) and leaves everything else, '%' and the delimiters included, as
// it stands. A request address goes through this before it reaches the wire.
std::string escapeUnsafeUrlChars(std::string_view url);

}  // namespace plat
