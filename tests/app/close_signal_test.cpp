// SIGINT (Ctrl-C in a terminal) and SIGTERM end a headless run of the
// executable as the window's close request ends the window's: the game goes
// to the background first, so the level in play is written, and the run ends
// with status 0. The run waits for its next command on a pipe when the signal
// comes, as a driver fed from a terminal does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

class CloseSignalTest : public HeadlessRunTest {
 protected:
  // The game, fed commands through a pipe; its answers are read one by one.
  struct Game {
    pid_t pid = -1;
    FILE* commands = nullptr;
    FILE* answers = nullptr;
    pid_t watchdog = -1;
  };

  Game start() {
    int in[2], out[2];
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    Game game;
    game.pid = ::fork();
    if (game.pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);
      for (int fd : {in[0], in[1], out[0], out[1], quiet}) ::close(fd);
      const std::string storage = storage_.string();
      ::execl(DH_DUSKHOLLOW_EXE, DH_DUSKHOLLOW_EXE, "--headless", "--storage", storage.c_str(), "--now",
              "1767225600000", "--tz", "UTC", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    game.commands = ::fdopen(in[1], "w");
    game.answers = ::fdopen(out[0], "r");
    return game;
  }

  // One command and its answer.
  static json send(Game& game, const std::string& line) {
    std::fputs((line + "\n").c_str(), game.commands);
    std::fflush(game.commands);
    std::string answer;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, game.answers)) {
      answer += buffer;
      if (!answer.empty() && answer.back() == '\n') break;
    }
    json parsed = json::parse(answer, nullptr, false);
    EXPECT_TRUE(!parsed.is_discarded() && parsed["ok"] == true) << line << ": " << answer;
    return parsed;
  }

  // The game's exit status after the signal; a game that does not end is
  // killed by a watchdog process a minute later (and the test fails).
  static int signalAndWait(Game& game, int signal) {
    const pid_t target = game.pid;
    game.watchdog = ::fork();
    if (game.watchdog == 0) {
      ::sleep(60);
      ::kill(target, SIGKILL);
      ::_exit(0);
    }
    ::kill(game.pid, signal);
    int status = 0;
    while (::waitpid(game.pid, &status, 0) < 0) {
    }
    ::kill(game.watchdog, SIGKILL);
    ::waitpid(game.watchdog, nullptr, 0);
    std::fclose(game.commands);
    std::fclose(game.answers);
    return status;
  }
};

TEST_F(CloseSignalTest, SigintAndSigtermEndTheRunSavedWithStatusZero) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    ASSERT_TRUE(test_support::writeSettledRecord(storage_.string()));

    Game game = start();
    send(game, "advance 9000");
    ASSERT_EQ(send(game, "get .")["currentLabel"], "Title");
    send(game, "click game_select1.game_select.game1.levelse1");
    send(game, "click mMc2.levePanel.TotalLevel.L1");
    send(game, "advance 3000");
    // Play goes on for a while: the play time is only in memory yet.
    send(game, "advance 7000");
    const int played = send(game, "field level.timeCount")["value"];
    ASSERT_GT(played, 0);

    const int status = signalAndWait(game, signal);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    ASSERT_TRUE(band.ok) << band.error;
    rt::ObjectRef level1 = band.value.object()->get("Game1").object();
    ASSERT_TRUE(level1) << "the level's state is in its band file";
    EXPECT_EQ(level1->get("timeCount").toInt(), played);
  }
}

}  // namespace
