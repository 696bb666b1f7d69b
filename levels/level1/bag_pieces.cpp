// The six pieces of the hidden-box tray: five in close-ups (panel 11's two,
// panels 15, 16 and 22) and one in room 2. A press flies the piece to its
// sibling `bag` (the step clip's bag drawing, the room's bag spot) with the
// cue "invent" and the HUD's bag button lit; at the flight's end the piece is
// in the bag: its counter 1 (saved), the piece hidden, a progress step, the
// button dark again, and the tray opens once all six are in (checkBagPieces).
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

struct BagPiece {
  const char* child;  // the piece's instance name
  void (Rgamecontainer1::*press)(rt::Event&);
  void (Rgamecontainer1::*landed)();
  std::int32_t Rgamecontainer1::*counter;
  level::IntKey key;
  double seconds;  // the flight
};

const BagPiece kPieces[] = {
    {"obj1", &Rgamecontainer1::obj10, &Rgamecontainer1::twnend100, &Rgamecontainer1::puzzle11b, key::puzzle11b, 0.9},
    {"obj2", &Rgamecontainer1::obj2, &Rgamecontainer1::twnend101, &Rgamecontainer1::puzzle11c, key::puzzle11c, 0.9},
    {"obj5", &Rgamecontainer1::obj5, &Rgamecontainer1::twnend102, &Rgamecontainer1::puzzle15b, key::puzzle15b, 0.9},
    {"obj3", &Rgamecontainer1::obj3, &Rgamecontainer1::twnend103, &Rgamecontainer1::puzzle16b, key::puzzle16b, 0.9},
    {"obj4", &Rgamecontainer1::obj4, &Rgamecontainer1::twnend104, &Rgamecontainer1::puzzle22a, key::puzzle22a, 0.9},
    {"obj6", &Rgamecontainer1::obj6, &Rgamecontainer1::twnend106, &Rgamecontainer1::puzzle51, key::puzzle51, 0.5},
};

const BagPiece& piece(int k) { return kPieces[k]; }

void lightBagButton(Rgamecontainer1& l, int frame) { rt::stopAt(rt::partOf(l.mcGamePlayUI, "bag"), frame); }

void sendToBag(Rgamecontainer1& l, rt::Event& event, const BagPiece& p) {
  l.GlowVisFalseFun();
  if (l.*p.counter >= 1) return;
  std::shared_ptr<rt::DisplayObject> clip = event.currentTargetRef();
  if (!clip) return;
  l.enablefalse();
  l.playsoundk("invent");
  lightBagButton(l, 2);
  l.bagPieceFlying = clip;
  rt::TweenVars flight;
  if (auto bag = rt::partOf(clip->parent(), "bag")) {
    flight.x = bag->x();
    flight.y = bag->y();
  }
  auto landed = p.landed;
  flight.onComplete = [&l, landed] { (l.*landed)(); };
  if (l.tween(clip, p.seconds, std::move(flight)) == 0) (l.*landed)();
}

void inTheBag(Rgamecontainer1& l, const BagPiece& p) {
  l.enabletrue();
  l.*p.counter = 1;
  l.keepProgress(p.key);
  rt::hide(l.bagPieceFlying);
  l.bagPieceFlying.reset();
  l.NProgresscheck();
  lightBagButton(l, 1);
  l.checkBagPieces();
}

}  // namespace

void Rgamecontainer1::offerBagPiece(const std::shared_ptr<rt::DisplayObject>& holder,
                                    void (Rgamecontainer1::*press)(rt::Event&)) {
  for (const BagPiece& p : kPieces) {
    if (p.press != press) continue;
    auto clip = rt::partOf(holder, p.child);
    if (this->*p.counter >= 1) rt::hide(clip);
    else if (clip) clip->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(this, press));
  }
}

void Rgamecontainer1::obj10(rt::Event& e) { sendToBag(*this, e, piece(0)); }
void Rgamecontainer1::obj2(rt::Event& e) { sendToBag(*this, e, piece(1)); }
void Rgamecontainer1::obj5(rt::Event& e) { sendToBag(*this, e, piece(2)); }
void Rgamecontainer1::obj3(rt::Event& e) { sendToBag(*this, e, piece(3)); }
void Rgamecontainer1::obj4(rt::Event& e) { sendToBag(*this, e, piece(4)); }
void Rgamecontainer1::obj6(rt::Event& e) { sendToBag(*this, e, piece(5)); }
void Rgamecontainer1::twnend100() { inTheBag(*this, piece(0)); }
void Rgamecontainer1::twnend101() { inTheBag(*this, piece(1)); }
void Rgamecontainer1::twnend102() { inTheBag(*this, piece(2)); }
void Rgamecontainer1::twnend103() { inTheBag(*this, piece(3)); }
void Rgamecontainer1::twnend104() { inTheBag(*this, piece(4)); }
void Rgamecontainer1::twnend106() { inTheBag(*this, piece(5)); }

}  // namespace level1
