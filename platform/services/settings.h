// The deployment settings: where the game's servers are and which accounts it
// uses. They are read from one JSON file (shipped as data/settings.json,
// replaceable with --settings FILE) and never written into game code.
//
// The file is one object of groups; every key below is required:
//
//   assets        primary, fallback            asset bases (URL folders ending in "/")
//   gameServices  leaderboardId                the leaderboard (18 letters and digits)
//                 cloudFolder                  optional: the desktop's stand-in for the
//                                              cloud account (relative to application
//                                              storage; empty or missing: "cloud-account")
//   adverts       interstitial, rewarded, rewarded2, rewardedInterstitial   unit ids
//   network       serverTime                   the server-time script's URL
//                 reachability                 the address the reachability monitors probe
//   promotion     bucket, makerServer, exitServer, exitFallback   URL folders ending in "/"
//   support       address                      the support mail's recipient
//                 cc                           list of copy addresses
//   social        mainPage, photoPage, shortMessagePage, supportChat, messagingChannel   URLs
//   store         appId                        this application's store id
//                 appPage, developerPage       URLs of its store page and the maker's page
//   links         walkthroughPage              URL of the outside walkthrough site
//                 level1Walkthrough.hard, .hardBranch, .medium   level 1's walkthrough videos
//                                              (hard mode without and with the story
//                                              branch taken, medium mode); read with text()
//                 walkthroughs                 optional: each level's walkthrough video, from
//                                              level 1 ("" where a level has none); read
//                                              with textList()
//
// A file that cannot be read, is not JSON, lacks a key or holds a value of
// the wrong form is an error with a message naming the file and the key;
// there is no fallback to built-in values. Keys the program does not know are
// allowed and readable through text() and textList().
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class SocialLink { MainPage, PhotoPage, ShortMessagePage, SupportChat, MessagingChannel };

struct SettingsResult;

class Settings {
 public:
  static SettingsResult load(const std::filesystem::path& path);
  // sourceName names the text in messages (a file name).
  static SettingsResult parse(std::string_view jsonText, const std::string& sourceName);
  // The settings file shipped in the source tree's data folder.
  static std::filesystem::path shippedPath();

  const std::string& primaryAssetBase() const { return get("assets.primary"); }
  const std::string& fallbackAssetBase() const { return get("assets.fallback"); }
  const std::string& leaderboardId() const { return get("gameServices.leaderboardId"); }
  // Relative paths are relative to application storage.
  std::filesystem::path cloudFolder() const;
  const std::string& interstitialUnit() const { return get("adverts.interstitial"); }
  const std::string& rewardedUnit() const { return get("adverts.rewarded"); }
  const std::string& rewardedUnit2() const { return get("adverts.rewarded2"); }
  const std::string& rewardedInterstitialUnit() const { return get("adverts.rewardedInterstitial"); }
  const std::string& serverTimeUrl() const { return get("network.serverTime"); }
  const std::string& reachabilityUrl() const { return get("network.reachability"); }
  const std::string& promotionBucket() const { return get("promotion.bucket"); }
  const std::string& makerServer() const { return get("promotion.makerServer"); }
  const std::string& exitPromotionServer() const { return get("promotion.exitServer"); }
  const std::string& exitPromotionFallback() const { return get("promotion.exitFallback"); }
  const std::string& supportAddress() const { return get("support.address"); }
  const std::vector<std::string>& supportCc() const;
  const std::string& socialLink(SocialLink which) const;
  const std::string& storeAppId() const { return get("store.appId"); }
  const std::string& storePage() const { return get("store.appPage"); }
  const std::string& developerPage() const { return get("store.developerPage"); }
  const std::string& walkthroughPage() const { return get("links.walkthroughPage"); }

  // Any text value by its dotted path ("store.appPage"); nothing when absent
  // or not text.
  std::optional<std::string> text(std::string_view dottedPath) const;
  // Any list of texts by its dotted path.
  std::optional<std::vector<std::string>> textList(std::string_view dottedPath) const;

  // A copy with other asset bases (tests point them at a loopback server).
  Settings withAssetBases(std::string primary, std::string fallback) const;

 private:
  Settings() = default;
  const std::string& get(const std::string& key) const;

  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

struct SettingsResult {
  std::optional<Settings> settings;  // when loaded
  std::string error;                 // when not
  explicit operator bool() const { return settings.has_value(); }
};

}  // namespace plat
