#include "shell/language_sheets.h"

#include <cmath>
#include <exception>

#include "platform/http/loader.h"
#include "platform/storage/local_store.h"
#include "runtime/core/log.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/xml.h"
#include "shell/csv.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

namespace {

// A version number as the version file writes it ("3"), or NaN.
double versionNumber(const rt::Value& v) {
  if (const auto text = v.getText()) return rt::parseNumber(*text);
  return v.isNumeric() ? v.toNumber() : std::nan("");
}

rt::Value versionValue(double version) {
  if (std::trunc(version) == version && std::abs(version) <= 2147483647.0) {
    return rt::Value(static_cast<std::int32_t>(version));
  }
  return rt::Value(version);
}

std::string versionMember(std::int32_t level) { return "P" + std::to_string(level); }

}  // namespace

std::string languageSheetPath(std::int32_t level) {
  return "sheets/Duskhollow_Language - Level_" + std::to_string(level) + ".csv";
}

std::string languageStoreKey(std::int32_t level) { return "level_" + std::to_string(level); }

LanguageSheetsPart::LanguageSheetsPart() = default;

#define DH_PART_CLASS LanguageSheetsPart
#define DH_PART_TABLE "shell/language_sheets_fields.def"
#include "shell/part_fields.inc"

LanguageSheetsPart::~LanguageSheetsPart() = default;

void LanguageSheetsPart::resetLanguageSheetState() {
  Langdata = rt::makeList();
  csvData = rt::makeObject();
  idToSearch.clear();
  currentLoadedLevel = -1;
  LanguageVersionCheck = rt::makeObject();
  const Environment& env = Environment::current();
  try {
    localData = plat::LocalStore::open(*env.storage, kStoreName);
  } catch (const std::exception& e) {
    rt::log::warn("the local store " + std::string(kStoreName) + " cannot be opened: " + e.what());
  }
}

void LanguageSheetsPart::loadCSV(std::int32_t n) {
  const Environment& env = Environment::current();
  sndloaderM = 0;
  {
    plat::LoadCallbacks callbacks;
    // The level travels with its own request: the arrival files the text
    // under the level that was asked for, not under a later request's.
    callbacks.onComplete = [this, n](const plat::LoadedData& data) { onCSVLoad(n, data.text); };
    // A sheet that cannot be loaded is not reported: the level finds no row
    // for its keys, and the rows of earlier sheets stay.
    callbacks.onError = [](const std::string&) {};
    plat::LoadRequest request{languageSheetPath(n), plat::LoadKind::Text};
    request.maxBytes = kSheetMaxBytes;
    sndloaderM = env.loader->load(request, std::move(callbacks), shell().owner(*env.loop));
  }
  currentLoadedLevel = n;
}

void LanguageSheetsPart::onCSVLoad(std::int32_t level, const std::string& text) {
  parseAndStoreCSV(text);
  if (localData) {
    localData->data()->set(languageStoreKey(level), rt::Value(text));
    flushStore();
  }
  recordSheetVersion(level);
}

void LanguageSheetsPart::parseAndStoreCSV(std::string_view text) {
  for (const std::string_view row : csv::splitRows(text)) Langdata->push(rt::Value(extractValues(row)));
  parseCSV(text);
}

void LanguageSheetsPart::parseCSV(std::string_view text) {
  for (const std::string_view row : csv::splitRows(text)) {
    rt::ListRef cells = extractColumns(row);
    idsname = *cells->at(0).getText();
    csvData->set(idsname, rt::Value(std::move(cells)));
  }
}

rt::ListRef LanguageSheetsPart::extractValues(std::string_view row) const {
  rt::ListRef cells = rt::makeList();
  for (std::string& cell : csv::splitCells(row)) cells->push(rt::Value(std::move(cell)));
  return cells;
}

rt::ListRef LanguageSheetsPart::extractColumns(std::string_view row) const { return extractValues(row); }

void LanguageSheetsPart::LanguageVersionCheckFun() {
  const Environment& env = Environment::current();
  plat::LoadCallbacks callbacks;
  callbacks.onComplete = [this](const plat::LoadedData& data) { languageUpdatecheck(data.text); };
  callbacks.onError = [this](const std::string& message) { ErrorInLanguageCkeck(message); };
  plat::LoadRequest request{shell().srcUrl + std::string(kVersionFile), plat::LoadKind::Text};
  request.maxBytes = kVersionFileMaxBytes;
  env.loader->load(request, std::move(callbacks), shell().owner(*env.loop));
}

void LanguageSheetsPart::languageUpdatecheck(const std::string& text) {
  std::optional<rt::Value> root = rt::xml::parse(text);
  // A file that is not XML counts as one that never arrived.
  if (!root || !root->isObject()) return;
  LanguageVersionCheck = root->object();
  bool dropped = false;
  for (std::int32_t n = 1; n <= kVersionedLevels; ++n) {
    const double recorded = versionNumber(shell().members().get(versionMember(n)));
    const double current = versionNumber(LanguageVersionCheck->get(versionMember(n)));
    // No recorded version, or none in the file: up to date (NaN compares false).
    if (recorded < current && localData && localData->data()->remove(languageStoreKey(n))) dropped = true;
  }
  if (dropped) flushStore();
}

void LanguageSheetsPart::ErrorInLanguageCkeck(const std::string&) {}

void LanguageSheetsPart::recordSheetVersion(std::int32_t level) {
  if (level < 1 || level > kVersionedLevels) return;
  const std::string name = versionMember(level);
  const rt::Value recordedValue = shell().members().get(name);
  // A level without a recorded version stays without one.
  if (recordedValue.isMissing()) return;
  const double current = versionNumber(LanguageVersionCheck->get(name));
  if (!(versionNumber(recordedValue) < current)) return;
  const rt::Value version = versionValue(current);
  shell().members().set(name, version);
  // The record file follows with the next save of the record.
  shell().keep(saved::Family::P, level);
}

void LanguageSheetsPart::flushStore() {
  const plat::StorageResult result = localData->flush();
  if (!result.ok()) {
    rt::log::warn("the local store " + localData->fileName() + " was not written: " + result.message);
  }
}

}  // namespace shell
