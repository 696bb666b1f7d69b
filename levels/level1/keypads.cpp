// iner5's two keypads on the keys `r1`..`r10` ("1" to "9", "0"), the display
// `txt`, enter `etr` and clear `clr`: the six-digit one at the window's step
// "a3" (answer "738142", drawn on iner7's view two), the four-digit one at
// "a5" and "a6" (answer "5096", drawn on the picture `t1` plays from "p1").
// A key echoes its digit 250 ms after its press, with input off meanwhile;
// the press after the last digit wipes the entry; a right code plays the
// window on at once, a wrong one is wiped 245 ms after enter. Typed text is
// never saved.
#include <string>

#include "level/hints/hint_script.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/window_steps.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;
using Handler = void (Rgamecontainer1::*)(rt::Event&);

constexpr double kEchoMs = 250;
constexpr double kWrongMs = 245;
constexpr std::int32_t kEmptyMessage = 11;
constexpr int kKeys = 10;

// arr25 and arr26: the digit of each key (index 1 to 10).
constexpr const char* kKeyDigits[kKeys + 1] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

struct Keypad {
  std::string Rgamecontainer1::*typed;
  std::int32_t Rgamecontainer1::*count;
  std::size_t length;
  const char* answer;
  std::int32_t solvedAt;  // ipuzzle5 once the code is right
  const char* label;      // the window's step it plays on from
  const char* card;       // its text-hint card
  bool hintButtonLeaves;  // the hint button leaves the window with the code
  Handler key, clear, enter;
};

const Keypad kSixDigits{&Rgamecontainer1::str25, &Rgamecontainer1::count25, 6, Rgamecontainer1::ansstr25, 3,
                        "a3", "slide6", true, &Rgamecontainer1::funpas25, &Rgamecontainer1::clrfun2,
                        &Rgamecontainer1::check25};
const Keypad kFourDigits{&Rgamecontainer1::str26, &Rgamecontainer1::count26, 4, Rgamecontainer1::ansstr26, 5,
                         "a5", "slide7", false, &Rgamecontainer1::funpas26, &Rgamecontainer1::clrfun26,
                         &Rgamecontainer1::check26};

void display(Rgamecontainer1& l, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(rt::partOf(windowClip(l), "txt"))) field->setText(text);
}

void wipe(Rgamecontainer1& l, const Keypad& pad) {
  l.*pad.count = 0;
  (l.*pad.typed).clear();
  display(l, "");
}

// The keys, enter and clear of the window take the handlers of `pad` (none
// when null) in place of those of both keypads.
void wire(Rgamecontainer1& l, const Keypad* pad) {
  auto window = windowClip(l);
  auto rewire = [&](const std::string& name, Handler Keypad::*role) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(window, name));
    if (!clip) return;
    clip->gotoAndStop(1);
    for (const Keypad* any : {&kSixDigits, &kFourDigits})
      clip->removeEventListener(rt::events::press, Listener::method(&l, any->*role));
    if (pad) clip->addEventListener(rt::events::press, Listener::method(&l, pad->*role));
  };
  rewire("etr", &Keypad::enter);
  rewire("clr", &Keypad::clear);
  for (int k = 1; k <= kKeys; ++k) rewire("r" + std::to_string(k), &Keypad::key);
  if (pad) wipe(l, *pad);
}

int keyNumber(const rt::DisplayObject* o) {
  if (!o || o->name().size() < 2 || o->name()[0] != 'r') return 0;
  int n = 0;
  for (char c : o->name().substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= kKeys ? n : 0;
}

void press(Rgamecontainer1& l, const Keypad& pad, rt::Event& event) {
  auto key = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const int k = keyNumber(key.get());
  if (k == 0) return;
  // 1.
  l.playsoundk("dial");
  l.*pad.count += 1;
  l.GlowVisFalseFun();
  // 3.
  if (static_cast<std::size_t>(l.*pad.count) > pad.length) {
    wipe(l, pad);
    return;
  }
  // 2.
  key->gotoAndStop(2);
  l.enablefalse();
  l.after(kEchoMs, [&l, &pad, key, k] {
    key->gotoAndStop(1);
    l.*pad.typed += kKeyDigits[k];
    l.enabletrue();
    display(l, l.*pad.typed);
  });
}

void clear(Rgamecontainer1& l, const Keypad& pad) {
  l.playsoundk("dial");
  if (l.*pad.count == 0) {
    l.MFuntxt(kEmptyMessage);
    return;
  }
  wipe(l, pad);
}

void enter(Rgamecontainer1& l, const Keypad& pad) {
  // 1. and 2.
  l.playsoundk("dial");
  if (l.*pad.count == 0) l.MFuntxt(kEmptyMessage);
  // 3.
  if (l.*pad.typed == pad.answer) {
    (l.*pad.typed).clear();
    l.*pad.count = 0;
    auto window = windowClip(l);
    if (l.ipuzzle5 < pad.solvedAt) {
      l.ipuzzle5 = pad.solvedAt;
      l.keepProgress(key::ipuzzle5);
      showCard(window, pad.card, false);
      if (pad.hintButtonLeaves) hintButtonOut(l, window);
      l.GlowVisFalseFun();
      l.NProgresscheck();
    }
    if (window) window->gotoAndPlay(std::string(pad.label));
    return;
  }
  // 4.
  l.after(kWrongMs, [&l, &pad] { wipe(l, pad); });
}

}  // namespace

void Rgamecontainer1::imc5fun3() {
  auto window = windowClip(*this);
  showCard(window, "slide6", slide6 >= 1 && ipuzzle5 < 3);
  if (ipuzzle5 >= 3) return;
  clueGate(*this, window, ipuzzle7 >= 2);
  wire(*this, &kSixDigits);
}

void Rgamecontainer1::imc5fun5() {
  auto window = windowClip(*this);
  showCard(window, "slide7", slide7 >= 1 && ipuzzle5 < 5);
  if (ipuzzle5 >= 5) {
    // At rest: the keys take no more presses.
    wire(*this, nullptr);
    return;
  }
  wire(*this, &kFourDigits);
  if (auto t1 = rt::partOf(window, "t1"))
    t1->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::t1fun1));
}

void Rgamecontainer1::funpas25(rt::Event& event) { press(*this, kSixDigits, event); }
void Rgamecontainer1::funpas26(rt::Event& event) { press(*this, kFourDigits, event); }
void Rgamecontainer1::clrfun2(rt::Event&) { clear(*this, kSixDigits); }
void Rgamecontainer1::clrfun26(rt::Event&) { clear(*this, kFourDigits); }
void Rgamecontainer1::check25(rt::Event&) { enter(*this, kSixDigits); }
void Rgamecontainer1::check26(rt::Event&) { enter(*this, kFourDigits); }

}  // namespace level1
