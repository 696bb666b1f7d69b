// Level 1's room rules (`updatecheckFun`): what each of its three rooms
// shows, from the counters. One table of rules (room, condition, effect,
// applied top to bottom, a later row overriding an earlier one) and one of
// the rooms' silver markers.
#include <array>

#include "levels/level1/room_rules.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace level1 {

namespace {

using L = Rgamecontainer1;
using Test = bool (*)(const L&);

// What a rule does to its parts. Horse takes no part and is carried out once after the part loop
// in `apply`; the others act on each part named.
enum class Act {
  None,
  Show,      // the parts shown
  Hide,      // the parts hidden
  Label,     // the part sent to `label` and stopped
  PickUp27,  // `obj27` wired as the pick-up of item 27 (the rising copy), counted by puzzle52
  Horse,     // the horse's first step
  Obj6,      // `obj6` given its press handler
};

// An effect names up to four parts by their path in the level timeline. Unfilled places are null
// and are skipped, so a default Effect does nothing.
struct Effect {
  Act act = Act::None;
  std::array<const char*, 4> parts{};
  // Read only for Act::Label; it stays null for the other acts.
  const char* label = nullptr;
};

constexpr Effect shows(std::array<const char*, 4> parts) { return {Act::Show, parts}; }
constexpr Effect hides(std::array<const char*, 4> parts) { return {Act::Hide, parts}; }
// Only the first place is filled, since one label is meant for one clip.
constexpr Effect toLabel(const char* part, const char* label) { return {Act::Label, {part}, label}; }

// One row of the rule table: in the room, while `applies`, the effect `then`
// when the test holds, else `otherwise`.
struct RoomRule {
  // The room number is 1 to 3, matching the timeline labels "main1" to "main3"; rows of other
  // rooms are passed over.
  int room;
  Test holds;        // null: always
  Effect then;
  Effect otherwise;  // Act::None: nothing
  // This differs from a failed `holds`: when `applies` is false neither effect runs, so what
  // earlier rows set is left standing.
  Test applies = nullptr;  // null: always; else the row counts only while it holds
};

// Row order carries meaning, because a later row overrides an earlier one on the same part. With
// puzzle7 at 3 and puzzle33 at 1, `mov7` is hidden by the first puzzle7 row, shown again by the
// puzzle33 row and stays shown; at puzzle7 4 the next row hides it for good. In room 3, once
// puzzle52b is 1, the puzzle9 row decides `mov18` and `mov24` whatever the ipuzzle1c row did: at
// puzzle9 3 they are hidden, at 4 shown, and the later puzzle18 and puzzle24 rows can still hide
// them.
const RoomRule kRules[] = {
    {1, [](const L& l) { return l.puzzle52b >= 1; }, shows({"mov3", "mov4", "mov9", "mov10"}),
     hides({"mov3", "mov4", "mov9", "mov10"})},
    {1, [](const L& l) { return l.tasvar2 >= 1; }, shows({"mov8"}), hides({"mov8"})},
    {1, [](const L& l) { return l.tasvar1 >= 1; }, shows({"zoom3", "main2"}), hides({"zoom3", "main2"})},
    {1, [](const L& l) { return l.puzzle1 >= 1; }, hides({"mc1", "mov1"}), {}},
    {1, [](const L& l) { return l.HidPuzvar >= 2; }, hides({"zoom3"}), {}},
    {1, [](const L& l) { return l.puzzle2 >= 1; }, hides({"mc2", "mov2"}), {}},
    {1, [](const L& l) { return l.puzzle3 >= 1; }, hides({"mc3", "mov3"}), {}},
    {1, [](const L& l) { return l.puzzle4 >= 1; }, toLabel("mc4", "a2"), {}},
    {1, [](const L& l) { return l.puzzle4 >= 2; }, hides({"mc4.obj4", "mov4"}), {}},
    {1, [](const L& l) { return l.puzzle5 >= 2; }, hides({"mov5"}), {}},
    {1, [](const L& l) { return l.puzzle6 >= 2; }, hides({"mov6"}), {}},
    {1, [](const L& l) { return l.puzzle7 >= 2; }, hides({"mov7"}), {}},
    {1, [](const L& l) { return l.puzzle33 >= 1; }, shows({"mov7"}), {}},
    {1, [](const L& l) { return l.puzzle7 >= 4; }, hides({"mov7"}), {}},
    {1, [](const L& l) { return l.puzzle8 >= 2; }, hides({"mov8"}), {}},
    {1, [](const L& l) { return l.puzzle9 >= 1; }, toLabel("mc9", "a2"), {}},
    {1, [](const L& l) { return l.puzzle9 >= 4; }, hides({"mov9"}), {}},
    {1, [](const L& l) { return l.puzzle10 >= 1; }, toLabel("mc10", "a2"), {}},
    {1, [](const L& l) { return l.puzzle10 >= 2; }, hides({"mov10"}), {}},
    {2, nullptr, {Act::Obj6, {"obj6"}}, {}},
    {2, [](const L& l) { return l.tasvar2 >= 1; }, shows({"mov11", "mov14", "mov15", "mov16"}),
     hides({"mov11", "mov14", "mov15", "mov16"})},
    {2, [](const L& l) { return l.puzzle33 >= 2 && l.puzzle17 < 2; }, shows({"mov17"}), hides({"mov17"})},
    {2, [](const L& l) { return l.puzzle51 >= 1; }, hides({"obj6"}), {}},
    {2, [](const L& l) { return l.puzzle11a >= 1 && l.puzzle11b >= 1 && l.puzzle11c >= 1; }, hides({"mov11"}), {}},
    {2, [](const L& l) { return l.puzzle12 >= 4; }, hides({"mov12"}), {}},
    {2, [](const L& l) { return l.puzzle13 >= 1; }, toLabel("mc13", "a2"), {}},
    {2, [](const L& l) { return l.puzzle13 >= 1; }, hides({"mov13"}), {}},
    {2, [](const L& l) { return l.puzzle15 >= 2; }, hides({"mov14"}), {}},
    {2, [](const L& l) { return l.puzzle15 >= 2 && l.puzzle15a >= 1 && l.puzzle15b >= 1; }, hides({"mov15"}), {}},
    {2, [](const L& l) { return l.puzzle16 >= 1; }, hides({"mc16.obj14"}), {}},
    {2, [](const L& l) { return l.puzzle16a >= 1; }, hides({"mc16.obj15"}), {}},
    {2, [](const L& l) { return l.puzzle16b >= 1; }, hides({"mc16.obj3"}), {}},
    {2, [](const L& l) { return l.puzzle16 >= 1 && l.puzzle16a >= 1 && l.puzzle16b >= 1; }, hides({"mov16"}), {}},
    {2, [](const L& l) { return l.puzzle17 >= 2; }, hides({"mov17"}), {}},
    {3, [](const L& l) { return l.puzzle52 >= 1; }, hides({"obj27"}), {Act::PickUp27, {"obj27"}}},
    {3, [](const L& l) { return l.ipuzzle1c >= 1 && l.puzzle52a >= 1; }, shows({"mov18", "mov24"}),
     hides({"mov18", "mov24"})},
    {3, [](const L& l) { return l.puzzle52b >= 1 && l.puzzle52 >= 1; }, shows({"mov19", "mov23"}),
     hides({"mov19", "mov23"})},
    {3, [](const L& l) { return l.puzzle9 >= 4; }, shows({"mov18", "mov24"}), hides({"mov18", "mov24"}),
     [](const L& l) { return l.puzzle52b >= 1; }},
    {3, [](const L& l) { return l.puzzle18 >= 1; }, hides({"mc18", "mov18"}), {}},
    {3, [](const L& l) { return l.puzzle19 >= 1; }, hides({"mc19", "mov19"}), {}},
    {3, [](const L& l) { return l.puzzle19 >= 1 && l.puzzle19a < 1; }, {Act::Horse}, {}},
    {3, [](const L& l) { return l.puzzle20 >= 1; }, hides({"mc20", "mov20"}), {}},
    {3, [](const L& l) { return l.puzzle21 >= 1; }, hides({"mc21", "mov21"}), {}},
    {3, [](const L& l) { return l.puzzle22 >= 2 && l.puzzle22a >= 1; }, hides({"mov22"}), {}},
    {3, [](const L& l) { return l.puzzle23 >= 2; }, hides({"mov23"}), {}},
    {3, [](const L& l) { return l.puzzle24 >= 2; }, hides({"mov24"}), {}},
};

// Only markers standing directly in a room belong here. Those inside close-ups, such as `sl17` and
// `sl12`, are shown by their panels' own set-up.
constexpr RoomMarker kMarkers[] = {
    {1, 2, false},  {1, 3, true},  {1, 4, true},  {2, 15, false}, {2, 6, true},
    {2, 10, true},  {3, 11, false}, {3, 22, true}, {3, 20, true},  {3, 21, true},
};

// What a room's rules touch besides its table: its hotspots (a press on one
// reports the hotspot itself) and the clips the rules stop.
struct RoomParts {
  // Short rows leave null places at the end of both arrays, which the loops skip.
  std::array<const char*, 3> ways;
  std::array<const char*, 6> stopped;
};
// Indexed by room number minus one, so the rows must stay in room order.
constexpr RoomParts kRoomParts[] = {
    {{"main2", "zoom3"}, {"mc4", "mc9", "mc10"}},
    {{"main1", "main3", "zoom6"}, {"mc11", "mc13", "light", "light1", "light2", "mat"}},
    {{"main2"}, {"dove", "horse"}},
};

// Gives 0 when there is no timeline or it stands at another label: "main2" gives 2, while "main4"
// or "zoom51" gives 0. Callers must test for 0 before indexing the room tables.
int roomShown(const L& l) {
  if (!l.gameMc) return 0;
  const std::string label = l.gameMc->currentLabel();
  for (int room = 1; room <= 3; ++room)
    if (label == "main" + std::to_string(room)) return room;
  return 0;
}

// Carries out one effect, looking each part up afresh by its path. The two acts that wire a press
// first check that the part was found.
void apply(L& l, const Effect& effect) {
  using Listener = rt::DisplayObject::Listener;
  for (const char* part : effect.parts) {
    if (!part) continue;
    auto clip = l.partOfLevel(part);
    switch (effect.act) {
      case Act::Show: rt::show(clip, true); break;
      case Act::Hide: rt::hide(clip); break;
      case Act::Label: rt::stopAt(clip, effect.label); break;
      case Act::PickUp27:
        if (clip) l.object_takenfun4(clip, 27, std::string(key::puzzle52.name));
        break;
      case Act::Obj6:
        if (clip) clip->addEventListener(rt::events::press, Listener::method(&l, &L::obj6));
        break;
      case Act::Horse:
      case Act::None: break;
    }
  }
  // Outside the loop because the horse rule names no parts, so a case inside the loop would never
  // be reached for it.
  if (effect.act == Act::Horse) l.horsefun1();
}

// Prepares presses and stops the room's clips before the rules run. The room must be 1 to 3, as it
// indexes kRoomParts.
void wireRoom(L& l, int room) {
  using Listener = rt::DisplayObject::Listener;
  const RoomParts& parts = kRoomParts[room - 1];
  // The range includes both ends: room 1 has panels 1 to 10, so `mov1` to `mov10` are wired.
  // Hotspots that are not found are passed over.
  if (const level::Room* row = l.roomRow(room))
    for (int k = row->panels.first; k <= row->panels.last; ++k)
      if (auto spot = std::dynamic_pointer_cast<rt::Container>(l.partOfLevel("mov" + std::to_string(k)))) {
        // With its children out of mouse handling, the hotspot itself is the target of the press,
        // whichever child lies under the pointer.
        spot->setMouseChildren(false);
        // The cast to the base class matches the object to the class that `phitfun` is named
        // through.
        spot->addEventListener(rt::events::press, Listener::method(static_cast<level::GameContainer*>(&l), &level::GameContainer::phitfun));
      }
  // The ways out only get their children switched off here; no press handler is added to them.
  for (const char* way : parts.ways)
    if (way)
      if (auto spot = std::dynamic_pointer_cast<rt::Container>(l.partOfLevel(way))) spot->setMouseChildren(false);
  // Stopping comes before the rules, which may then send a clip such as `mc4` to its label.
  for (const char* name : parts.stopped)
    if (name)
      if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(l.partOfLevel(name))) clip->stop();
  // The props' step labels.
  l.bindPropSteps();
}

// False when the shell, its shared object, the "data" object or the entry is absent, so a new
// player counts as not having cleared. The key joins "Rew" and the level number: number 1 reads
// "Rew1". It is the shell's shared object that is read, not the level's own.
bool firstClearRewardTaken(const L& l) {
  if (!l.parentContainer || !l.parentContainer->sharedobj) return false;
  rt::ObjectRef completion = l.parentContainer->sharedobj->getObject("data");
  return completion && completion->get("Rew" + std::to_string(l.WalkThrough_url_no)).toBoolean();
}

}  // namespace

std::span<const RoomMarker> roomMarkers() { return kMarkers; }

// Lists parts from both effects of a row, whatever the counters say, so a part can occur more than
// once: the first rule gives `mov3` twice, once shown and once hidden. A toLabel row gives its
// label too, as with `mc4` and "a2". The clips in `stopped` are not included.
std::vector<RoomRulePart> roomRuleParts() {
  std::vector<RoomRulePart> parts;
  for (const RoomRule& rule : kRules)
    for (const Effect* effect : {&rule.then, &rule.otherwise})
      for (const char* part : effect->parts)
        if (part) parts.push_back({rule.room, part, effect->act == Act::Label ? effect->label : nullptr});
  for (int room = 1; room <= 3; ++room) {
    for (const char* way : kRoomParts[room - 1].ways)
      if (way) parts.push_back({room, way, nullptr});
    for (const RoomMarker& m : kMarkers)
      if (m.room == room) parts.push_back({room, "sl" + std::to_string(m.number), nullptr});
  }
  return parts;
}

// Tests are made row by row, not all beforehand, so a row sees any counter changed by an effect
// above it.
void applyRoomRules(Rgamecontainer1& l, int room) {
  for (const RoomRule& rule : kRules) {
    if (rule.room != room || (rule.applies && !rule.applies(l))) continue;
    // The condition groups as (no test, or test holds), then picks an effect. The `obj6` row has
    // no test and so takes `then`; a row with an empty `otherwise` changes nothing when its test
    // fails.
    apply(l, !rule.holds || rule.holds(l) ? rule.then : rule.otherwise);
  }
}

// Can be run again at any time the counters change, as it derives the room's look from them. The
// order matters: wiring, then rules, then silver markers.
void Rgamecontainer1::updatecheckFun() {
  // 1.
  if (auto hint = rt::partOf(mcGamePlayUI, "s_hint")) hint->setAlpha(1);
  rt::hide(partOfLevel("handmc"));
  // 2. The hidden-box tray, when it stands in, slides out.
  if (auto tray = partOfLevel("hiddenbox"); tray && tray->x() >= 0) {
    // An x of 0 or more means the tray is in view; input goes off before it is sent away.
    enablefalse();
    sendTrayAway();
    GlowVisFalseFun();
  }
  const int room = roomShown(*this);
  // Outside the three rooms only the hint, hand and tray steps above take effect.
  if (room == 0) return;
  // 3.
  wireRoom(*this, room);
  applyRoomRules(*this, room);
  // 4.
  const bool cleared = firstClearRewardTaken(*this);
  // After a first clear, room 1 hides `sl3` and `sl4`, while `sl2` still goes through
  // showSilverMarker.
  for (const RoomMarker& m : kMarkers) {
    if (m.room != room) continue;
    auto marker = partOfLevel("sl" + std::to_string(m.number));
    if (cleared && m.hiddenAfterFirstClear) rt::hide(marker);
    else showSilverMarker(marker, m.number);
  }
}

}  // namespace level1
