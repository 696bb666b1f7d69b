/*
 * Keeps one live store per folder and name, filled from its AMF3 file when opened and written back
 * only when flush is called. Opening looks the key up in a process-wide registry of weak pointers,
 * so callers share one data object for as long as somebody holds the store. The registry mutex
 * covers opening and removal; changes to the data object are not locked here.
 */
#include "platform/storage/local_store.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "runtime/core/log.h"
#include "runtime/value/amf3.h"

namespace plat {

namespace {

// The stores open in this process, by folder and name. Entries do not keep a
// store alive; a store removes its entry when it goes.
struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, std::weak_ptr<LocalStore>> open;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: stores may outlive static destruction order
  return *r;
}

}  // namespace

std::shared_ptr<LocalStore> LocalStore::open(const Storage& storage, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos ||
      !Storage::isValidName(std::string(name) + std::string(kFileSuffix))) {
    throw std::invalid_argument("local store name \"" + std::string(name) + "\" is not a plain file name");
  }
  // The NUL byte keeps folder and name apart in the key, because isValidName refuses a name that
  // contains one.
  std::string key = storage.directory() + '\0' + std::string(name);
  Registry& reg = registry();
  // Held through the load below, so two threads opening the same name cannot each read the file
  // and end up with two stores.
  std::lock_guard<std::mutex> lock(reg.mutex);
  if (auto it = reg.open.find(key); it != reg.open.end()) {
    // This is null when the last owner has gone but its destructor has not yet erased the entry; a
    // new store then takes the entry over.
    if (auto existing = it->second.lock()) return existing;
  }
  std::shared_ptr<LocalStore> store(new LocalStore(storage.directory(), std::string(name), key));
  store->load();
  reg.open[key] = store;
  return store;
}

LocalStore::LocalStore(const std::string& directory, std::string name, std::string registryKey)
    : storage_(directory),
      name_(std::move(name)),
      fileName_(name_ + std::string(kFileSuffix)),
      registryKey_(std::move(registryKey)),
      data_(rt::makeObject()) {}

LocalStore::~LocalStore() {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // A new store may have taken this key before the lock was gained; its weak pointer is not
  // expired, so its entry must stay.
  if (auto it = reg.open.find(registryKey_); it != reg.open.end() && it->second.expired()) reg.open.erase(it);
}

void LocalStore::load() {
  ReadResult r = storage_.read(fileName_);
  if (r.code == StorageCode::Missing) return;
  if (!r.ok()) {
    moveAside(".unreadable", r.message);
    return;
  }
  if (r.bytes.empty()) return;  // nothing in it to keep
  rt::amf3::DecodeResult decoded = rt::amf3::decode(r.bytes);
  if (!decoded.ok) {
    moveAside(".corrupt", decoded.error);
    return;
  }
  if (!decoded.value.isObject()) {
    moveAside(".corrupt", std::string("it holds a ") + decoded.value.typeName() + ", not an object");
    return;
  }
  // The object can be swapped here because load runs before open hands the store out; after that,
  // holders of data() rely on changes in place.
  data_ = decoded.value.object();
}

void LocalStore::moveAside(std::string_view suffix, const std::string& reason) {
  const std::string what = "local store \"" + name_ + "\": " + fileName_ + " cannot be used (" + reason + ")";
  AsideResult moved = storage_.setAside(fileName_, suffix);
  if (moved.ok()) {
    rt::log::warn(what + "; kept as " + moved.keptAs + ", starting empty");
  } else if (moved.code == StorageCode::Exists) {
    rt::log::warn(what + " and every aside name is taken; starting empty");
  } else {
    rt::log::warn(what + " nor moved aside (" + moved.message + "); starting empty");
  }
}

StorageResult LocalStore::flush() {
  rt::Bytes bytes;
  try {
    bytes = rt::amf3::encode(rt::Value(data_));
  } catch (const rt::amf3::EncodeError& e) {
    StorageResult r;
    r.code = StorageCode::IoError;
    r.message = "local store \"" + name_ + "\" cannot be encoded: " + e.what();
    return r;
  }
  return storage_.write(fileName_, bytes);
}

StorageResult LocalStore::clear() {
  data_->clear();
  StorageResult r = storage_.remove(fileName_);
  if (r.code == StorageCode::Missing) return {};
  return r;
}

}  // namespace plat
