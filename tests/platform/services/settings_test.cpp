/*
 * Tests reading the settings file: typed access to its values, the wording of errors, and the
 * limits on what input is accepted. load() takes a path and parse() takes JSON text plus the name
 * to use in messages; both give a result that holds either settings or an error. Most cases take
 * the shipped file, change one member and read it again, so a failure can be traced to that one
 * change. The shipped file must therefore stay valid, or nearly every test here fails with it.
 */
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/file_io.h"
#include "tests/support/in_child.h"
#include "platform/storage/temp_folder.h"
#include "runtime/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the JSON directly instead of through Settings, so that tests can edit it freely. Each call
// parses the file anew, and an edit made for one case cannot leak into the next.
json shipped() { return json::parse(plat::readWholeFile(plat::Settings::shippedPath()).value()); }

TEST(Settings, ShippedFileLoadsWithTypedValues) {
  const auto result = plat::Settings::load(plat::Settings::shippedPath());
  ASSERT_TRUE(result) << result.error;
  const plat::Settings& s = *result.settings;
  EXPECT_EQ(s.primaryAssetBase(), "https://assets.example.com/android_assets/");
  EXPECT_EQ(s.fallbackAssetBase(), "https://www.example.org/maker/duskhollow/androidassets/");
  // The same length that the malformed cases below hold the id to.
  EXPECT_EQ(s.leaderboardId().size(), 18u);
  EXPECT_EQ(s.rewardedUnit(), s.rewardedUnit2()) << "both rewarded slots use one unit";
  // Compares the last 12 characters, the length of "GetDate1.php", and so leaves the host open.
  EXPECT_EQ(s.serverTimeUrl().substr(s.serverTimeUrl().size() - 12), "GetDate1.php");
  EXPECT_EQ(s.supportCc().size(), 3u);
  EXPECT_EQ(s.cloudFolder(), fs::path("cloud-account"));
  EXPECT_EQ(s.socialLink(plat::SocialLink::SupportChat), "https://chat.example.com/send?phone=0000000000");
  // text() and textList() look a value up by its dotted key path. An unknown path gives an empty
  // result, not an error.
  EXPECT_EQ(s.text("store.appId"), "com.example.duskhollow");
  EXPECT_EQ(s.text("assets.nothing"), std::nullopt);
  EXPECT_EQ(s.textList("support.cc")->at(0), "team@example.com");
}

TEST(Settings, ShippedFileNamesNoRealHost) {
  const std::string text = plat::readWholeFile(plat::Settings::shippedPath()).value();
  // A named std::function is needed because the lambda calls itself. For arrays, items() gives the
  // index as the key, so the second copy address is reported as ".support.cc.1".
  std::function<void(const json&, const std::string&)> check = [&](const json& node, const std::string& path) {
    if (node.is_object() || node.is_array()) {
      for (const auto& [key, value] : node.items()) check(value, path + "." + key);
      return;
    }
    if (!node.is_string()) return;
    std::string value = node.get<std::string>();
    std::string host;
    if (const auto scheme = value.find("://"); scheme != std::string::npos) {
      host = value.substr(scheme + 3, value.find_first_of("/?#", scheme + 3) - scheme - 3);
    } else if (const auto at = value.find('@'); at != std::string::npos) {
      host = value.substr(at + 1);
    } else {
      return;
    }
    // The suffixes begin with a dot so that a name which merely ends in the same letters, such as
    // "notexample.com", does not pass.
    const bool reserved = host == "example.com" || host == "example.org" || host == "example.net" ||
                          host.ends_with(".example.com") || host.ends_with(".example.org") ||
                          host.ends_with(".example.net");
    EXPECT_TRUE(reserved) << path << " names the host " << host;
  };
  check(json::parse(text), "");
}

TEST(Settings, MalformedSettingsAreErrorsNamingTheFileAndKey) {
  struct Case {
    const char* what;
    // Edits a copy of the shipped settings in place.
    std::function<void(json&)> change;
    std::string error;
  };
  // A missing group, or one that is not an object, is reported as its first missing key and not as
  // a fault of the group. The id with a dash has exactly 18 characters, so that row tests the
  // character rule alone, while "abc" tests the length. Errors about a bad value repeat the value
  // where it can be shown briefly.
  const std::vector<Case> cases = {
      {"missing group", [](json& j) { j.erase("assets"); }, "missing key \"assets.primary\""},
      {"missing key", [](json& j) { j["store"].erase("appPage"); }, "missing key \"store.appPage\""},
      {"number for text", [](json& j) { j["adverts"]["interstitial"] = 5; }, "\"adverts.interstitial\" must be a text"},
      {"not a web URL", [](json& j) { j["network"]["serverTime"] = "ftp://example.org/GetDate1.php"; },
       "\"network.serverTime\" must be an http or https URL with a host, not \"ftp://example.org/GetDate1.php\""},
      {"folder without slash", [](json& j) { j["assets"]["fallback"] = "https://www.example.org/base"; },
       "\"assets.fallback\" must be an http or https URL ending in \"/\", not \"https://www.example.org/base\""},
      {"short leaderboard id", [](json& j) { j["gameServices"]["leaderboardId"] = "abc"; },
       "\"gameServices.leaderboardId\" must be 18 letters and digits, not \"abc\""},
      {"leaderboard id with a dash", [](json& j) { j["gameServices"]["leaderboardId"] = "CgkIexample-Board1"; },
       "\"gameServices.leaderboardId\" must be 18 letters and digits, not \"CgkIexample-Board1\""},
      {"unit id with a blank", [](json& j) { j["adverts"]["rewarded"] = "a b"; },
       "\"adverts.rewarded\" must be a non-empty text without blanks, not \"a b\""},
      {"bad support address", [](json& j) { j["support"]["address"] = "support.example.com"; },
       "\"support.address\" must be a mail address, not \"support.example.com\""},
      {"cc not a list", [](json& j) { j["support"]["cc"] = "a@example.com"; },
       "\"support.cc\" must be a list of mail addresses"},
      {"bad cc entry", [](json& j) { j["support"]["cc"][1] = 7; },
       "\"support.cc\" must be a list of mail addresses, not holding 7"},
      {"cloud folder not text", [](json& j) { j["gameServices"]["cloudFolder"] = false; },
       "\"gameServices.cloudFolder\" must be a text"},
      {"group not an object", [](json& j) { j["links"] = "https://example.com/"; },
       "missing key \"links.walkthroughPage\""},
  };
  for (const Case& c : cases) {
    json doc = shipped();
    c.change(doc);
    const auto result = plat::Settings::parse(doc.dump(), "custom.json");
    EXPECT_FALSE(result) << c.what;
    EXPECT_EQ(result.error, "settings custom.json: " + c.error) << c.what;
  }
}

TEST(Settings, TextThatIsNotASettingsObjectIsAnError) {
  struct Case {
    const char* text;
    const char* starts;
  };
  // The second text is 12 characters long and breaks off, so the error is at column 13, just past
  // its end. The last two rows are valid JSON and must get the other message.
  const Case cases[] = {
      {"", "settings s.json: not valid JSON: parse error at line 1, column 1"},
      {"{\"assets\": {", "settings s.json: not valid JSON: parse error at line 1, column 13"},
      {"[1, 2]", "settings s.json: the settings must be one JSON object"},
      {"\"text\"", "settings s.json: the settings must be one JSON object"},
  };
  for (const Case& c : cases) {
    const auto result = plat::Settings::parse(c.text, "s.json");
    EXPECT_FALSE(result);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // parser's own wording after the column is left open.
    EXPECT_EQ(result.error.rfind(c.starts, 0), 0u) << result.error;
  }
}

TEST(Settings, UnreadableFileIsAnError) {
  const auto result = plat::Settings::load("/nonexistent/settings.json");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error.rfind("settings /nonexistent/settings.json: cannot open", 0), 0u) << result.error;
}

TEST(Settings, FifoAsTheFileIsAnErrorWithoutBlocking) {
  storage_test::TempFolder tmp;
  const std::string fifo = tmp / "settings.json";
  // Opening a FIFO for reading normally waits until a writer opens it, and there is none here. The
  // loader has to recognise the file type without getting stuck in that wait.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // In a child process, so that a load blocking on the FIFO fails the test
  // instead of hanging it.
  const test_support::ChildOutcome outcome = test_support::runInChild([&] {
    const auto result = plat::Settings::load(fifo);
    // The message is compared inside the child, since the parent learns only the outcome.
    return !result && result.error == "settings " + fifo + ": cannot open " + fifo + ": not a regular file";
  });
  EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
}

// The shipped settings with the JSON text raw in place of the member at
// group.key (a text the test cannot build as a json value without deep
// recursion of its own).
std::string shippedWith(const std::string& group, const std::string& key, const std::string& raw) {
  json doc = shipped();
  // Indexing creates the group or key if it is absent, which is how "extra" comes into being.
  doc[group][key] = "@@raw@@";
  std::string text = doc.dump();
  // The nine characters include the quotes around the placeholder, so raw lands as bare JSON and
  // not inside a string.
  text.replace(text.find("\"@@raw@@\""), 9, raw);
  return text;
}

// levels objects, each holding the next under "k", the last one {"leaf": "deep"}.
std::string nestedObjects(std::size_t levels) {
  // Two levels give {"k":{"k":{"leaf":"deep"}}}. The text is built in a loop, so even 20000 levels
  // need no deep call stack.
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += "{\"k\":";
  text += "{\"leaf\":\"deep\"}";
  text.append(levels, '}');
  return text;
}

// keyPath("extra.note", 2) gives "extra.note.k.k".
std::string keyPath(const std::string& first, std::size_t ks) {
  std::string path = first;
  for (std::size_t i = 0; i < ks; ++i) path += ".k";
  return path;
}

TEST(Settings, DeepNestingIsCutAndTheRestLoads) {
  struct Case {
    const char* what;
    std::size_t levels;     // objects between "extra.note" and the leaf
    bool leafRead;
    std::string cutAt;      // the key path the warning names; empty: no warning
  };
  // A path has "extra" and "note", one "k" per level, and "leaf". So 29 levels make 2 + 29 + 1 =
  // 32 keys, which is the limit, and 30 levels make 33. The warning names the deepest path still
  // allowed, 2 + 30 = 32 keys, whatever lies below it.
  const Case cases[] = {
      {"32 keys deep", 29, true, ""},
      {"33 keys deep", 30, false, keyPath("extra.note", 30)},
      {"20000 nested objects", 20000, false, keyPath("extra.note", 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must exist before parse() runs to catch its warning, and is made anew for each case so that
    // the text starts empty.
    rt::log::Capture log;
    const auto result = plat::Settings::parse(shippedWith("extra", "note", nestedObjects(c.levels)), "deep.json");
    ASSERT_TRUE(result) << result.error;
    // The JSON library writes keys in alphabetical order, so "store" and "support" come after
    // "extra" in the text. Reading them correctly shows that parsing went on past the part that
    // was cut.
    EXPECT_EQ(result.settings->storePage(), shipped()["store"]["appPage"].get<std::string>());
    EXPECT_EQ(result.settings->supportCc().size(), 3u);
    const std::string leaf = keyPath("extra.note", c.levels) + ".leaf";
    EXPECT_EQ(result.settings->text(leaf).has_value(), c.leafRead);
    if (c.cutAt.empty()) {
      EXPECT_EQ(log.text(), "");
    } else {
      EXPECT_TRUE(log.contains("settings deep.json: \"" + c.cutAt + "\" is nested more than 32 keys deep")) << log.text();
      EXPECT_FALSE(log.contains(c.cutAt + ".k\"")) << "cut once, at the first level too deep";
    }
  }
}

// The address at the bottom is valid, but the entry itself is an array and is refused as such. The
// message names the kind of value instead of printing it, unlike the plain 7 in the table above,
// as printing would mean 20000 brackets.
TEST(Settings, DeeplyNestedCcEntryIsAnError) {
  std::string deep(20000, '[');
  deep += "\"a@example.com\"";
  deep.append(20000, ']');
  const auto result = plat::Settings::parse(shippedWith("support", "cc", "[" + deep + "]"), "cc.json");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "settings cc.json: \"support.cc\" must be a list of mail addresses, not holding an array");
}

TEST(Settings, ReplacementFileWithLoopbackAssetsAndExtraKeys) {
  json doc = shipped();
  // Plain http, a numeric host and a port are all accepted; the closing slash is still required.
  doc["assets"]["primary"] = "http://127.0.0.1:8123/android_assets/";
  doc["gameServices"]["cloudFolder"] = "/tmp/cloud";
  // A group the settings do not know is no error and stays readable through text().
  doc["extra"] = {{"note", "kept"}};
  test_support::TempFolder folder{"dh-settings"};
  const fs::path file = folder / "replacement-settings.json";
  ASSERT_TRUE(plat::writeFileAtomic(file, doc.dump()));
  const auto result = plat::Settings::load(file);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.settings->primaryAssetBase(), "http://127.0.0.1:8123/android_assets/");
  EXPECT_EQ(result.settings->cloudFolder(), fs::path("/tmp/cloud"));
  EXPECT_EQ(result.settings->text("extra.note"), "kept");

  // Returns a changed copy. The last check below makes sure that the settings it came from keep
  // their own bases.
  const plat::Settings moved = result.settings->withAssetBases("http://127.0.0.1:9/a/", "http://127.0.0.1:9/b/");
  EXPECT_EQ(moved.primaryAssetBase(), "http://127.0.0.1:9/a/");
  EXPECT_EQ(moved.fallbackAssetBase(), "http://127.0.0.1:9/b/");
  EXPECT_EQ(result.settings->fallbackAssetBase(), "https://www.example.org/maker/duskhollow/androidassets/");
}

}  // namespace
