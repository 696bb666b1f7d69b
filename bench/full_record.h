// The save record at its full size, as a player who has been through every
// level carries it: 1,102 keys, ten band objects holding the in-progress
// states of levels 1-95, about 74 KB as AMF3. Shared by the codec and the
// save benchmarks so that both measure the same shape.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/value/value.h"

namespace bench {

// prefix followed by n in decimal.
inline std::string numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

// The number of top-level keys of the full record.
constexpr std::size_t kFullRecordKeys = 1102;
constexpr int kFullRecordLevels = 95;

// A level's in-progress state: step counters, task states, the inventory,
// the rooms visited with their positions, the journal and the help bookkeeping.
inline rt::ObjectRef levelState(int level) {
  rt::ObjectRef state = rt::makeObject();
  for (int i = 0; i < 30; ++i) state->set(numbered("step", i), rt::Value(i % 4));
  rt::ListRef tasks = rt::makeList();
  for (int i = 0; i < 12; ++i) tasks->push(rt::Value(i % 2 == 0));
  state->set("tasks", rt::Value(tasks));
  rt::ListRef inventory = rt::makeList();
  for (int i = 0; i < 8; ++i) inventory->push(rt::Value(numbered("item_", level) + numbered("_", i)));
  state->set("inventory", rt::Value(inventory));
  rt::ListRef rooms = rt::makeList();
  for (int i = 0; i < 6; ++i) {
    rt::ObjectRef room = rt::makeObject();
    room->set("name", rt::Value(numbered("room", i)));
    room->set("x", rt::Value(level * 3.25 + i));
    room->set("y", rt::Value(i * 17));
    room->set("seen", rt::Value(i % 3 != 0));
    rooms->push(rt::Value(room));
  }
  state->set("rooms", rt::Value(rooms));
  rt::ObjectRef help = rt::makeObject();
  help->set("hints", rt::Value(level % 5));
  help->set("lastHint", rt::Value(numbered("hint_", level) + numbered("_", level % 5)));
  help->set("shown", rt::Value(level % 2 == 0));
  state->set("help", rt::Value(help));
  rt::ListRef journal = rt::makeList();
  for (int i = 0; i < 10; ++i) {
    std::string line = "level ";
    line += std::to_string(level);
    line += ": step ";
    line += std::to_string(i);
    line += " done";
    journal->push(rt::Value(line));
  }
  state->set("journal", rt::Value(journal));
  state->set("elapsed", rt::Value(level * 61.5));
  state->set("note", rt::Value(numbered("level ", level) + " in progress"));
  return state;
}

// The key of the band that holds level's state: "Object1to10" ...
// "Object91to95".
inline std::string bandKey(int level) {
  const int first = (level - 1) / 10 * 10 + 1;
  const int last = first == 91 ? kFullRecordLevels : first + 9;
  std::string key = "Object";
  key += std::to_string(first);
  key += "to";
  key += std::to_string(last);
  return key;
}

// Completes a record to the full shape: the ten bands of level states (under
// the band keys Object1to10 ... Object91to95), the completion map, then
// further keys of mixed kinds until the record holds kFullRecordKeys keys.
// Keys already in the record stay as they are.
inline void completeFullRecord(rt::Object& rec) {
  for (int band = 0; band < 10; ++band) {
    const int first = band * 10 + 1;
    const int last = band == 9 ? kFullRecordLevels : first + 9;
    rt::ObjectRef states = rt::makeObject();
    for (int level = first; level <= last; ++level)
      states->set(numbered("Game", level), rt::Value(levelState(level)));
    rec.set(bandKey(first), rt::Value(states));
  }
  if (!rec.has("completed")) {
    rt::ObjectRef done = rt::makeObject();
    for (int level = 1; level <= kFullRecordLevels; ++level) done->set(numbered("L", level), rt::Value(level % 7 != 0));
    rec.set("completed", rt::Value(done));
  }
  for (int i = 0; rec.size() < kFullRecordKeys; ++i) {
    const std::string key = numbered("saved", i);
    if (rec.has(key)) continue;
    switch (i % 8) {
      case 0: rec.set(key, rt::Value(rt::makeList({rt::Value(i), rt::Value(i + 1), rt::Value(i * 2)}))); break;
      case 1:
      case 2: rec.set(key, rt::Value(i * 37)); break;
      case 3: rec.set(key, rt::Value(i % 3 == 0)); break;
      case 4: rec.set(key, rt::Value(i * 0.125)); break;
      case 5: rec.set(key, rt::Value(i % 2 ? std::string("english") : numbered("text value ", i))); break;
      default: rec.set(key, rt::Value(i % 5)); break;
    }
  }
}

// One change of a level's in-progress state, as play makes between two
// saves: the n-th call changes the time spent in level n % 95 + 1.
inline void changeLevelState(rt::Object& rec, int n) {
  const int level = n % kFullRecordLevels + 1;
  rec.getObject(bandKey(level))->getObject(numbered("Game", level))->set("elapsed", rt::Value(n * 0.5));
}

inline rt::Value fullRecord() {
  rt::ObjectRef rec = rt::makeObject();
  completeFullRecord(*rec);
  return rt::Value(rec);
}

}  // namespace bench
