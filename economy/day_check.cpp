// The day check: a one-second tick that ends the timed periods (the reward
// multipliers, the one-time lives refill, the daily wheel's tier, the
// ad-free state). Each period's start is recorded at the first tick that
// finds it running, as the start-up time of that run (CurrentDayDate), and
// the period ends at a tick of a run whose start-up lies its length or more
// after that start. So nothing ends in the run in which it began, and a
// clock set back ends nothing until it passes the length again. The tick
// sets record keys only; they reach the file with the next save.
#include <cmath>
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "runtime/display/event.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::GameShell;
using shell::saved::Key;

constexpr double kDayMs = 86'400'000;
constexpr double AdsFreeEndTime = 7 * kDayMs;

// One timed period: while it runs, its start is recorded once (the flag and
// the stored start, both kept), and it ends at its length.
struct Period {
  const char* name;
  bool (*running)(const GameShell&);
  bool& (*recorded)(GameShell&);
  double& (*start)(GameShell&);
  void (*keepStart)(GameShell&);
  double length;
  void (*end)(GameShell&);
};

bool onTitleScreens(const GameShell& g) {
  const std::string label = g.currentLabel();
  return label == "Title" || label == "chapterselects";
}

// In the order of a tick. The wheel tier and the ad-free state share the
// stored start entry3.
const Period kPeriods[] = {
    {"reward multipliers", [](const GameShell& g) { return g.rewards2X || g.rewards3X || g.rewards4X; },
     [](GameShell& g) -> bool& { return g.Dayvalue; }, [](GameShell& g) -> double& { return g.entry2; },
     [](GameShell& g) {
       g.keep<Key::Dayvalue>();
       g.keep<Key::entry2>();
     },
     kDayMs,
     [](GameShell& g) {
       g.rewards2X = g.rewards3X = g.rewards4X = false;
       g.keep<Key::rewards2X>();
       g.keep<Key::rewards3X>();
       g.keep<Key::rewards4X>();
       if (onTitleScreens(g)) g.rwdbtfun();
     }},
    {"lives refill", [](const GameShell& g) { return g.currentLives >= 1 && g.currentLives < 10 && !g.life10collect; },
     [](GameShell& g) -> bool& { return g.LifeDayvalue; }, [](GameShell& g) -> double& { return g.entry4; },
     [](GameShell& g) {
       g.keep<Key::LifeDayvalue>();
       g.keep<Key::entry4>();
     },
     kDayMs,
     [](GameShell& g) {
       g.life10collect = true;
       g.currentLives = 10;
       g.keep<Key::life10collect>();
       g.keep<Key::currentLives>();
       g.funminigame();
     }},
    {"wheel tier", [](const GameShell& g) { return g.wheelpurchase > 0; },
     [](GameShell& g) -> bool& { return g.SpinDayvalue; }, [](GameShell& g) -> double& { return g.entry3; },
     [](GameShell& g) {
       g.keep<Key::SpinDayvalue>();
       g.keep<Key::entry3>();
     },
     7 * kDayMs,
     [](GameShell& g) {
       g.spinreset();
       // The wheel opens on the menus at once, during a level at the next
       // menu screen.
       if (g.spinmcPanel) g.spin_fun_unasked();
     }},
    {"ad-free", [](const GameShell& g) { return g.adsFreed; }, [](GameShell& g) -> bool& { return g.Dayvalue2; },
     [](GameShell& g) -> double& { return g.entry3; },
     [](GameShell& g) {
       g.keep<Key::Dayvalue2>();
       g.keep<Key::entry3>();
     },
     AdsFreeEndTime,
     [](GameShell& g) {
       g.adsFreed = false;
       g.keep<Key::adsFreed>();
     }},
};

}  // namespace

void EconomyPart::DaycheckHandler() {
  shell::GameShell& g = shell();
  if (!DayTimerdaily)
    DayTimerdaily = std::make_shared<rt::Timer>(*shell::Environment::current().loop,
                                                g.owner(*shell::Environment::current().loop), 1000);
  DayTimerdaily->addListener(g.handler(&EconomyPart::DaytimecheckHandler));
  DayTimerdaily->start();
}

void EconomyPart::DaytimecheckHandler(rt::Timer&) {
  shell::GameShell& g = shell();
  for (const Period& period : kPeriods) {
    if (!period.running(g)) continue;
    if (!period.recorded(g)) {
      period.recorded(g) = true;
      period.start(g) = CurrentDayDate;
      period.keepStart(g);
    }
    // An unset or unreadable start (NaN) never ends the period.
    const double elapsed = std::floor(CurrentDayDate - period.start(g));
    if (elapsed >= period.length) period.end(g);
  }
}

void EconomyPart::spinreset() {
  shell::GameShell& g = shell();
  g.wheelpurchase = 0;
  g.keep<Key::wheelpurchase>();
}

void EconomyPart::spinpurchasefun() {
  shell::GameShell& g = shell();
  g.SpinDayvalue = false;
  g.keep<Key::SpinDayvalue>();
}

}  // namespace economy
