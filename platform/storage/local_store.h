// Local key-value stores ("local shared objects"): a named store whose `data`
// object holds the keys, written as one file in application storage.
//
// The file of store N is "N.store": the `data` object encoded as one AMF3
// value, replaced whole and atomically by flush(). Opening a store reads that
// file once; while the store is alive, opening it again by the same name on
// the same storage folder in this process gives the same LocalStore and so the
// same `data` object. A store file that cannot be decoded, or that holds
// something other than an object, or that cannot be read, opens as an empty
// store: the bad file is first moved aside (to "N.store.corrupt", or
// "N.store.corrupt-2" and so on when that name is taken; ".unreadable" for a
// file that could not be read) so nothing is lost, and a line on standard
// error says so.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/storage.h"
#include "runtime/value/value.h"

namespace plat {

class LocalStore {
 public:
  static constexpr std::string_view kFileSuffix = ".store";

  // Opens the store of that name in the storage's folder, or gives the one
  // already open there. The name is one file-name component without '/'
  // (such as "gameData"); any other name throws std::invalid_argument. The
  // store keeps its own handle on the folder, so it may outlive `storage`.
  static std::shared_ptr<LocalStore> open(const Storage& storage, std::string_view name);

  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;
  ~LocalStore();

  const std::string& name() const { return name_; }
  // The store's name in application storage ("gameData.store").
  const std::string& fileName() const { return fileName_; }

  // The object whose members are the store's keys. It stays the same object
  // for the life of the store; change it in place.
  const rt::ObjectRef& data() const { return data_; }

  // Writes `data` to the store's file. Encoding failures (a member holding a
  // function or display object, a structure that contains itself) are
  // reported as IoError without touching the file; storage failures as the
  // storage reports them.
  StorageResult flush();

  // Removes every key and deletes the store's file (Ok when there was none).
  StorageResult clear();

 private:
  LocalStore(const std::string& directory, std::string name, std::string registryKey);
  void load();
  void moveAside(std::string_view suffix, const std::string& reason);

  Storage storage_;
  std::string name_;
  std::string fileName_;
  std::string registryKey_;
  rt::ObjectRef data_;
};

}  // namespace plat
