/*
 * Resolves class names by walking from a domain through its parents, looking in each at the
 * symbols of its movies first and then at its registry, if it has one. define and undefine fill
 * and clear the symbol table, and instantiate turns the first match into an object. The lookups
 * that return a symbol or a sound follow the same order, so they describe the class that
 * instantiate would make.
 */
#include "runtime/core/log.h"
#include "runtime/content/class_domain.h"


#include "runtime/content/movie.h"

namespace rt {

// Built once, on the first call, and shared from then on.
std::shared_ptr<ClassDomain> ClassDomain::global() {
  static const std::shared_ptr<ClassDomain> domain = createGlobal("global", ClassRegistry::global());
  return domain;
}

// The constructor is private, so make_shared cannot be used. Shared ownership is required, because
// instantiate and definingDomain call shared_from_this.
std::shared_ptr<ClassDomain> ClassDomain::createGlobal(std::string name, ClassRegistry& registry) {
  return std::shared_ptr<ClassDomain>(new ClassDomain(std::move(name), nullptr, &registry));
}

std::shared_ptr<ClassDomain> ClassDomain::create(std::string name, std::shared_ptr<ClassDomain> parent) {
  return std::shared_ptr<ClassDomain>(new ClassDomain(std::move(name), std::move(parent), nullptr));
}

ClassDomain::ClassDomain(std::string name, std::shared_ptr<ClassDomain> parent, ClassRegistry* registry)
    : name_(std::move(name)), parent_(std::move(parent)), registry_(registry) {}

void ClassDomain::setLoop(EventLoop* loop, OwnerId owner) {
  loop_ = loop;
  owner_ = owner;
}

bool ClassDomain::hasOwnDefinition(std::string_view name) const {
  if (definitions_.find(name) != definitions_.end()) return true;
  return registry_ && registry_->has(name);
}

bool ClassDomain::hasDefinition(std::string_view name) const {
  for (const ClassDomain* d = this; d; d = d->parent_.get())
    if (d->hasOwnDefinition(name)) return true;
  return false;
}

std::shared_ptr<ClassDomain> ClassDomain::definingDomain(std::string_view name) {
  for (ClassDomain* d = this; d; d = d->parent_.get())
    if (d->hasOwnDefinition(name)) return d->shared_from_this();
  return nullptr;
}

std::shared_ptr<Referent> ClassDomain::instantiate(std::string_view name) {
  // The domain first asked, not the one that matches, goes into the context of a registered class.
  // Holding it also keeps the chain alive during the call.
  const std::shared_ptr<ClassDomain> asked = shared_from_this();
  EventLoop* loop = nullptr;
  OwnerId owner = 0;
  for (ClassDomain* d = this; d; d = d->parent_.get()) {
    // Loop and owner are taken as a pair from the nearest domain that has a loop. If a level has
    // none and its parent does, both come from the parent.
    if (!loop && d->loop_) {
      loop = d->loop_;
      owner = d->owner_;
    }
    if (auto it = d->definitions_.find(name); it != d->definitions_.end()) {
      // A copy: making the instance may load or unload movies.
      const Definition def = it->second;
      return def.movie->instantiateSymbol(*def.symbol);
    }
    if (d->registry_ && d->registry_->has(name)) {
      ClassContext context;
      context.loop = loop;
      context.owner = owner;
      context.className = std::string(name);
      context.behaviour = std::string(name);
      context.domain = asked;
      return d->registry_->create(name, context);
    }
  }
  log::warn("class domain '" + name_ + "' has no class '" + std::string(name) + "'");
  return nullptr;
}

const content::SoundDef* ClassDomain::findSound(std::string_view name) const {
  const content::SymbolDef* symbol = findSymbol(name);
  return symbol ? symbol->sound() : nullptr;
}

const content::SymbolDef* ClassDomain::findSymbol(std::string_view name) const {
  for (const ClassDomain* d = this; d; d = d->parent_.get()) {
    if (auto it = d->definitions_.find(name); it != d->definitions_.end()) return it->second.symbol;
    // A registered class hides any symbol of that name further up, as it does in instantiate.
    if (d->registry_ && d->registry_->has(name)) return nullptr;
  }
  return nullptr;
}

std::vector<std::string> ClassDomain::ownNames() const {
  std::vector<std::string> out;
  for (const auto& [name, def] : definitions_) out.push_back(name);
  if (registry_)
    for (auto& name : registry_->names())
      if (!definitions_.count(name)) out.push_back(name);
  return out;
}

// Each definition keeps its movie alive and points at a symbol inside that movie's package, so the
// package must not move or rebuild its symbols while it is defined here.
void ClassDomain::define(const std::shared_ptr<MovieSymbols>& movie) {
  for (const content::SymbolDef& s : movie->package().symbols) {
    if (s.className.empty()) continue;
    auto it = definitions_.find(s.className);
    if (it != definitions_.end()) {
      log::warn("class '" + s.className + "' of movie '" + movie->package().name +
                "' is already defined in class domain '" + name_ + "' by movie '" + it->second.movie->package().name +
                "'; the first definition stays");
      continue;
    }
    definitions_.emplace(s.className, Definition{movie, &s});
  }
}

// Matches by movie, not by name, so a class that another movie defined first stays. A definition
// skipped earlier does not come back: if A held a name and B was refused it, removing A leaves the
// name undefined here until B is defined again.
void ClassDomain::undefine(const MovieSymbols& movie) {
  std::erase_if(definitions_, [&](const auto& entry) { return entry.second.movie.get() == &movie; });
}

}  // namespace rt
