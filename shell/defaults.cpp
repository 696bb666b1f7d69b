// The "declaration" pass: the first values of the fields, before the save
// record is read. Saved fields take the defaults of the key table; transient
// fields the values below.
#include <optional>
#include <utility>

#include "platform/services/file_io.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/text_field.h"
#include "runtime/value/xml.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "shell/shell_core.h"
#include "runtime/loop/event_loop.h"

namespace shell {

namespace {

// The application descriptor shipped in the data folder.
constexpr const char* kDescriptorFile = "application.xml";

// The descriptor's text; empty, with the reason in error, when it cannot be
// read (a FIFO or a folder in its place included).
std::string readText(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = plat::readWholeFile(file, &error);
  return text ? std::move(*text) : std::string();
}

std::string memberText(const rt::Value& element, std::string_view name) {
  rt::ObjectRef object = element.object();
  if (!object) return {};
  if (std::optional<std::string> text = object->getText(name)) return *text;
  if (rt::ObjectRef inner = object->getObject(name)) return inner->getText("#text").value_or(std::string());
  return {};
}

std::string setting(const plat::Settings* settings, std::string_view key) {
  if (!settings) return {};
  return settings->text(key).value_or(std::string());
}

}  // namespace

void ShellCorePart::readApplicationDescriptor() {
  const Environment& env = Environment::current();
  descriptor = rt::Value();
  ns.clear();
  std::string error;
  const std::string text = readText(env.dataDir / kDescriptorFile, error);
  std::optional<rt::Value> root = text.empty() ? std::nullopt : rt::xml::parse(text, &error);
  if (!root) {
    rt::log::warn(std::string("the application descriptor ") + kDescriptorFile + " was not read" +
                  (error.empty() ? "" : ": " + error));
  } else {
    descriptor = *root;
    ns = memberText(descriptor, "@xmlns");
  }
  CurrentVer = memberText(descriptor, "versionNumber");
  ver_bit = "v" + CurrentVer;
  if (auto vTxt = shell().child<rt::TextField>("vTxt")) vTxt->setText(ver_bit);
  MyAirID = "air." + memberText(descriptor, "id");
  architecture = "armv7";
}

void ShellCorePart::makeTimers() {
  const Environment& env = Environment::current();
  const rt::OwnerId owner = shell().owner(*env.loop);
  GameShell& s = shell();
  s.DayTimerdaily = std::make_shared<rt::Timer>(*env.loop, owner, 1000);
  s.livesTimerdaily = std::make_shared<rt::Timer>(*env.loop, owner, 1000);
  s.SpinTimerdaily = std::make_shared<rt::Timer>(*env.loop, owner, 1000);
  s.myTimerdaily = std::make_shared<rt::Timer>(*env.loop, owner, 1000);
}

void ShellCorePart::declarationDefaults() {
  GameShell& s = shell();
  const Environment& env = Environment::current();

  // Every part's fields that the pass covers (the DH_DECLARED rows of the
  // parts' tables).
  s.declareAllFields();
  // New empty instances.
  makeTimers();
  s.PromoDataFull = std::make_shared<rt::Bytes>();
  Lead_ID = env.settings->leaderboardId();

  // Application identity: the descriptor before what is read through it.
  readApplicationDescriptor();

  // Files.
  f = env.storage->pathOf(record::kFileName).value_or(record::kFileName);

  // Promotion movie locations.
  const std::string bucket = setting(env.settings, "promotion.bucket");
  const std::string maker = setting(env.settings, "promotion.makerServer");
  s.NewgamePath = bucket + "externaloffers/multipleoffers/newGamepromotionsize3new.movie?";
  s.NewgamePath1 = maker + "ingamepromotion/newGamepromotionsize3new.movie?";
  s.PromoFilePathFull = bucket + "externaloffers/multipleoffers/NewlyReleased-FULL.movie?" +
                      std::to_string(env.loop ? env.loop->getTimer() : 0);

  // The saved fields, then the fresh record and completion map.
  record::applyDefaults(s);
  s.sharedobj = record::freshHolder();
  s.sharedobj3 = record::freshHolder();
}

}  // namespace shell
