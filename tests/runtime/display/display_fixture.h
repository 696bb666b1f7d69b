// Small hand-built content for the display tests: a symbol library that
// resolves placements, builders for clips and shapes, a clip class that
// records the operations its content calls, and a stage on a virtual loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/display.h"
#include "runtime/loop/event_loop.h"

namespace dt {

namespace content = rt::content;
using Log = std::vector<std::string>;

// A library of symbols by id. A symbol may name a factory for its class (the
// way a registered behaviour class is made); otherwise the runtime's class
// for its kind is made.
class Library : public content::SymbolResolver, public std::enable_shared_from_this<Library> {
 public:
  using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;

  void add(const std::string& id, content::ClipDef clip, Factory factory = {}) {
    auto sym = std::make_shared<content::SymbolDef>();
    sym->name = id;
    sym->body = std::move(clip);
    symbols_[id] = Entry{sym, std::move(factory)};
  }
  void add(const std::string& id, content::ShapeDef shape) {
    auto sym = std::make_shared<content::SymbolDef>();
    sym->name = id;
    sym->body = std::move(shape);
    symbols_[id] = Entry{sym, {}};
  }
  void add(const std::string& id, content::TextDef text) {
    auto sym = std::make_shared<content::SymbolDef>();
    sym->name = id;
    sym->body = std::move(text);
    symbols_[id] = Entry{sym, {}};
  }

  std::shared_ptr<rt::DisplayObject> instantiate(const std::string& symbol) override {
    auto it = symbols_.find(symbol);
    if (it == symbols_.end()) return nullptr;
    ++made[symbol];
    if (!it->second.factory) return rt::makeDisplayObject(it->second.symbol, shared_from_this());
    auto object = it->second.factory();
    rt::applySymbol(*object, it->second.symbol, shared_from_this());
    return object;
  }

  template <class T = rt::MovieClip>
  std::shared_ptr<T> make(const std::string& symbol) {
    return std::dynamic_pointer_cast<T>(instantiate(symbol));
  }

  std::map<std::string, int> made;

 private:
  struct Entry {
    std::shared_ptr<const content::SymbolDef> symbol;
    Factory factory;
  };
  std::map<std::string, Entry> symbols_;
};

// A clip class whose authored "Call" actions and content-ready hook are
// written to a log as "<operation>" (or "ready:<name>"); the operation
// "missing" is unknown to it.
class Recorder : public rt::MovieClip {
 public:
  explicit Recorder(Log* log) : log_(log) {}
  bool callOperation(const std::string& name) override {
    if (name == "missing") return false;
    log_->push_back(name + (parent() ? "" : " (no parent)"));
    return true;
  }

 protected:
  void onContentReady() override { log_->push_back("ready:" + std::string(numChildren() ? "with children" : "empty")); }

 private:
  Log* log_;
};

inline content::Placement place(const std::string& symbol, const std::string& name, int first = 1, int last = 1,
                                double x = 0, double y = 0) {
  content::Placement p;
  p.symbol = symbol;
  p.name = name;
  p.firstFrame = first;
  p.lastFrame = last;
  p.x = x;
  p.y = y;
  return p;
}

inline content::ClipDef clip(int frames, std::vector<content::Placement> placements = {},
                             std::map<int, std::string> labels = {}) {
  content::ClipDef c;
  c.totalFrames = frames;
  c.placements = std::move(placements);
  c.labels = std::move(labels);
  return c;
}

inline content::FrameAction callAction(const std::string& method) {
  content::FrameAction a;
  a.op = content::FrameAction::Op::Call;
  a.method = method;
  return a;
}

inline content::FrameAction stopAction() { return content::FrameAction{}; }

inline content::FrameAction gotoStopLabel(const std::string& label) {
  content::FrameAction a;
  a.op = content::FrameAction::Op::GotoAndStop;
  a.label = label;
  return a;
}

inline content::ShapeItem rectItem(double x, double y, double w, double h) {
  content::ShapeItem item;
  item.kind = content::ShapeItem::Kind::Rect;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  item.fill = content::Paint{0x336699, 1.0};
  return item;
}

inline content::ShapeItem ellipseItem(double x, double y, double w, double h) {
  content::ShapeItem item = rectItem(x, y, w, h);
  item.kind = content::ShapeItem::Kind::Ellipse;
  return item;
}

inline std::shared_ptr<rt::Shape> shapeOf(content::ShapeItem item) {
  auto s = std::make_shared<rt::Shape>();
  s->addItem(std::move(item));
  return s;
}

// A named container at x, y holding one filled w x h rectangle at its origin.
inline std::shared_ptr<rt::Container> box(const std::string& name, double x, double y, double w, double h) {
  auto c = std::make_shared<rt::Container>();
  c->setName(name);
  c->setX(x);
  c->setY(y);
  c->addChild(shapeOf(rectItem(0, 0, w, h)));
  return c;
}

// A stage on a virtual loop with an empty main timeline.
class StageTest : public ::testing::Test {
 protected:
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  std::shared_ptr<Library> lib = std::make_shared<Library>();
  std::shared_ptr<rt::MovieClip> main = [] {
    auto m = std::make_shared<rt::MovieClip>();
    m->setName("root");
    return m;
  }();
  Log log;

  void SetUp() override { stage->setMainTimeline(main); }

  // A script that writes its tag to the log.
  std::function<void()> logs(const std::string& tag) {
    return [this, tag] { log.push_back(tag); };
  }
  void inDispatch(const std::function<void()>& work) { loop.dispatch(work); }
};

}  // namespace dt
