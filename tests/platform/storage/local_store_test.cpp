/*
 * Tests a named store of values that is kept as one AMF3-encoded file in a storage folder. open()
 * reads the file into a data object, callers change that object in place, and flush() writes it
 * back; nothing reaches the disk before that. While a store is held, opening the same name in the
 * same folder returns the same one, so a test that wants to read the file again must first let go
 * of the store. Files that cannot be decoded are moved aside under a new name, and the store
 * starts empty.
 */
#include "platform/storage/local_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/in_child.h"
#include "platform/storage/temp_folder.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"

namespace {

using plat::LocalStore;
using plat::Storage;
using storage_test::TempFolder;

// Mixes what the encoding has to carry: text with line ends and a UTF-8 letter, a long string,
// numbers whole and fractional, a flag, a nested object with a null, and one list under two names.
rt::Value sampleData() {
  rt::Value v = rt::Value::newObject();
  rt::ObjectRef o = v.object();
  o->set("level_1", "KEY,ENGLISH,FRENCH\r\nt1,Find the key,Trouvez la cl\xc3\xa9\r\n");
  o->set("level_12", std::string(200 * 1024, 'c'));
  o->set("count", 7);
  o->set("ratio", 0.25);
  o->set("flag", true);
  // The same list goes in twice on purpose, so that a test can tell one shared list from two equal
  // ones after decoding.
  rt::ListRef shared = rt::makeList({1, 2, 3});
  o->set("list", shared);
  o->set("sameList", shared);
  rt::ObjectRef nested = rt::makeObject();
  nested->set("inner", rt::Null{});
  o->set("nested", nested);
  return v;
}

// Sets the entries one by one on the store's own object, as that is the object flush() writes.
void fill(const rt::ObjectRef& target, const rt::Value& from) {
  for (const auto& [k, v] : *from.object()) target->set(k, v);
}

TEST(LocalStore, RoundTripAcrossStorageInstances) {
  TempFolder tmp;
  const rt::Value expected = sampleData();
  {
    // The store lives only in this block. If it were still held, the second open would return this
    // very object and the file would go unread.
    Storage first(tmp.path());
    auto store = LocalStore::open(first, "gameData");
    EXPECT_TRUE(store->data()->empty());
    fill(store->data(), expected);
    plat::StorageResult r = store->flush();
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(first.list().names, std::vector<std::string>{"gameData.store"});
  }
  Storage second(tmp.path());
  auto store = LocalStore::open(second, "gameData");
  EXPECT_TRUE(rt::Value(store->data()).deepEquals(expected)) << rt::Value(store->data()).debugString();
  // Sharing inside the stored object survives the round trip.
  EXPECT_EQ(store->data()->getList("list"), store->data()->getList("sameList"));
}

TEST(LocalStore, SameNameAndFolderGiveTheSameStore) {
  TempFolder one, two;
  // The trailing slash makes a different string but the same folder. Stores are matched by the
  // folder and not by the Storage object or the spelling of its path.
  Storage a(one.path()), alsoA(one.path() + "/"), b(two.path());
  auto store = LocalStore::open(a, "gameData");
  store->data()->set("level_3", "text");
  EXPECT_EQ(LocalStore::open(a, "gameData"), store);
  EXPECT_EQ(LocalStore::open(alsoA, "gameData"), store);
  EXPECT_EQ(LocalStore::open(alsoA, "gameData")->data(), store->data());
  EXPECT_NE(LocalStore::open(a, "other"), store);
  // The same name in another folder is another store and sees none of the first one's unsaved
  // data.
  auto elsewhere = LocalStore::open(b, "gameData");
  EXPECT_NE(elsewhere, store);
  EXPECT_FALSE(elsewhere->data()->has("level_3"));
}

// A store must not lean on the Storage it was opened with: flush() still finds the folder after
// that object has been destroyed.
TEST(LocalStore, StoreOutlivesTheStorageItWasOpenedWith) {
  TempFolder tmp;
  std::shared_ptr<LocalStore> store;
  {
    Storage s(tmp.path());
    store = LocalStore::open(s, "gameData");
  }
  store->data()->set("level_1", "x");
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(Storage(tmp.path()).exists("gameData.store"));
}

TEST(LocalStore, BadFileOpensEmptyAndIsKeptAside) {
  rt::Bytes good = rt::amf3::encode(sampleData());
  rt::Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // A complete value followed by one more byte. Decoding must account for the whole file, or
  // damage at the end would go unnoticed.
  rt::Bytes trailing = good;
  trailing.push_back(0x01);
  struct Case {
    const char* what;
    rt::Bytes bytes;
  };
  // The last two rows decode without error but are no use, because the top value of a store has to
  // be an object.
  const std::vector<Case> cases = {
      {"truncated", truncated},
      {"cut after the marker", rt::Bytes(good.begin(), good.begin() + 1)},
      {"garbage", rt::Bytes{0xff, 0x00, 0x13, 0x37}},
      {"bytes after the value", trailing},
      {"a list, not an object", rt::amf3::encode(rt::Value(rt::makeList({1})))},
      {"a number, not an object", rt::amf3::encode(rt::Value(42))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    Storage s(tmp.path());
    ASSERT_TRUE(s.write("gameData.store", c.bytes));

    // The log goes to stderr, so it is captured around open() to check that the user is told where
    // the old file went.
    testing::internal::CaptureStderr();
    auto store = LocalStore::open(s, "gameData");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->data()->empty());
    EXPECT_NE(log.find("gameData.store.corrupt"), std::string::npos) << log;
    EXPECT_FALSE(s.exists("gameData.store"));
    // The bad file is moved and not rewritten; every byte of it can still be recovered.
    EXPECT_EQ(s.read("gameData.store.corrupt").bytes, c.bytes);

    // The store is fully usable after the bad file: a flush writes a new one under the original
    // name.
    store->data()->set("level_2", "fresh");
    ASSERT_TRUE(store->flush());
    rt::amf3::DecodeResult reread = rt::amf3::decode(s.read("gameData.store").bytes);
    ASSERT_TRUE(reread.ok) << reread.error;
    EXPECT_EQ(reread.value.object()->getText("level_2"), "fresh");
  }
}

TEST(LocalStore, FifoInPlaceOfTheFileOpensEmptyWithoutBlocking) {
  TempFolder tmp;
  Storage s(tmp.path());
  ASSERT_EQ(::mkfifo((tmp / "gameData.store").c_str(), 0600), 0);
  // In a child process: an open that blocks on the FIFO fails the test
  // instead of hanging it.
  const test_support::ChildOutcome outcome = test_support::runInChild([&] {
    rt::log::Capture log;
    auto store = LocalStore::open(s, "gameData");
    // A FIFO has no content worth keeping, so a different message is expected than for a corrupt
    // file.
    if (!store->data()->empty() || !log.contains("gameData.store cannot be used")) return false;
    store->data()->set("level_2", "fresh");
    // The flush has to put a regular file in the FIFO's place; the read below would not succeed
    // otherwise.
    if (!store->flush()) return false;
    rt::amf3::DecodeResult reread = rt::amf3::decode(s.read("gameData.store").bytes);
    return reread.ok && reread.value.object()->getText("level_2") == "fresh";
  });
  EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
}

TEST(LocalStore, EarlierAsideFilesAreNotOverwritten) {
  TempFolder tmp;
  Storage s(tmp.path());
  const std::vector<std::string> bad = {"first", "second", "third"};
  // The store is dropped at the end of each turn, so the next open() reads the newly written bad
  // file and not the store of the turn before.
  for (const std::string& b : bad) {
    ASSERT_TRUE(s.write("gameData.store", b));
    testing::internal::CaptureStderr();
    auto store = LocalStore::open(s, "gameData");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->data()->empty());
  }
  // The first file takes the plain .corrupt name and later ones get a number from 2 upwards, so
  // none replaces another.
  EXPECT_EQ(s.list().names,
            (std::vector<std::string>{"gameData.store.corrupt", "gameData.store.corrupt-2", "gameData.store.corrupt-3"}));
  EXPECT_EQ(s.read("gameData.store.corrupt-2").bytes, rt::Bytes(bad[1].begin(), bad[1].end()));
}

// A file of zero bytes, such as createIfMissing() leaves, counts as a store with nothing in it. It
// is not treated as corrupt, so no copy is put aside.
TEST(LocalStore, EmptyFileIsAnEmptyStore) {
  TempFolder tmp;
  Storage s(tmp.path());
  ASSERT_TRUE(s.createIfMissing("gameData.store").created);
  auto store = LocalStore::open(s, "gameData");
  EXPECT_TRUE(store->data()->empty());
  EXPECT_EQ(s.list().names, std::vector<std::string>{"gameData.store"});
}

TEST(LocalStore, UnencodableDataIsReportedAndTheFileKept) {
  TempFolder tmp;
  Storage s(tmp.path());
  auto store = LocalStore::open(s, "gameData");
  store->data()->set("level_1", "kept");
  ASSERT_TRUE(store->flush());
  const rt::Bytes before = s.read("gameData.store").bytes;

  // A function has no encoded form. Encoding must fail before the file is touched, or the last
  // good data would be lost.
  store->data()->set("handler", rt::Value::makeFunction([](const std::vector<rt::Value>&) { return rt::Value(); }));
  plat::StorageResult r = store->flush();
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(s.read("gameData.store").bytes, before);
}

// Callers may hold on to the data object across clear(), so it is emptied in place and not
// replaced by a new one.
TEST(LocalStore, ClearEmptiesTheSameObjectAndDeletesTheFile) {
  TempFolder tmp;
  Storage s(tmp.path());
  auto store = LocalStore::open(s, "gameData");
  rt::ObjectRef data = store->data();
  data->set("level_4", "x");
  ASSERT_TRUE(store->flush());
  EXPECT_TRUE(store->clear());
  EXPECT_EQ(store->data(), data);
  EXPECT_TRUE(data->empty());
  EXPECT_FALSE(s.exists("gameData.store"));
  EXPECT_TRUE(store->clear());  // nothing left to delete is fine
}

TEST(LocalStore, NamesThatAreNotPlainFileNamesThrow) {
  TempFolder tmp;
  Storage s(tmp.path());
  // "a/b" is a valid name for Storage but not for a store, which is a single file in the folder.
  // The explicit length of 3 keeps the zero byte and what follows it in the string; the prefix in
  // the last name is reserved for temporary files.
  for (const std::string& name : {std::string(), std::string("a/b"), std::string("../up"), std::string("a\0b", 3),
                                  std::string(Storage::kTempPrefix) + "x"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LocalStore::open(s, name), std::invalid_argument);
  }
  // The names are refused before anything is created.
  EXPECT_TRUE(s.list().names.empty());
}

}  // namespace
