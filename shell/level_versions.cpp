#include "shell/level_versions.h"

#include <cmath>
#include <string_view>

#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/content/movie_loader.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

std::string levelKey(std::int32_t n) { return "L" + std::to_string(n); }

// A version as the file writes it: decimal digits, perhaps with a fraction.
// Anything else (blanks, signs, exponents, hexadecimal, "Infinity") is no
// version; read as a number it could count as newer than every stored movie.
bool plainVersion(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// The text of an element of the version file. An element with child
// elements, or a name that occurs more than once, has no single text.
std::optional<std::string> elementText(const rt::Value& element) {
  if (const auto text = element.getText()) return std::string(*text);
  if (rt::ObjectRef object = element.object()) {
    std::string text;
    for (const auto& [name, value] : *object) {
      if (name == "#text") {
        if (const auto t = value.getText()) text = *t;
      } else if (name.empty() || name[0] != '@') {
        return std::nullopt;
      }
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace

#define DH_PART_CLASS LevelVersionsPart
#define DH_PART_TABLE "shell/level_versions_fields.def"
#include "shell/part_fields.inc"

std::string LevelVersionsPart::storedLevelMovieName(std::int32_t n) {
  return "DE_" + std::to_string(n) + std::string(rt::kMovieExtension);
}

void LevelVersionsPart::levelVersionCheckFun() {
  Environment& env = Environment::current();
  GameShell& hub = shell();
  plat::LoadCallbacks callbacks;
  std::weak_ptr<const bool> alive = alive_;
  callbacks.onComplete = [&hub, alive](const plat::LoadedData& data) {
    if (!alive.expired()) hub.LevelUpdatecheck(data);
  };
  callbacks.onError = [&hub, alive](const std::string& message) {
    if (!alive.expired()) hub.ErrorInLevelCkeck(message);
  };
  plat::LoadRequest request{hub.srcUrl + kVersionFileName, plat::LoadKind::Text, versionFetchTimeoutMs};
  request.maxBytes = kVersionFileMaxBytes;
  env.loader->load(request, std::move(callbacks), hub.owner(*env.loop));
}

void LevelVersionsPart::LevelUpdatecheck(const plat::LoadedData& data) {
  std::optional<rt::xml::Document> parsed = rt::xml::parseDocument(data.text);
  if (!parsed || !parsed->root.isObject()) return;
  LevelVersionCheck = std::move(*parsed);
  sweepOutdatedLevelMovies();
}

void LevelVersionsPart::ErrorInLevelCkeck(const std::string& /*message*/) {
  GameShell& hub = shell();
  if (hub.ssst <= hub.offcount || hub.ssst == 0) return;
  Environment& env = Environment::current();
  std::optional<std::string> path = env.storage->pathOf(storedLevelMovieName(hub.ssst));
  if (!path) return;
  hub.strUrl = *path;
}

std::optional<double> LevelVersionsPart::fileLevelVersion(std::int32_t n) const {
  rt::ObjectRef root = LevelVersionCheck.root.object();
  if (!root) return std::nullopt;
  const rt::Value* child = root->find(levelKey(n));
  if (child == nullptr || child->isMissing()) return std::nullopt;
  const std::optional<std::string> text = elementText(*child);
  if (!text) return std::nan("");
  if (text->empty()) return 0.0;
  if (!plainVersion(*text)) {
    rt::log::warn("the level version file's entry " + levelKey(n) + " holds \"" + text->substr(0, 40) +
                  "\", not a version number; it is ignored");
    return std::nan("");
  }
  return rt::parseNumber(*text);
}

std::optional<double> LevelVersionsPart::recordedLevelVersion(std::int32_t n) const {
  const GameShell& hub = shell();
  if (n >= 1 && n < static_cast<std::int32_t>(hub.L.size())) return hub.L[static_cast<std::size_t>(n)];
  const rt::Value* member = hub.members().find(levelKey(n));
  if (member == nullptr || member->isMissing()) return std::nullopt;
  return member->toNumber();
}

bool LevelVersionsPart::levelOutdated(std::int32_t n) const {
  std::optional<double> recorded = recordedLevelVersion(n);
  std::optional<double> current = fileLevelVersion(n);
  // A comparison with NaN is false: a text that is not a number, or a recorded
  // value that is not one, never marks a level outdated.
  return recorded && current && *recorded < *current;
}

void LevelVersionsPart::sweepOutdatedLevelMovies() {
  for (std::int32_t n = kFirstLevel; n <= kLastLevel; ++n) {
    if (levelOutdated(n)) DeleteFile(n);
  }
}

void LevelVersionsPart::DeleteFile(std::int32_t n) {
  const GameShell& hub = shell();
  if (n <= hub.offcount || n == 0) return;
  plat::Storage* storage = Environment::current().storage;
  const std::string name = storedLevelMovieName(n);
  if (!storage->exists(name)) return;
  // A movie that cannot be deleted stays and is judged again next time.
  (void)storage->remove(name);
}

void LevelVersionsPart::DeleteFileCheck(std::int32_t level) {
  GameShell& hub = shell();
  for (std::int32_t n = kFirstLevel; n <= kLastLevel; ++n) {
    if (n == level) continue;
    if (!hub.DeleteCheckArray || !hub.DeleteCheckArray->contains(rt::Value(n))) continue;
    DeleteFile(n);
    if (rt::ListRef& done = hub.download_completedArr) {
      done->erase(static_cast<std::size_t>(n));
      hub.keep<saved::Key::download_completedArr>();
    }
  }
}

}  // namespace shell
