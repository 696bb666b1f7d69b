// "zoom51", close-up 12's knight relay: one token on a board of 6 rows by 9
// columns, moved by the eight knight's moves of the move buttons (the column
// first, then the row, each leg a 0.5 s slide) and delivered into four
// sockets beyond the board in a fixed order, each taking one colour and
// handing the token back onto the board in the next. The fourth socket
// solves it: the puzzle-complete screen "zoom58" follows. A delivery in the
// wrong colour puts the board back to its start. Nothing of a partial
// solution is saved.
#include <functional>
#include <memory>
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scene_entry.h"
#include "levels/level1/scenes.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

// A place's frame is its content: the token in colour 1 to 4, or empty.
constexpr int kEmpty = 5;
constexpr int kBoardRows = 6;
constexpr int kBoardColumns = 9;
constexpr double kLegSeconds = 0.5;
constexpr double kPressedMs = 100;

// The start socket beside row 1, which holds the token in colour 1 at the
// start and is never entered again.
constexpr const char* kStart = "f10";

// The sockets beyond the board, in the order they take the token: the
// colour each accepts, the colour the token goes on in from its re-entry
// cell (0: the puzzle is solved), which state closes it (1 f1, 2 f2, 3 f3;
// 0 never), the loader's frame after it, and the names of its rule and of
// the rule's end.
struct RelaySocket {
  const char* name;
  int row, column;
  int accepts;
  int next;
  int reentryRow, reentryColumn;
  int state;
  int loaderFrame;
  const char* rule;
  const char* ruleEnd;
};
constexpr RelaySocket kSockets[] = {
    {"f75", 7, 5, 1, 2, 6, 5, 1, 2, "f75check", "f75check1"},
    {"f07", 0, 7, 2, 3, 1, 7, 2, 3, "f7check", "f7check1"},
    {"f78", 7, 8, 3, 4, 6, 8, 3, 4, "f78check", "f78check1"},
    {"f02", 0, 2, 4, 0, 0, 0, 0, 5, "f2check", ""},
};

// A move's way out of the board: into the socket, from the cell.
struct SocketEntry {
  const char* socket = nullptr;
  int fromRow = 0, fromColumn = 0;
};
// The move buttons: the listener's and the leg ends' names, the row and
// column steps, and the socket entries.
struct RelayMove {
  const char* button;
  const char* operation;
  const char* firstLegEnd;
  const char* moveEnd;
  int rows, columns;
  SocketEntry entries[2];
};
constexpr RelayMove kMoves[] = {
    {"n1", "lswap", "tweenEndFunl", "tweenEndFunl1", +2, -1, {{"f75", 5, 6}, {"f78", 5, 9}}},
    {"n2", "rswap", "tweenEndFunr", "tweenEndFunr1", +2, +1, {{"f75", 5, 4}, {"f78", 5, 7}}},
    {"n3", "pswap", "tweenEndFunp", "tweenEndFunp1", +1, -2, {{"f75", 6, 7}, {}}},
    {"n4", "qswap", "tweenEndFunq", "tweenEndFunq1", +1, +2, {{"f75", 6, 3}, {"f78", 6, 6}}},
    {"n5", "sswap", "tweenEndFuns", "tweenEndFuns1", -2, -1, {{"f02", 2, 3}, {"f07", 2, 8}}},
    {"n6", "tswap", "tweenEndFunt", "tweenEndFunt1", -2, +1, {{"f02", 2, 1}, {"f07", 2, 6}}},
    {"n7", "uswap", "tweenEndFunu", "tweenEndFunu1", -1, -2, {{"f02", 1, 4}, {"f07", 1, 9}}},
    {"n8", "vswap", "tweenEndFunv", "tweenEndFunv1", -1, +2, {{"f07", 1, 5}, {}}},
};

std::string placeName(int row, int column) {
  return "f" + std::to_string(row) + std::to_string(column);
}

bool onBoard(int row, int column) { return row >= 1 && row <= kBoardRows && column >= 1 && column <= kBoardColumns; }

const RelaySocket* socketNamed(const std::string& name) {
  for (const RelaySocket& s : kSockets)
    if (name == s.name) return &s;
  return nullptr;
}

const RelayMove* moveOf(const std::string& button) {
  for (const RelayMove& m : kMoves)
    if (button == m.button) return &m;
  return nullptr;
}

// The socket state that closes the socket, or null (f02, never closed).
std::int32_t* stateOf(Rgamecontainer1& l, const RelaySocket& s) {
  switch (s.state) {
    case 1: return &l.f1;
    case 2: return &l.f2;
    case 3: return &l.f3;
    default: return nullptr;
  }
}

// A token colour 1 to 4 shown by the place, or 0 (empty or none).
int colourOf(const std::shared_ptr<rt::MovieClip>& place) {
  const int frame = place ? place->currentFrame() : 0;
  return frame >= 1 && frame <= 4 ? frame : 0;
}

Listener storeListener(Rgamecontainer1& l) { return Listener::method(&l, &Rgamecontainer1::store); }

// The board's parts and the steps of a move, by name.
class RelayBoard {
 public:
  explicit RelayBoard(Rgamecontainer1& l) : l_(l) {}

  std::shared_ptr<rt::MovieClip> place(const std::string& name) const {
    return l_.puzz15 ? l_.puzz15->child<rt::MovieClip>(name) : nullptr;
  }
  std::shared_ptr<rt::MovieClip> place(int row, int column) const { return place(placeName(row, column)); }

  void remember(const std::shared_ptr<rt::MovieClip>& clip) {
    if (clip) l_.relayHomes[clip->name()] = {clip->x(), clip->y()};
  }
  void home(const std::shared_ptr<rt::MovieClip>& clip) const {
    if (!clip) return;
    auto at = l_.relayHomes.find(clip->name());
    if (at == l_.relayHomes.end()) return;
    clip->setX(at->second.first);
    clip->setY(at->second.second);
  }
  void glow(const std::shared_ptr<rt::MovieClip>& clip, bool on) const {
    if (clip) clip->setFilters(on ? rt::FilterList{l_.puzz15_glow} : rt::FilterList{});
  }
  template <class Each>
  void eachCell(const Each& each) const {
    for (int r = 1; r <= kBoardRows; ++r)
      for (int c = 1; c <= kBoardColumns; ++c)
        if (auto cell = place(r, c)) each(cell, r, c);
  }
  // Every cell at home and without glow.
  void cellsHome() const {
    eachCell([this](const std::shared_ptr<rt::MovieClip>& cell, int, int) {
      home(cell);
      glow(cell, false);
    });
  }
  void select(const std::shared_ptr<rt::MovieClip>& clip, int row, int column) {
    l_.click1 = clip;
    l_.click1_n1 = row;
    l_.click1_n2 = column;
    glow(clip, true);
  }
  void slide(const std::shared_ptr<rt::MovieClip>& clip, const std::shared_ptr<rt::MovieClip>& to,
             std::function<void()> end) {
    if (!clip || !to) return end();
    rt::TweenVars vars;
    vars.x = to->x();
    vars.y = to->y();
    vars.onComplete = std::move(end);
    l_.tween(clip, kLegSeconds, std::move(vars));
  }

  // A move that goes on (steps 4 to 9).
  void move(const RelayMove& m, int toRow, int toColumn) {
    rt::log::debug(std::string(m.operation) + ": the token to (" + std::to_string(toRow) + ", " +
                   std::to_string(toColumn) + ")");
    // 4.
    l_.playsoundk("swap");
    l_.enablefalse();
    // 5.
    auto from = l_.click1;
    const int colour = colourOf(from);
    auto corner = place(l_.click1_n1, toColumn);
    std::weak_ptr<rt::MovieClip> weakFrom = from, weakCorner = corner;
    Rgamecontainer1* level = &l_;
    slide(from, corner, [level, weakFrom, weakCorner, colour, toRow, toColumn] {
      // 6. (the leg end tweenEndFun<x>); the clip that slid, the start
      // socket too, goes home with the cells.
      RelayBoard board(*level);
      auto from = weakFrom.lock();
      auto corner = weakCorner.lock();
      board.cellsHome();
      board.home(from);
      board.glow(from, false);
      if (corner) {
        corner->gotoAndStop(colour);
        board.glow(corner, true);
      }
      if (from) from->gotoAndStop(kEmpty);
      auto to = board.place(toRow, toColumn);
      std::weak_ptr<rt::MovieClip> weakTo = to;
      board.slide(corner, to, [level, weakCorner, weakTo, colour, toRow, toColumn] {
        // 7. (the move end tweenEndFun<x>1)
        RelayBoard board(*level);
        auto corner = weakCorner.lock();
        auto to = weakTo.lock();
        board.cellsHome();
        if (to) to->gotoAndStop(colour);
        if (corner) corner->gotoAndStop(kEmpty);
        board.select(to, toRow, toColumn);
        // 8. and 9.
        if (const RelaySocket* socket = to ? socketNamed(to->name()) : nullptr) {
          if (board.arrive(*socket, to)) return;
        }
        level->enabletrue();
      });
    });
  }

  // The socket rule of the socket the token arrived in; true while its
  // hand-over or the solve keeps the input.
  bool arrive(const RelaySocket& s, const std::shared_ptr<rt::MovieClip>& socket) {
    rt::log::debug(std::string(s.rule) + ": colour " + std::to_string(colourOf(socket)));
    if (colourOf(socket) != s.accepts) {
      l_.rseet();
      return false;
    }
    if (s.next == 0) {
      solve(s, socket);
      return true;
    }
    // The hand-over: the socket closed, sliding to its re-entry cell.
    if (std::int32_t* state = stateOf(l_, s)) *state = 1;
    auto reentry = place(s.reentryRow, s.reentryColumn);
    std::weak_ptr<rt::MovieClip> weakSocket = socket, weakReentry = reentry;
    Rgamecontainer1* level = &l_;
    const RelaySocket* row = &s;
    slide(socket, reentry, [level, weakSocket, weakReentry, row] {
      // The rule's end (f75check1, f7check1, f78check1).
      RelayBoard board(*level);
      auto socket = weakSocket.lock();
      board.home(socket);
      board.glow(socket, false);
      auto reentry = weakReentry.lock();
      if (reentry) reentry->gotoAndStop(row->next);
      level->playsoundk("lightglow");
      rt::stopAt(board.place("loader"), row->loaderFrame);
      board.select(reentry, row->reentryRow, row->reentryColumn);
      level->enabletrue();
    });
    return true;
  }

  // The last socket filled in the last colour.
  void solve(const RelaySocket& s, const std::shared_ptr<rt::MovieClip>& socket) {
    l_.enablefalse();
    socket->gotoAndStop(s.accepts);
    l_.playsoundk("lightglow");
    rt::stopAt(place("loader"), s.loaderFrame);
    l_.puzzle81 = 1;
    l_.keepProgress(key::puzzle81);
    eachCell([this](const std::shared_ptr<rt::MovieClip>& cell, int, int) {
      cell->removeEventListener(rt::events::click, storeListener(l_));
    });
    if (l_.gameMc) l_.gameMc->gotoAndStop(std::string("zoom58"));
  }

  // The places that are not cells: the start socket and the four sockets.
  void eachSocketPlace(const std::function<void(const std::shared_ptr<rt::MovieClip>&)>& each) const {
    each(place(kStart));
    for (const RelaySocket& s : kSockets) each(place(s.name));
  }

 private:
  Rgamecontainer1& l_;
};

}  // namespace

void zoom51Handler(Rgamecontainer1& l) {
  if (!l.gameMc || !l.parentContainer) return;
  // 1. to 3.
  enterPuzzleScene(l, "main1");
  rt::hide(l.partOfLevel("Mtxt"));
  // 4.
  if (auto close = l.partOfLevel("butt"))
    close->addEventListener(rt::events::press, Listener::method(static_cast<level::GameContainer*>(&l),
                                                                &level::GameContainer::closezoomfun51));
  // 5. (the HUD and the strip are hidden with the scene's entry)
  rt::show(l.puzzle_design, true);
  // 6.
  l.zoomID = 20067;
  l.puzz15 = l.partOfLevelAs<rt::MovieClip>("puzz15");
  underTheLevelsParts(l, l.puzz15);
  rt::stopAt(l.puzz15, 1);
  // 7.
  l.startpuzzz(1, [] {});
  // 8.
  l.mini1();
}

void Rgamecontainer1::mini1() {
  RelayBoard board(*this);
  // 1.
  enabletrue();
  puzz15_glow = rt::makeGlow(0xFFFFFF, 1, 20, 20);
  // 2.
  click1 = nullptr;
  click1_n1 = click1_n2 = 0;
  f1 = f2 = f3 = 0;
  // 3.
  board.eachSocketPlace([&board](const std::shared_ptr<rt::MovieClip>& s) {
    if (!s) return;
    s->gotoAndStop(s->name() == kStart ? 1 : kEmpty);
    board.remember(s);
  });
  // 4.
  playsoundk("lightglow");
  rt::stopAt(board.place("loader"), 1);
  // 5.
  if (auto start = board.place(kStart)) start->addEventListener(rt::events::click, storeListener(*this));
  board.eachCell([this, &board](const std::shared_ptr<rt::MovieClip>& cell, int r, int c) {
    cell->addEventListener(rt::events::click, storeListener(*this));
    cell->gotoAndStop(strtArr[r][c]);
    board.remember(cell);
  });
  // 6.
  for (const RelayMove& m : kMoves)
    if (auto button = board.place(m.button)) {
      button->gotoAndStop(1);
      button->addEventListener(rt::events::click, Listener::method(this, &Rgamecontainer1::relayMove));
    }
}

void Rgamecontainer1::rseet() {
  RelayBoard board(*this);
  // 1.
  click1 = nullptr;
  click1_n1 = click1_n2 = 0;
  // 2.
  board.eachSocketPlace([&board](const std::shared_ptr<rt::MovieClip>& s) {
    if (!s) return;
    s->gotoAndStop(s->name() == kStart ? 1 : kEmpty);
    board.glow(s, false);
    board.home(s);
  });
  f1 = f2 = f3 = 0;
  // 3.
  board.eachCell([this, &board](const std::shared_ptr<rt::MovieClip>& cell, int r, int c) {
    cell->gotoAndStop(strtArr[r][c]);
    board.glow(cell, false);
    cell->addEventListener(rt::events::click, storeListener(*this));
    board.home(cell);
  });
}

void Rgamecontainer1::store(rt::Event& event) {
  if (click1) return;
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const std::string& name = clip ? clip->name() : std::string();
  if (!colourOf(clip) || name.size() != 3) return;
  RelayBoard(*this).select(clip, name[1] - '0', name[2] - '0');
}

void Rgamecontainer1::relayMove(rt::Event& event) {
  auto button = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const RelayMove* m = button ? moveOf(button->name()) : nullptr;
  if (!m) return;
  // 1.
  button->gotoAndStop(2);
  std::weak_ptr<rt::MovieClip> pressed = button;
  after(kPressedMs, [pressed] {
    if (auto b = pressed.lock()) b->gotoAndStop(1);
  });
  playsoundk("btnclick");
  // 2.
  if (!colourOf(click1)) return;
  // 3.
  const int toRow = click1_n1 + m->rows;
  const int toColumn = click1_n2 + m->columns;
  if (!onBoard(toRow, toColumn)) {
    const RelaySocket* into = nullptr;
    for (const SocketEntry& e : m->entries)
      if (e.socket && e.fromRow == click1_n1 && e.fromColumn == click1_n2) into = socketNamed(e.socket);
    const std::int32_t* state = into ? stateOf(*this, *into) : nullptr;
    if (!into || (state && *state != 0)) return;
  }
  RelayBoard(*this).move(*m, toRow, toColumn);
}

}  // namespace level1
