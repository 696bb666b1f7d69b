/*
 * Checks that a reachability monitor reports its first state once and after that only changes, on
 * the doubles and on the polling version with scripted probes. A log of entries like "down@100"
 * ties each report to the loop's clock, which the tests move by hand. The two real probe functions
 * are checked on their own at the end.
 */
#include "platform/services/reachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"

namespace {

// Keeps references to the loop and the log, so both must outlive the monitor's reports. The cast
// to int gives "up@0" without decimals.
void watch(plat::ReachabilityMonitor& m, rt::EventLoop& loop, std::vector<std::string>& log) {
  m.onStatus.add(rt::Callback<bool>::anonymous([&log, &loop](bool up) {
    log.push_back(std::string(up ? "up" : "down") + "@" + std::to_string(int(loop.nowMs())));
  }));
}

TEST(ReachabilityDoubles, StartReportsOnceThenOnlyChanges) {
  rt::EventLoop loop;
  auto services = plat::Services::createDoubles(loop);
  auto monitor = services->reachability().createMonitor("https://www.example.com/");
  std::vector<std::string> log;
  watch(*monitor, loop, log);
  monitor->start();
  EXPECT_TRUE(log.empty()) << "the first report comes on a later turn";
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"up@0"}));
  EXPECT_TRUE(monitor->available());

  loop.advance(100);
  ASSERT_TRUE(services->stub("net", "status", "down"));
  loop.runDue();
  // The same state again, so it must add no entry.
  ASSERT_TRUE(services->stub("net", "status", "down"));
  loop.advance(100);
  ASSERT_TRUE(services->stub("net", "status", "up"));
  loop.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"up@0", "down@100", "up@200"}));
}

TEST(ReachabilityDoubles, StoppedAndUnstartedMonitorsStaySilent) {
  rt::EventLoop loop;
  auto services = plat::Services::createDoubles(loop);
  auto running = services->reachability().createMonitor("https://www.example.com/");
  auto idle = services->reachability().createMonitor("https://www.example.com/");
  std::vector<std::string> runningLog, idleLog;
  watch(*running, loop, runningLog);
  watch(*idle, loop, idleLog);
  running->start();
  running->stop();  // the probe under way is dropped
  loop.runDue();
  // Changed while neither monitor runs; the state is kept and comes out only on the restart below.
  ASSERT_TRUE(services->stub("net", "status", "down"));
  loop.runDue();
  EXPECT_TRUE(runningLog.empty());
  EXPECT_TRUE(idleLog.empty());

  running->start();  // a restart reports the current state again
  loop.runDue();
  EXPECT_EQ(runningLog, (std::vector<std::string>{"down@0"}));
}

TEST(ReachabilityDoubles, MonitorDestroyedWithAProbePendingIsSafe) {
  rt::EventLoop loop;
  auto services = plat::Services::createDoubles(loop);
  auto monitor = services->reachability().createMonitor("https://www.example.com/");
  monitor->start();
  // Leaves the probe's answer without a receiver. Running the loop afterwards must not touch the
  // destroyed monitor, and getting to the end is the whole check.
  monitor.reset();
  loop.runDue();
  ASSERT_TRUE(services->stub("net", "status", "down"));
  loop.runDue();
  SUCCEED();
}

TEST(PollingReachability, ProbesEveryIntervalAndReportsChanges) {
  rt::EventLoop loop;
  // Asked at 0, 1000, 2000, 3000 and 4000 ms; the answer changes at 2000 and 4000, so five probes
  // give three reports.
  std::vector<bool> answers = {true, true, false, false, true};
  std::size_t probes = 0;
  plat::ProbeReachability net(
      loop,
      [&](const std::string&, std::function<void(bool)> done) {
        // Repeats the last answer if there are more probes than answers, because at() would throw
        // past the end.
        done(answers.at(std::min(probes, answers.size() - 1)));
        ++probes;
      },
      1000, nullptr);
  auto monitor = net.createMonitor("https://www.example.com/");
  std::vector<std::string> log;
  watch(*monitor, loop, log);
  monitor->start();
  // Ends between the fifth probe at 4000 and a sixth at 5000.
  loop.advance(4500);
  EXPECT_EQ(probes, 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"up@0", "down@2000", "up@4000"}));
  monitor->stop();
  loop.advance(5000);
  EXPECT_EQ(probes, 5u) << "a stopped monitor does not poll";
}

TEST(FetchProbe, AnyHttpAnswerIsReachableATransportErrorIsNot) {
  std::vector<bool> seen;
  const auto probeWith = [&](plat::FetchResponse response) {
    plat::fetchProbe([response](const std::string&, plat::FetchDone done) { done(response); })(
        "https://www.example.com/", [&](bool up) { seen.push_back(up); });
  };
  probeWith({200, "", ""});
  probeWith({503, "", ""});
  // Status 0 with an error text means that no HTTP answer came at all, whereas a 503 still proves
  // that the host was reached.
  probeWith({0, "", "could not resolve host"});
  // Without a fetch function the probe answers "not reachable" instead of calling it.
  plat::fetchProbe(nullptr)("https://www.example.com/", [&](bool up) { seen.push_back(up); });
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

TEST(InterfaceProbe, AnswersExactlyOnce) {
  int answers = 0;
  // The answer depends on the machine, so only the number of calls is checked.
  plat::interfaceProbe()("https://www.example.com/", [&](bool) { ++answers; });
  EXPECT_EQ(answers, 1);
}

}  // namespace
