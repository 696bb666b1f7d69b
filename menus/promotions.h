// What the promotions share: the downloaded promotion packages and the
// remote files' values.
//
// A promotion package (the new-game movie with its icon class "newgame1",
// the full-screen new-release movie, the exit movie) is a content package
// like a level: data only, no downloaded code. It is checked whole before it
// is written to storage and again before it is loaded: its size, its format,
// and the behaviour classes it names, which may only be the promotion roots
// registered for promotions (promotionRegistry()). It loads into a class
// domain of its own whose chain ends in that registry, so a lookup through it
// never reaches the application's other classes.
//
// The remote files (the new-game and new-release announcements, the exit
// promotion's version file, the remote configuration) are bounded: at most
// kMaxRemoteXmlBytes; each value is typed and bounded as it is read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/content/movie_loader.h"
#include "runtime/value/value.h"

namespace rt {
class ClassDomain;
class ClassRegistry;
}  // namespace rt

namespace menus::promo {

// The largest remote XML file read.
inline constexpr std::uint64_t kMaxRemoteXmlBytes = 64 * 1024;
// The largest promotion package: the limit of a downloaded level.
inline constexpr std::uint64_t kMaxPackageBytes = rt::kMaxMovieBytes;
// Remote counts and versions lie in 0 to this.
inline constexpr std::int32_t kMaxRemoteCount = 1'000'000;
// The longest remote version text and the longest other remote text.
inline constexpr std::size_t kMaxVersionText = 16;
inline constexpr std::size_t kMaxRemoteText = 256;

// A remote count: decimal digits only, 0 to kMaxRemoteCount; else 0.
std::int32_t remoteCount(std::string_view text);
// A remote version: 1 to 16 digits and dots; else empty.
std::string remoteVersion(std::string_view text);
// A remote text: as it stands when at most 256 bytes; else empty.
std::string remoteText(std::string_view text);
// The attribute `attribute` of the child `element` of a parsed root
// (rt::xml's "@name" members); missing reads as the empty text. An element
// given twice has no single attribute: empty.
std::string attributeOf(const rt::Value& root, std::string_view element, std::string_view attribute);
// The root of a remote XML text: nothing when it is larger than
// kMaxRemoteXmlBytes or not well-formed.
std::optional<rt::Value> remoteRoot(std::string_view text);

// Fetches a remote XML file as text, at most kMaxRemoteXmlBytes, for the
// owner (released, nothing more is called); `done` takes the text, `failed`
// (when given) the failure.
void fetchRemoteText(const std::string& url, rt::OwnerId owner, std::function<void(const std::string&)> done,
                     std::function<void()> failed = {});

// An http or https address (the only links a promotion may lead to).
bool isWebLink(std::string_view url);

// The classes a promotion package may name, and the domain chain's root
// over them.
rt::ClassRegistry& promotionRegistry();
// A new domain for one promotion package.
std::shared_ptr<rt::ClassDomain> newPromotionDomain(const std::string& name);
// A loader whose loads check behaviours against promotionRegistry().
std::shared_ptr<rt::MovieLoader> newPromotionLoader();

// Why the bytes are no promotion package (too big, not the format, naming a
// class promotions may not name); nothing when they are one.
std::optional<std::string> packageProblem(const rt::Bytes& bytes, const std::string& name);

// Loads the stored file `name` of application storage through `loader`
// into a new promotion domain, once it has been checked whole. False (said
// on the log) when the file is missing or fails the check; nothing is then
// loaded.
bool loadStoredPromotion(rt::MovieLoader& loader, const std::string& name);
// Writes checked bytes as the stored file `name`. False (said on the log),
// and the stored file and its version untouched, when they fail the check or
// cannot be written.
bool storePromotion(const rt::Bytes& bytes, const std::string& name);

}  // namespace menus::promo
