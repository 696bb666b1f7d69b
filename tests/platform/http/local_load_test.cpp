// Local loads: names in the data folder and paths in application storage.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "runtime/loop/event_loop.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using httptest::Recorder;
using Shape = std::vector<std::string>;

class LocalLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dh_loader_XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array. Each test gets a
    // folder of its own, and a failure here ends the test before root is used.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "data" / "movies");
    // The two folders are siblings, so one step up from either lands in root, which belongs to
    // neither.
    fs::create_directories(root / "storage");
    loader = std::make_unique<Loader>(loop, http, LoaderPaths{root / "data", root / "storage"});
  }
  void TearDown() override {
    // The loader goes before the folder it reads from. The error_code overload keeps a failed
    // cleanup from throwing out of TearDown.
    loader.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  static void write(const fs::path& path, const std::string& content) {
    // Binary mode keeps the bytes as given. The stream closes on return, so the file is complete
    // before a load can read it.
    std::ofstream out(path, std::ios::binary);
    out << content;
  }

  // An owner of 0 stands for the loop's root owner. The returned reference stays valid while later
  // loads add recorders.
  Recorder& start(const std::string& url, LoadKind kind = LoadKind::Text, rt::OwnerId owner = 0) {
    Recorder& r = recorders.emplace_back();
    lastHandle = loader->load({url, kind}, r.callbacks(), owner == 0 ? loop.rootOwner() : owner);
    return r;
  }

  // Local loads need no network: a few turns of the loop finish them.
  void turns(int n = 5) {
    for (int i = 0; i < n; ++i) loop.runDue();
  }

  fs::path root;
  // The loop is declared before the client and the loader that refer to it, so it is destroyed
  // after them.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  HttpClient http{loop};
  std::unique_ptr<Loader> loader;
  // The callbacks hold the address of their recorder. A deque does not move its elements when it
  // grows at the end; a vector would leave those addresses dangling.
  std::deque<Recorder> recorders;
  LoadHandle lastHandle = 0;
};

TEST_F(LocalLoad, FilesInTheDataAndStorageFoldersLoad) {
  // The sheet begins with a three-byte byte order mark. A text load drops it and a byte load keeps
  // it, while the reported size counts it in both cases.
  const std::string sheet = "\xEF\xBB\xBF,ENGLISH\nL3_task_1,Open the gate\n";
  // The explicit length of 8 keeps the leading zero byte, at which a plain literal would end.
  const std::string movie("\0\1\2movie", 8);
  write(root / "data" / "Duskhollow_Language - Level_3.csv", sheet);
  write(root / "data" / "movies" / "CL_UI.movie", "ui library");
  write(root / "storage" / "DE_12", movie);
  write(root / "storage" / "promo 1.movie", "promo");
  const std::string storage = (root / "storage").string();
  // The names cover plain data names, absolute paths into both folders and file links.
  // "promo%201.movie" has to be decoded to reach "promo 1.movie".
  struct Case {
    std::string url;
    LoadKind kind;
    std::string content;
    std::uint64_t fileSize;
  } cases[] = {
      {"Duskhollow_Language - Level_3.csv", LoadKind::Text, ",ENGLISH\nL3_task_1,Open the gate\n", sheet.size()},
      {"Duskhollow_Language - Level_3.csv", LoadKind::Bytes, sheet, sheet.size()},
      {"movies/CL_UI.movie", LoadKind::Text, "ui library", 10},
      {"./movies//CL_UI.movie", LoadKind::Text, "ui library", 10},
      {storage + "/DE_12", LoadKind::Bytes, movie, movie.size()},
      {"file://" + storage + "/DE_12", LoadKind::Bytes, movie, movie.size()},
      {"file://" + storage + "/promo%201.movie", LoadKind::Text, "promo", 5},
      {(root / "data" / "movies" / "CL_UI.movie").string(), LoadKind::Text, "ui library", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Recorder& r = start(c.url, c.kind);
    turns();
    // A local load has no status event, and the whole file is reported in one progress event.
    EXPECT_EQ(r.events, (Shape{"progress", "complete"})) << r.error;
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.progress.front(), std::make_pair(c.fileSize, c.fileSize));
    EXPECT_EQ(r.data->kind, c.kind);
    if (c.kind == LoadKind::Text) {
      EXPECT_EQ(r.data->text, c.content);
    } else {
      ASSERT_NE(r.data->bytes, nullptr);
      EXPECT_EQ(std::string(r.data->bytes->begin(), r.data->bytes->end()), c.content);
    }
  }
}

// A load's own limit holds for files as for bodies: a file larger than it
// is an error, one of the limit's size loads.
TEST_F(LocalLoad, AFileLargerThanTheLoadsLimitIsAnError) {
  // The file has 1000 bytes, so 999 is one too few and 1000 just enough: the limit itself is still
  // allowed.
  write(root / "data" / "sheet.csv", std::string(1000, 's'));
  for (std::uint64_t limit : {std::uint64_t{999}, std::uint64_t{1000}}) {
    SCOPED_TRACE(limit);
    Recorder& r = recorders.emplace_back();
    LoadRequest request{"sheet.csv", LoadKind::Text};
    request.maxBytes = limit;
    // This calls the loader directly because start() has no parameter for maxBytes.
    loader->load(request, r.callbacks(), loop.rootOwner());
    turns();
    ASSERT_FALSE(r.events.empty());
    if (limit < 1000) {
      EXPECT_EQ(r.events.back(), "error");
      EXPECT_NE(r.error.find("larger than 999"), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.events.back(), "complete");
    }
  }
}

TEST_F(LocalLoad, EmptyFileCompletesEmpty) {
  write(root / "storage" / "empty.conf", "");
  Recorder& r = start((root / "storage" / "empty.conf").string(), LoadKind::Bytes);
  turns();
  // With no bytes to report there is no progress event. The byte buffer still exists, so a handler
  // may dereference it without a special case.
  EXPECT_EQ(r.events, (Shape{"complete"}));
  ASSERT_NE(r.data->bytes, nullptr);
  EXPECT_TRUE(r.data->bytes->empty());
}

TEST_F(LocalLoad, NamesThatGiveNoFileAreErrors) {
  write(root / "data" / "movies" / "CL_UI.movie", "ui library");
  // This file really exists, so the errors for it come from its place outside both folders and not
  // from a missing file.
  write(root / "outside.txt", "secret");
  const std::string storage = (root / "storage").string();
  // The cases are std::string so that the last can carry a zero byte: 18 characters of a valid
  // name, the zero and an x make 20. Cut at the zero, it would name a file that exists.
  const std::string cases[] = {
      "Duskhollow_Language - Level_96.csv",  // missing in the data folder
      storage + "/DE_40",                    // missing in storage
      "movies",                              // a folder
      storage,                               // a folder
      "movies/../movies/CL_UI.movie",        // climbs, even when it would come back
      "../outside.txt",
      storage + "/../outside.txt",
      (root / "outside.txt").string(),  // absolute, outside both folders
      "/etc/hostname",
      "file://" + (root / "outside.txt").string(),
      "file:relative.txt",
      "file://" + storage + "/bad%zzescape",
      "ftp://127.0.0.1/DE_5",
      "",
      std::string("movies/CL_UI.movie\0x", 20),
  };
  for (const auto& name : cases) {
    SCOPED_TRACE(name);
    Recorder& r = start(name);
    // Even a name that could be refused by its form alone gets its error on a later turn.
    EXPECT_TRUE(r.events.empty()) << "nothing inside load()";
    turns();
    EXPECT_EQ(r.events, (Shape{"error"}));
    EXPECT_FALSE(r.data);
  }
}

TEST_F(LocalLoad, CompletesOnALaterTurnNeverInsideLoad) {
  write(root / "data" / "a.txt", "A");
  Recorder& r = start("a.txt");
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(loader->inFlight(), 1u);
  turns();
  EXPECT_EQ(r.events, (Shape{"progress", "complete"}));
  EXPECT_EQ(loader->inFlight(), 0u);
}

TEST_F(LocalLoad, FileWrittenAfterLoadButBeforeItsTurnIsRead) {
  // The file does not exist yet when load() is called, so this passes only if it is opened on the
  // loader's turn.
  Recorder& r = start((root / "storage" / "DE_8").string(), LoadKind::Bytes);
  write(root / "storage" / "DE_8", "fresh");
  turns();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(std::string(r.data->bytes->begin(), r.data->bytes->end()), "fresh");
}

TEST_F(LocalLoad, TwoLoadsInFlightBothComplete) {
  write(root / "data" / "Duskhollow_Language - Level_2.csv", "two");
  write(root / "data" / "Duskhollow_Language - Level_3.csv", "three");
  Recorder& a = start("Duskhollow_Language - Level_2.csv");
  Recorder& b = start("Duskhollow_Language - Level_3.csv");
  EXPECT_EQ(loader->inFlight(), 2u);
  turns();
  ASSERT_TRUE(a.data && b.data);
  EXPECT_EQ(a.data->text, "two");
  EXPECT_EQ(b.data->text, "three");
}

TEST_F(LocalLoad, CancelOrOwnerReleaseStopsEveryLaterHandler) {
  write(root / "data" / "a.txt", "A");
  enum class How { CancelAtOnce, CancelOnProgress, ReleaseAtOnce, ReleaseOnProgress };
  struct Case {
    const char* name;
    How how;
    Shape seen;
  } cases[] = {
      {"cancel after load", How::CancelAtOnce, {}},
      {"cancel in progress handler", How::CancelOnProgress, {"progress"}},
      {"release after load", How::ReleaseAtOnce, {}},
      {"release in progress handler", How::ReleaseOnProgress, {"progress"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a child owner of its own, so releasing it leaves the root owner alone.
    const rt::OwnerId owner = loop.createOwner(loop.rootOwner());
    Recorder& r = recorders.emplace_back();
    LoadHandle handle = 0;
    LoadCallbacks cb = r.callbacks();
    // The recorder's handler runs first and the stop follows, so the progress event is listed and
    // the completion must not be. The handle is captured by reference, and load() has returned it
    // before any handler runs.
    cb.onProgress = [&, inner = cb.onProgress](std::uint64_t a, std::uint64_t b) {
      inner(a, b);
      if (c.how == How::CancelOnProgress) loader->cancel(handle);
      if (c.how == How::ReleaseOnProgress) loop.releaseOwner(owner);
    };
    handle = loader->load({"a.txt", LoadKind::Text}, cb, owner);
    if (c.how == How::CancelAtOnce) loader->cancel(handle);
    if (c.how == How::ReleaseAtOnce) loop.releaseOwner(owner);
    turns();
    EXPECT_EQ(r.events, c.seen);
    EXPECT_EQ(loader->inFlight(), 0u);
  }
}

TEST_F(LocalLoad, LoaderDestroyedBeforeItsTurnRunsNothing) {
  write(root / "data" / "a.txt", "A");
  Recorder& r = start("a.txt");
  // The load is still waiting for its turn here, so the loop runs on with the loader gone.
  loader.reset();
  turns();
  EXPECT_TRUE(r.events.empty());
}

TEST_F(LocalLoad, ResolveLocalNamesTheFileALoadWouldRead) {
  // Nothing is written in this test, so a name is resolved without the file having to exist.
  const auto resolved = loader->resolveLocal("movies/CL_UI.movie");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, root / "data" / "movies" / "CL_UI.movie");
  std::string why;
  EXPECT_FALSE(loader->resolveLocal("../x", &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace plat
