/*
 * Tests the file storage against a real folder: which names it accepts, where the folder lies,
 * what each operation reports, and what survives a failed or interrupted write. Operations return
 * a result with a code instead of throwing, so most tests compare codes and then look at the
 * folder itself. A write goes to a temporary file that carries a reserved prefix and the writer's
 * process id, then takes the place of the target. Several tests therefore check that such files
 * are hidden from list(), gone after a failure, and swept once their writer no longer runs. Each
 * test has its own temporary folder.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/in_child.h"
#include "platform/storage/temp_folder.h"

namespace {

using plat::Storage;
using plat::StorageCode;
using storage_test::TempFolder;

// Turns bytes into a string so that they can be compared with literals and a mismatch prints
// readably.
std::string text(const rt::Bytes& b) { return std::string(b.begin(), b.end()); }

// ---- names ----------------------------------------------------------------

struct NameCase {
  std::string name;
  bool valid;
};

// The table is built once and shared by both name tests, so a name added here is checked by the
// validation and by every operation.
const std::vector<NameCase>& nameCases() {
  // A name is one or more parts joined by single slashes. No part may be empty, "." or "..",
  // exceed kMaxComponentLength, hold a zero byte or begin with the prefix of temporary files. Dots
  // inside a part are fine, as in "a..b" or "...", and a backslash is an ordinary character. Even
  // "a/..", which would stay inside the folder, is refused.
  static const std::vector<NameCase> cases = {
      {"DE_12", true},
      {"duskhollow.conf", true},
      {"File1to10.conf", true},
      {"promo/latest.xml", true},
      {"a/b/c", true},
      {".hidden", true},
      {"...", true},
      {"a..b", true},
      {"back\\slash", true},
      {std::string(Storage::kMaxComponentLength, 'x'), true},
      {"", false},
      {"/etc/passwd", false},
      {"/", false},
      {"..", false},
      {"../escape", false},
      {"a/../../escape", false},
      {"a/..", false},
      {".", false},
      {"./a", false},
      {"a//b", false},
      {"a/", false},
      {std::string("a\0b", 3), false},
      {std::string("\0", 1), false},
      {std::string(Storage::kMaxComponentLength + 1, 'x'), false},
      {std::string(Storage::kTempPrefix) + "1-2-DE_3", false},
      {"promo/" + std::string(Storage::kTempPrefix) + "x", false},
  };
  return cases;
}

TEST(StorageNames, ValidationTable) {
  TempFolder tmp;
  Storage s(tmp.path());
  for (const NameCase& c : nameCases()) {
    SCOPED_TRACE("name \"" + c.name + "\" (" + std::to_string(c.name.size()) + " bytes)");
    EXPECT_EQ(Storage::isValidName(c.name), c.valid);
    // pathOf() must follow the same rule as isValidName(), or a caller could get a path for a name
    // that the other operations refuse.
    EXPECT_EQ(s.pathOf(c.name).has_value(), c.valid);
  }
}

// Every operation refuses a bad name before it touches anything, and nothing
// appears outside the storage folder.
TEST(StorageNames, EveryOperationRefusesBadNames) {
  // The storage lies one level below the temporary folder, so a name such as "../escape" that got
  // through would show up in outer.
  TempFolder outer;
  const std::string inner = outer / "store";
  Storage s(inner);
  // Needed before the snapshot: it creates the folder and gives the renames below a real source,
  // so that the bad name is the sole reason for them to fail.
  ASSERT_TRUE(s.write("a/keep", "kept"));
  const auto before = TempFolder::entries(outer.path());

  for (const NameCase& c : nameCases()) {
    if (c.valid) continue;
    SCOPED_TRACE("name \"" + c.name + "\"");
    EXPECT_EQ(s.write(c.name, "x").code, StorageCode::InvalidName);
    EXPECT_EQ(s.read(c.name).code, StorageCode::InvalidName);
    EXPECT_EQ(s.remove(c.name).code, StorageCode::InvalidName);
    EXPECT_EQ(s.size(c.name).code, StorageCode::InvalidName);
    EXPECT_EQ(s.createIfMissing(c.name).code, StorageCode::InvalidName);
    EXPECT_EQ(s.rename("a/keep", c.name).code, StorageCode::InvalidName);
    // A rename has two names, and each must be checked. The bad one stands as the target above and
    // as the source here.
    EXPECT_EQ(s.rename(c.name, "a/other").code, StorageCode::InvalidName);
    EXPECT_FALSE(s.exists(c.name));
    // An empty name is left out because list() without a folder means the storage folder itself.
    if (!c.name.empty()) { EXPECT_EQ(s.list(c.name).code, StorageCode::InvalidName); }
  }
  EXPECT_EQ(TempFolder::entries(outer.path()), before);
  // entries() gives the names of one level only, so this would show anything new beside the folder
  // "a".
  EXPECT_EQ(TempFolder::entries(inner), (std::set<std::string>{"a"}));
  EXPECT_EQ(text(s.read("a/keep").bytes), "kept");
}

// ---- resolving the folder -------------------------------------------------

// Sets or clears environment variables for one scope.
class EnvGuard {
 public:
  // Saves the present values but changes nothing. Only the names given here are put back at the
  // end of the scope, so a test must list each variable it is going to set.
  explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (const auto& n : names_) {
      const char* v = std::getenv(n.c_str());
      // An unset variable is saved as nullopt, which keeps it apart from one set to an empty
      // string; the two are restored differently.
      saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  ~EnvGuard() {
    for (const auto& [n, v] : saved_) set(n, v);
  }
  // Static, so that a test can change variables at will while a guard stands by to restore them.
  // nullopt removes the variable.
  static void set(const std::string& name, const std::optional<std::string>& value) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::string> names_;
  // The values found at construction, by name.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(StorageDirectory, ResolutionOrder) {
  EnvGuard guard({"DUSKHOLLOW_STORAGE", "XDG_DATA_HOME", "HOME"});
  // A relative option is taken from the current folder, so the expected path in the last row
  // depends on where the test runs.
  const std::string cwd = std::filesystem::current_path().string();
  using Opt = std::optional<std::string>;
  struct Case {
    const char* what;
    Opt option, env, xdg, home;
    std::string expected;
  };
  // The order is option, then DUSKHOLLOW_STORAGE, then XDG_DATA_HOME, then HOME. The first two
  // name the folder itself, while the XDG path gets "/duskhollow" added and the home folder
  // "/.local/share/duskhollow". An empty value passes the choice on to the next, and so does a
  // relative XDG path.
  const std::vector<Case> cases = {
      {"option wins over everything", "/opt/a", "/env/b", "/xdg", "/home/u", "/opt/a"},
      {"variable when no option", std::nullopt, "/env/b", "/xdg", "/home/u", "/env/b"},
      {"empty option counts as none", "", "/env/b", "/xdg", "/home/u", "/env/b"},
      {"XDG data home next", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/duskhollow"},
      {"empty variable counts as none", std::nullopt, "", "/xdg/", "/home/u", "/xdg/duskhollow"},
      {"relative XDG data home is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
       "/home/u/.local/share/duskhollow"},
      {"home fallback", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/duskhollow"},
      {"trailing slashes and dots go", "/opt/./a//", std::nullopt, std::nullopt, "/home/u", "/opt/a"},
      {"relative option becomes absolute", "saves/dir", std::nullopt, std::nullopt, "/home/u", cwd + "/saves/dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three are set or cleared for every row, so nothing carries over from the row before.
    EnvGuard::set("DUSKHOLLOW_STORAGE", c.env);
    EnvGuard::set("XDG_DATA_HOME", c.xdg);
    EnvGuard::set("HOME", c.home);
    EXPECT_EQ(Storage::resolveDirectory(c.option), c.expected);
  }
}

TEST(StorageDirectory, CreatedOnFirstWriteOnly) {
  TempFolder tmp;
  // Two levels that do not exist yet, so the first write has to create parents as well.
  const std::string dir = tmp / "not/yet";
  Storage s(dir);
  EXPECT_EQ(s.directory(), dir);
  EXPECT_FALSE(s.exists("DE_2"));
  EXPECT_EQ(s.read("DE_2").code, StorageCode::Missing);
  plat::ListResult listed = s.list();
  // A storage folder that is not there yet lists as empty without an error. That holds for the
  // storage folder alone; a missing sub-folder is reported as Missing.
  EXPECT_TRUE(listed.ok());
  EXPECT_TRUE(listed.names.empty());
  // Looking must not create anything, or merely starting the program would leave an empty folder
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir));

  ASSERT_TRUE(s.write("DE_2", "movie"));
  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The folder is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// ---- files ----------------------------------------------------------------

TEST(StorageFiles, WriteReadListRemove) {
  TempFolder tmp;
  Storage s(tmp.path());
  const std::string big(300 * 1024, '\x5a');
  struct Step {
    std::string name, content;
  };
  // Written in this order, so the last step replaces the first file with a shorter one. The 300
  // KiB file and the empty one try both ends of the size range.
  const std::vector<Step> writes = {
      {"duskhollow.conf", "record"},
      {"DE_12", big},
      {"File1to10.conf", ""},
      {"promo/latest.xml", "<x/>"},
      {"promo/deep/movie", "m"},
      {"duskhollow.conf", "new"},  // replaces a longer file: nothing of the old one stays
  };
  for (const Step& w : writes) ASSERT_TRUE(s.write(w.name, w.content)) << w.name;

  const std::map<std::string, std::string> expected = {{"duskhollow.conf", "new"},
                                                       {"DE_12", big},
                                                       {"File1to10.conf", ""},
                                                       {"promo/latest.xml", "<x/>"},
                                                       {"promo/deep/movie", "m"}};
  for (const auto& [name, content] : expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(s.exists(name));
    plat::ReadResult r = s.read(name);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(text(r.bytes), content);
    plat::SizeResult sz = s.size(name);
    ASSERT_TRUE(sz.ok());
    EXPECT_EQ(sz.size, content.size());
  }

  // Names are sorted by byte value, which puts capitals before small letters. The folder "promo"
  // is not listed, as list() gives files of one level only.
  EXPECT_EQ(s.list().names, (std::vector<std::string>{"DE_12", "File1to10.conf", "duskhollow.conf"}));
  // Names come back with their folder in front, so they can be passed straight to read() or
  // remove().
  EXPECT_EQ(s.list("promo").names, (std::vector<std::string>{"promo/latest.xml"}));
  EXPECT_EQ(s.list("promo/deep").names, (std::vector<std::string>{"promo/deep/movie"}));
  EXPECT_EQ(s.list("absent").code, StorageCode::Missing);

  EXPECT_TRUE(s.remove("DE_12"));
  EXPECT_FALSE(s.exists("DE_12"));
  EXPECT_EQ(s.read("DE_12").code, StorageCode::Missing);
  // Removing a file that is gone reports Missing, so a caller can tell it from a real failure.
  EXPECT_EQ(s.remove("DE_12").code, StorageCode::Missing);
  EXPECT_EQ(s.remove("promo").code, StorageCode::IoError);  // a folder is not deleted as a file
  EXPECT_EQ(s.list().names, (std::vector<std::string>{"File1to10.conf", "duskhollow.conf"}));
  // No temporary file is left after successful writes.
  EXPECT_EQ(TempFolder::entries(tmp.path()),
            (std::set<std::string>{"File1to10.conf", "duskhollow.conf", "promo"}));
}

TEST(StorageFiles, MissingEmptyAndUnreadableAreTold) {
  TempFolder tmp;
  Storage s(tmp.path());
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string name;
    StorageCode read;
    // Kept apart from the read code because the two can differ: a file without read permission
    // exists but cannot be read, and a folder is there but does not count as a file.
    bool exists;
    bool needsNonRoot;
  };
  // The rows share one folder, so each uses a name of its own. "plain/child" reports Missing,
  // since nothing can lie beneath a file. An empty file reads as Ok with no bytes, so callers must
  // go by the code and not by the size.
  const std::vector<Case> cases = {
      {"missing", [] {}, "nothing", StorageCode::Missing, false, false},
      {"missing in a missing folder", [] {}, "no/such", StorageCode::Missing, false, false},
      {"under a file", [&] { ASSERT_TRUE(s.write("plain", "x")); }, "plain/child", StorageCode::Missing, false,
       false},
      {"empty", [&] { ASSERT_TRUE(s.createIfMissing("empty").created); }, "empty", StorageCode::Ok, true, false},
      {"a folder", [&] { std::filesystem::create_directory(tmp / "dir"); }, "dir", StorageCode::Unreadable, false,
       false},
      {"no permission", [&] {
         ASSERT_TRUE(s.write("locked", "secret"));
         ::chmod((tmp / "locked").c_str(), 0);
       },
       "locked", StorageCode::Unreadable, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && root) continue;  // permissions do not stop root
    c.setUp();
    plat::ReadResult r = s.read(c.name);
    EXPECT_EQ(r.code, c.read) << plat::storageCodeName(r.code) << ": " << r.message;
    // Holds for every row: a failed read hands out no partial data, and the one that succeeds
    // reads an empty file.
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_EQ(s.exists(c.name), c.exists);
    if (c.read != StorageCode::Ok) { EXPECT_FALSE(r.message.empty()); }
    if (c.read == StorageCode::Missing) { EXPECT_EQ(s.size(c.name).code, StorageCode::Missing); }
  }
}

// A FIFO where a file belongs (the save record, a local store) would hold an
// open for ever; it must read as unreadable at once. Each read runs in a child
// process so that a read that blocks fails the test instead of hanging it.
TEST(StorageFiles, NonRegularFilesAreUnreadableWithoutBlocking) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> setUp;
    std::string name;
  };
  // Links are followed to what they point at, so a link to a FIFO is refused like the FIFO itself.
  // /dev/zero opens and reads without trouble but has no end, so a check that only avoided
  // blocking on open would not be enough.
  const std::vector<Case> cases = {
      {"a FIFO", [](const TempFolder& t) { ASSERT_EQ(::mkfifo((t / "duskhollow.conf").c_str(), 0600), 0); },
       "duskhollow.conf"},
      {"a FIFO in a sub-folder",
       [](const TempFolder& t) {
         std::filesystem::create_directory(t / "promo");
         ASSERT_EQ(::mkfifo((t / "promo/latest.xml").c_str(), 0600), 0);
       },
       "promo/latest.xml"},
      {"a link to a FIFO",
       [](const TempFolder& t) {
         ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);
         std::filesystem::create_symlink(t / "pipe", t / "gameData.store");
       },
       "gameData.store"},
      {"a link to a device that never ends",
       [](const TempFolder& t) { std::filesystem::create_symlink("/dev/zero", t / "DE_12"); }, "DE_12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    c.setUp(tmp);
    Storage s(tmp.path());
    // The lambda's answer is the child's verdict, so all conditions on the read are folded into a
    // single bool.
    const test_support::ChildOutcome outcome = test_support::runInChild([&] {
      plat::ReadResult r = s.read(c.name);
      return r.code == StorageCode::Unreadable && r.bytes.empty() && !r.message.empty();
    });
    EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
    // exists() means a regular file that storage can use. A FIFO under the name is not one,
    // although the folder has an entry for it.
    EXPECT_FALSE(s.exists(c.name));
    EXPECT_EQ(s.size(c.name).code, StorageCode::Unreadable);
  }
}

TEST(StorageFiles, CreateIfMissingNeverTruncates) {
  TempFolder tmp;
  Storage s(tmp.path());
  plat::CreateResult first = s.createIfMissing("File91to95.conf");
  ASSERT_TRUE(first.ok()) << first.message;
  EXPECT_TRUE(first.created);
  EXPECT_EQ(s.size("File91to95.conf").size, 0u);

  ASSERT_TRUE(s.write("File91to95.conf", "band"));
  // Finding the file already there is a success with created set to false; the content must be
  // left as it was.
  plat::CreateResult again = s.createIfMissing("File91to95.conf");
  EXPECT_TRUE(again.ok());
  EXPECT_FALSE(again.created);
  EXPECT_EQ(text(s.read("File91to95.conf").bytes), "band");

  std::filesystem::create_directory(tmp / "taken");
  // A folder under the name is an error and not an existing file, because the caller could not
  // read or write it.
  EXPECT_EQ(s.createIfMissing("taken").code, StorageCode::IoError);
  // The missing folder "bands" is made on the way.
  EXPECT_TRUE(s.createIfMissing("bands/File1to10.conf").created);
}

TEST(StorageFiles, RenameKeepsOrReplacesTarget) {
  TempFolder tmp;
  Storage s(tmp.path());
  ASSERT_TRUE(s.write("a", "A"));
  ASSERT_TRUE(s.write("b", "B"));
  // By default a rename never replaces a file. After the refusal both files must still hold what
  // they held before.
  EXPECT_EQ(s.rename("a", "b").code, StorageCode::Exists);
  EXPECT_EQ(text(s.read("a").bytes), "A");
  EXPECT_EQ(text(s.read("b").bytes), "B");
  // The third argument allows replacing: "b" takes the content of "a", and the old name is gone.
  EXPECT_TRUE(s.rename("a", "b", true));
  EXPECT_FALSE(s.exists("a"));
  EXPECT_EQ(text(s.read("b").bytes), "A");
  // The target's folder does not exist yet and is created, as with a write.
  EXPECT_TRUE(s.rename("b", "moved/c"));
  EXPECT_EQ(text(s.read("moved/c").bytes), "A");
  EXPECT_EQ(s.rename("gone", "d").code, StorageCode::Missing);
}

// ---- write failures -------------------------------------------------------

using test_support::FileSizeLimit;

TEST(StorageFiles, FailedWriteKeepsOldFileAndLeavesNoTemporary) {
  TempFolder tmp;
  Storage s(tmp.path());
  ASSERT_TRUE(s.write("duskhollow.conf", "old record"));
  // The folder has something in it, so it cannot be swept away to make room for a file of the same
  // name.
  std::filesystem::create_directories(tmp / "DE_5/inside");
  ASSERT_TRUE(s.write("file", "f"));
  const bool root = ::geteuid() == 0;

  struct Case {
    const char* what;
    std::string name;
    size_t size;
    // Left open for the folder case, where the test asks only that the write fail with some system
    // error.
    std::optional<StorageCode> code;  // nullopt: any failure
    bool needsNonRoot = false;
  };
  // The first row asks for 64 KiB under a limit of 16 KiB, so the write fails part of the way
  // through, after a temporary file has been started. Going over the limit is reported like a full
  // disk. The other rows fail because of what lies at or above the target.
  const std::vector<Case> cases = {
      {"file too large for the limit", "duskhollow.conf", 64 * 1024, StorageCode::NoSpace},
      {"target is a folder", "DE_5", 10, std::nullopt},
      {"parent is a file", "file/child", 10, StorageCode::IoError},
      {"read-only folder", "ro/x", 10, StorageCode::Denied, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot) {
      if (root) continue;
      // Made just for this row and given read and enter rights only, so no file can be created in
      // it.
      std::filesystem::create_directory(tmp / "ro");
      ::chmod((tmp / "ro").c_str(), 0500);
    }
    plat::StorageResult r;
    {
      // The limit holds for the whole process, so it is confined to this block and lifted before
      // the checks run.
      FileSizeLimit limit(16 * 1024);
      r = s.write(c.name, std::string(c.size, 'n'));
    }
    EXPECT_FALSE(r.ok());
    if (c.code) { EXPECT_EQ(r.code, *c.code) << plat::storageCodeName(r.code) << ": " << r.message; }
    EXPECT_NE(r.sysError, 0);
    EXPECT_FALSE(r.message.empty());
  }
  // The failed write had this file as its target. The old content must be whole, which would not
  // be so if the write had opened the file itself.
  EXPECT_EQ(text(s.read("duskhollow.conf").bytes), "old record");
  for (const std::string& folder : {tmp.path(), tmp / "DE_5"}) {
    for (const std::string& e : TempFolder::entries(folder)) {
      // rfind() with position 0 can match only at the start, so a result of 0 means that the name
      // begins with the prefix.
      EXPECT_NE(e.rfind(std::string(Storage::kTempPrefix), 0), 0u) << "left behind: " << folder << "/" << e;
    }
  }
}

// ---- temporaries left by a crash -------------------------------------------

// A process id that is certainly not running: a child that has exited and
// been reaped.
pid_t deadPid() {
  pid_t pid = ::fork();
  // _exit() ends the child at once, without running the exit handlers or flushing the output
  // buffers it inherited from the test.
  if (pid == 0) ::_exit(0);
  // Waiting for the child matters: until it is reaped, its process id still belongs to an entry in
  // the process table and would look alive.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// Builds a name as a writer would: the prefix, the process id, a running number, here 7, and the
// name of the target. The sweep judges by the process id in it.
std::string temporaryName(long pid, const std::string& base) {
  return std::string(Storage::kTempPrefix) + std::to_string(pid) + "-7-" + base;
}

// Whether a leftover is removed depends on its writer. A file of another process that still runs
// may be a write in progress and stays. One from a dead process goes, and so do one with this
// process's own id and one whose name holds no id at all.
TEST(StorageTemporaries, IgnoredByListAndSweptWhenTheirWriterIsGone) {
  TempFolder tmp;
  const std::string deadTemp = temporaryName(deadPid(), "duskhollow.conf");
  const std::string liveTemp = temporaryName(static_cast<long>(::getppid()), "DE_4");  // our parent runs
  // Put in place before the Storage is created, so it cannot belong to a write that this Storage
  // has under way.
  const std::string ownTemp = temporaryName(static_cast<long>(::getpid()), "DE_9");
  const std::string junkTemp = std::string(Storage::kTempPrefix) + "junk";
  std::filesystem::create_directories(tmp / "promo");
  for (const std::string& t : {deadTemp, liveTemp, ownTemp, junkTemp}) TempFolder::put(tmp / t, "partial");
  // The same kind of leftover one level down, to show that opening the storage does not search the
  // sub-folders.
  TempFolder::put(tmp / ("promo/" + deadTemp), "partial");
  TempFolder::put(tmp / "duskhollow.conf", "whole");

  {
    Storage s(tmp.path());
    EXPECT_EQ(s.list().names, (std::vector<std::string>{"duskhollow.conf"}));
    // Start-up cleans the storage folder; a sub-folder is cleaned at its first write.
    EXPECT_EQ(TempFolder::entries(tmp.path()), (std::set<std::string>{liveTemp, "duskhollow.conf", "promo"}));
    // Still on the disk, yet the list below does not show it: list() hides temporaries whether or
    // not they have been swept.
    EXPECT_EQ(TempFolder::entries(tmp / "promo"), (std::set<std::string>{deadTemp}));
    EXPECT_TRUE(s.list("promo").names.empty());
    ASSERT_TRUE(s.write("promo/latest.xml", "<x/>"));
    EXPECT_EQ(TempFolder::entries(tmp / "promo"), (std::set<std::string>{"latest.xml"}));
  }
  // The sweep must leave the finished file alone, although the dead writer's temporary was meant
  // for the same name.
  EXPECT_EQ(TempFolder::slurp(tmp / "duskhollow.conf"), "whole");
}

}  // namespace
