/*
 * Classifies addresses by their scheme and builds request addresses byte by byte. Query keys and
 * values are encoded strictly, so that a '&' or '=' inside them cannot split a pair, while a whole
 * address is escaped loosely and keeps its delimiters and existing '%' sequences.
 */
#include "platform/http/url.h"

#include <cctype>

namespace plat {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendPercent(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~';
}

bool isUnsafeInUrl(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string urlScheme(std::string_view url) {
  std::size_t i = 0;
  if (url.empty() || std::isalpha(static_cast<unsigned char>(url[0])) == 0) return {};
  while (i < url.size()) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ':') break;
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return {};
    ++i;
  }
  // No ':' at all, or one letter before it: "C:\x" stops at i = 1 and gives an empty scheme, so a
  // drive path stays a local name.
  if (i == url.size() || i < 2) return {};
  std::string scheme(url.substr(0, i));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

bool isHttpUrl(std::string_view url) {
  const std::string scheme = urlScheme(url);
  if (scheme != "http" && scheme != "https") return false;
  // Lower-casing keeps the length, so the scheme's size is also the offset of ':' in the original
  // text. "http:x" fails here.
  return url.substr(scheme.size()).starts_with("://");
}

std::string urlEncode(std::string_view value) {
  std::string out;
  // The worst case is three characters for one byte.
  out.reserve(value.size() * 3);
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else {
      appendPercent(out, c);
    }
  }
  return out;
}

std::string withQuery(std::string_view url, const QueryParams& params) {
  const std::size_t hash = url.find('#');
  std::string_view base = url.substr(0, hash);
  // The fragment is split off first because pairs must go before it: "a?x=1#f" with k = "v w"
  // becomes "a?x=1&k=v%20w#f".
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : url.substr(hash);
  std::string out(base);
  if (params.empty()) {
    out += fragment;
    return out;
  }
  const std::size_t q = base.find('?');
  bool needSeparator;
  if (q == std::string_view::npos) {
    out += '?';
    needSeparator = false;
  } else {
    // A query that is present but empty, or already ends in '&', takes the
    // first pair without a separator.
    needSeparator = q + 1 < base.size() && base.back() != '&';
  }
  for (const auto& [key, value] : params) {
    if (needSeparator) out += '&';
    out += urlEncode(key);
    out += '=';
    out += urlEncode(value);
    needSeparator = true;
  }
  out += fragment;
  return out;
}

std::string escapeUnsafeUrlChars(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // '%' is not in the unsafe set, so text that is already encoded is not encoded twice.
    if (isUnsafeInUrl(c)) {
      appendPercent(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace plat
