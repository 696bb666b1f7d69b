/*
 * Turns a JSON settings text into two flat maps, one of texts and one of lists of texts, keyed by
 * dotted path such as "store.appId". Loading reads the file and passes its text to the parser,
 * which checks the required keys against a table and stops at the first problem. Only when all
 * checks have passed is the tree flattened into the maps. The getters then just look up a path, so
 * they do no checking of their own.
 */
#include "platform/services/settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/services/file_io.h"
#include "runtime/core/log.h"

#ifndef DH_SOURCE_DATA_DIR
// Used when the build names no folder. Being relative, it is looked up from the working directory.
#define DH_SOURCE_DATA_DIR "data"
#endif

namespace plat {
using nlohmann::json;

namespace {

// Each value stands for a rule in formProblem. A value added here without a case there would
// accept every text.
enum class Form { WebUrl, Folder, LeaderboardId, Id, Email, OptionalText };

struct Key {
  const char* path;
  Form form;
};

// The text keys that parse() checks. A missing one fails the load unless its form is OptionalText.
// Texts in the file that are not listed here are still kept by flatten(), unchecked. "support.cc"
// is a list, so parse() checks it apart.
const Key kKeys[] = {
    {"assets.primary", Form::Folder},
    {"assets.fallback", Form::Folder},
    {"gameServices.leaderboardId", Form::LeaderboardId},
    {"gameServices.cloudFolder", Form::OptionalText},
    {"adverts.interstitial", Form::Id},
    {"adverts.rewarded", Form::Id},
    {"adverts.rewarded2", Form::Id},
    {"adverts.rewardedInterstitial", Form::Id},
    {"network.serverTime", Form::WebUrl},
    {"network.reachability", Form::WebUrl},
    {"promotion.bucket", Form::Folder},
    {"promotion.makerServer", Form::Folder},
    {"promotion.exitServer", Form::Folder},
    {"promotion.exitFallback", Form::Folder},
    {"support.address", Form::Email},
    {"social.mainPage", Form::WebUrl},
    {"social.photoPage", Form::WebUrl},
    {"social.shortMessagePage", Form::WebUrl},
    {"social.supportChat", Form::WebUrl},
    {"social.messagingChannel", Form::WebUrl},
    {"store.appId", Form::Id},
    {"store.appPage", Form::WebUrl},
    {"store.developerPage", Form::WebUrl},
    {"links.walkthroughPage", Form::WebUrl},
};

bool hasBlankOrControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character; the cast prevents that.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool isWebUrl(const std::string& s) {
  std::string lower = s.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t hostStart = 0;
  if (lower.rfind("https://", 0) == 0) {
    hostStart = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else {
    return false;
  }
  const std::size_t hostEnd = s.find_first_of("/?#", hostStart);
  return !hasBlankOrControl(s) && (hostEnd == std::string::npos ? s.size() : hostEnd) > hostStart;
}

bool isEmail(const std::string& s) {
  const std::size_t at = s.find('@');
  // Exactly one "@" with something on both sides: "a@b" passes, "a@" and "a@b@c" do not.
  return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string::npos &&
         !hasBlankOrControl(s);
}

// Empty when value has the form; otherwise what it should be.
std::string formProblem(Form form, const std::string& value) {
  switch (form) {
    case Form::WebUrl:
      return isWebUrl(value) ? "" : "must be an http or https URL with a host";
    case Form::Folder:
      // back() must not be called on an empty text; isWebUrl has already refused that one.
      return isWebUrl(value) && value.back() == '/' ? "" : "must be an http or https URL ending in \"/\"";
    case Form::LeaderboardId:
      return value.size() == 18 && std::all_of(value.begin(), value.end(),
                                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })
                 ? ""
                 : "must be 18 letters and digits";
    case Form::Id:
      return !value.empty() && !hasBlankOrControl(value) ? "" : "must be a non-empty text without blanks";
    case Form::Email:
      return isEmail(value) ? "" : "must be a mail address";
    case Form::OptionalText:
      return "";
  }
  return "";
}

// Finds the member at a dotted path; null when some part is missing.
const json* find(const json& root, std::string_view path) {
  const json* node = &root;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string part(path.substr(0, dot));
    // A text or number in the middle of the path counts as missing, so "store": "x" makes parse()
    // report "store.appId" as a missing key.
    if (!node->is_object()) return nullptr;
    const auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    // The last part needs its own case: npos + 1 wraps to 0, so substr would give the same part
    // again and the loop would look for it one level further down.
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return node;
}

// Keys below this many levels are not read: a file nested without end would
// otherwise exhaust the stack here.
constexpr int kMaxKeyDepth = 32;

// depth: the number of keys in prefix.
void flatten(const json& node, const std::string& prefix, int depth, const std::string& sourceName,
             std::map<std::string, std::string, std::less<>>& texts,
             std::map<std::string, std::vector<std::string>, std::less<>>& lists) {
  for (const auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (value.is_string()) {
      texts[path] = value.get<std::string>();
    } else if (value.is_object()) {
      // path holds depth + 1 keys. At depth 31 it has 32, so a text there is still stored, but an
      // object is not entered, as its members would have 33. An empty object loses nothing and
      // gives no warning.
      if (depth + 1 >= kMaxKeyDepth) {
        if (!value.empty()) {
          rt::log::warn("settings " + sourceName + ": \"" + path + "\" is nested more than " +
                        std::to_string(kMaxKeyDepth) + " keys deep; what is inside it is not read");
        }
        continue;
      }
      flatten(value, path, depth + 1, sourceName, texts, lists);
    } else if (value.is_array() &&
               std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); })) {
      // An empty list gets here too and is kept as an empty list. Numbers, booleans, nulls and
      // lists with anything but texts are dropped silently, so the getters treat them as absent.
      std::vector<std::string> items;
      for (const json& v : value) items.push_back(v.get<std::string>());
      lists[path] = std::move(items);
    }
  }
}

SettingsResult failure(const std::string& source, const std::string& message) {
  SettingsResult r;
  r.error = "settings " + source + ": " + message;
  return r;
}

}  // namespace

SettingsResult Settings::load(const std::filesystem::path& path) {
  std::string error;
  const auto text = readWholeFile(path, &error);
  if (!text) return failure(path.string(), error);
  return parse(*text, path.string());
}

SettingsResult Settings::parse(std::string_view jsonText, const std::string& sourceName) {
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::exception& e) {
    std::string what = e.what();
    // The library's messages begin with a tag like "[json.exception.parse_error.101] ". It is cut
    // off after its "] ", and a message without the tag is kept whole.
    if (const std::size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
      what = what.substr(end + 2);
    }
    return failure(sourceName, "not valid JSON: " + what);
  }
  if (!root.is_object()) return failure(sourceName, "the settings must be one JSON object");

  for (const Key& key : kKeys) {
    const json* value = find(root, key.path);
    // Only absence is excused: an optional key that is present must still be a text.
    if (key.form == Form::OptionalText && value == nullptr) continue;
    if (value == nullptr) return failure(sourceName, "missing key \"" + std::string(key.path) + "\"");
    if (!value->is_string()) return failure(sourceName, "\"" + std::string(key.path) + "\" must be a text");
    if (const std::string problem = formProblem(key.form, value->get<std::string>()); !problem.empty()) {
      return failure(sourceName,
                     "\"" + std::string(key.path) + "\" " + problem + ", not \"" + value->get<std::string>() + "\"");
    }
  }
  const json* cc = find(root, "support.cc");
  if (cc == nullptr) return failure(sourceName, "missing key \"support.cc\"");
  if (!cc->is_array()) return failure(sourceName, "\"support.cc\" must be a list of mail addresses");
  for (const json& a : *cc) {
    // The kind is tested first because get<std::string>() throws on anything but a text. An empty
    // list passes, as the loop never runs.
    if (!a.is_string() || !isEmail(a.get<std::string>())) {
      // A list or object is named by its kind: writing out one nested
      // without end would exhaust the stack.
      const std::string held = a.is_structured() ? std::string("an ") + a.type_name() : a.dump();
      return failure(sourceName, "\"support.cc\" must be a list of mail addresses, not holding " + held);
    }
  }

  Settings settings;
  flatten(root, "", 0, sourceName, settings.texts_, settings.lists_);
  SettingsResult result;
  result.settings = std::move(settings);
  return result;
}

std::filesystem::path Settings::shippedPath() { return std::filesystem::path(DH_SOURCE_DATA_DIR) / "settings.json"; }

// An absent key and an empty text look the same here; text() tells them apart. The shared empty
// string is static so that the returned reference stays valid after the call.
const std::string& Settings::get(const std::string& key) const {
  static const std::string empty;
  const auto it = texts_.find(key);
  return it == texts_.end() ? empty : it->second;
}

// The default is a relative name, which the desktop services place under their storage folder.
std::filesystem::path Settings::cloudFolder() const {
  const std::string& folder = get("gameServices.cloudFolder");
  return folder.empty() ? std::filesystem::path("cloud-account") : std::filesystem::path(folder);
}

const std::vector<std::string>& Settings::supportCc() const {
  static const std::vector<std::string> none;
  const auto it = lists_.find("support.cc");
  return it == lists_.end() ? none : it->second;
}

const std::string& Settings::socialLink(SocialLink which) const {
  switch (which) {
    case SocialLink::MainPage:
      return get("social.mainPage");
    case SocialLink::PhotoPage:
      return get("social.photoPage");
    case SocialLink::ShortMessagePage:
      return get("social.shortMessagePage");
    case SocialLink::SupportChat:
      return get("social.supportChat");
    case SocialLink::MessagingChannel:
      return get("social.messagingChannel");
  }
  return get("");
}

std::optional<std::string> Settings::text(std::string_view dottedPath) const {
  const auto it = texts_.find(dottedPath);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::vector<std::string>> Settings::textList(std::string_view dottedPath) const {
  const auto it = lists_.find(dottedPath);
  if (it == lists_.end()) return std::nullopt;
  return it->second;
}

// Leaves this object as it is. The new bases do not pass through formProblem, so the caller has to
// keep to the form that parse() demands of them, an http or https URL ending in "/".
Settings Settings::withAssetBases(std::string primary, std::string fallback) const {
  Settings copy = *this;
  copy.texts_["assets.primary"] = std::move(primary);
  copy.texts_["assets.fallback"] = std::move(fallback);
  return copy;
}

}  // namespace plat
