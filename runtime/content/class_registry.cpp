/*
 * Keeps a table from class name to factory and turns a name into a new instance for the symbol
 * loader. Registration fills the table, lookups read it, and create() runs the stored factory
 * under a guard, so that an unknown name, a factory exception or an empty result ends as a log
 * line and a null pointer. Callers therefore test the result instead of catching exceptions.
 */
#include "runtime/core/log.h"
#include "runtime/content/class_registry.h"

#include <exception>

namespace rt {

const char* classKindName(ClassKind kind) {
  switch (kind) {
    case ClassKind::Object: return "object";
    case ClassKind::Display: return "display object";
    case ClassKind::Container: return "container";
    case ClassKind::Clip: return "clip";
  }
  return "object";
}

ClassRegistry& ClassRegistry::global() {
  static ClassRegistry registry;
  return registry;
}

bool ClassRegistry::add(std::string name, ClassKind kind, Factory make, std::vector<std::string> operations) {
  if (name.empty() || !make || entries_.count(name)) return false;
  Entry entry;
  // Copied here because name is still needed as the map key, and is moved away there.
  entry.name = name;
  entry.kind = kind;
  entry.make = std::move(make);
  entry.operations.insert(operations.begin(), operations.end());
  entries_.emplace(std::move(name), std::move(entry));
  return true;
}

bool ClassRegistry::remove(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

bool ClassRegistry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

// Map nodes do not move, so the pointer survives the adding of other classes; it dangles once this
// entry is removed.
const ClassRegistry::Entry* ClassRegistry::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

std::shared_ptr<Referent> ClassRegistry::create(std::string_view name, const ClassContext& context) const {
  const Entry* entry = find(name);
  if (!entry) {
    log::warn("the application has no class '" + std::string(name) + "'");
    return nullptr;
  }
  // A copy: the factory may register further classes.
  Factory make = entry->make;
  std::shared_ptr<Referent> made;
  try {
    made = make(context);
  } catch (const std::exception& e) {
    log::warn("making class '" + std::string(name) + "' failed: " + e.what());
    return nullptr;
  } catch (...) {
    log::warn("making class '" + std::string(name) + "' failed");
    return nullptr;
  }
  if (!made) log::warn("class '" + std::string(name) + "' made nothing");
  return made;
}

}  // namespace rt
