#include "app/headless_driver.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/display_object.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/value/json.h"

namespace app {

using nlohmann::ordered_json;

namespace {

HeadlessDriver::Screenshotter& screenshotter() {
  static HeadlessDriver::Screenshotter s;
  return s;
}

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

double numberArg(const std::string& s, const char* what) {
  try {
    std::size_t used = 0;
    double d = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(d)) throw CommandError("");
    return d;
  } catch (...) {
    throw CommandError(std::string(what) + " must be a number, not '" + s + "'");
  }
}

ordered_json jsonNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
  return d;
}

std::string pathOf(const rt::DisplayObject& o) {
  std::string p = o.path();
  return p.empty() ? "." : p;
}

bool isInside(const rt::DisplayObject* hit, const rt::DisplayObject* object) {
  for (const rt::DisplayObject* o = hit; o; o = o->parent())
    if (o == object) return true;
  return false;
}

ordered_json describeObject(const rt::DisplayObject& o) {
  ordered_json j;
  j["name"] = o.name();
  j["class"] = o.className();
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o)) {
    j["currentFrame"] = clip->currentFrame();
    j["currentLabel"] = clip->currentLabel();
    j["totalFrames"] = clip->totalFrames();
  } else {
    j["currentFrame"] = nullptr;
    j["currentLabel"] = nullptr;
    j["totalFrames"] = nullptr;
  }
  j["visible"] = o.visible();
  j["alpha"] = jsonNumber(o.alpha());
  j["x"] = jsonNumber(o.x());
  j["y"] = jsonNumber(o.y());
  j["width"] = jsonNumber(o.width());
  j["height"] = jsonNumber(o.height());
  if (auto* text = dynamic_cast<const rt::TextField*>(&o)) j["text"] = text->text();
  return j;
}

ordered_json treeOf(const rt::DisplayObject& o, int depth) {
  ordered_json j;
  j["name"] = o.name();
  j["class"] = o.className();
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o)) {
    j["frame"] = clip->currentFrame();
    std::string label = clip->currentLabel();
    if (!label.empty()) j["label"] = label;
  }
  j["visible"] = o.visible();
  if (auto* text = dynamic_cast<const rt::TextField*>(&o)) j["text"] = text->text();
  if (auto* c = dynamic_cast<const rt::Container*>(&o); c && c->numChildren() > 0) {
    ordered_json kids = ordered_json::array();
    if (depth > 64) {
      kids.push_back("...");
    } else {
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto child = c->getChildAt(i)) kids.push_back(treeOf(*child, depth + 1));
    }
    j["children"] = kids;
  }
  return j;
}

ordered_json valueJson(const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Undefined: return nullptr;
    case rt::Value::Type::Number: return jsonNumber(*v.getNumeric());
    case rt::Value::Type::Ref:
      if (auto d = v.refAs<rt::DisplayObject>()) return pathOf(*d);
      return v.ref()->describe();
    default: {
      try {
        return rt::json::toJson(v);
      } catch (const std::exception&) {
        return v.debugString();
      }
    }
  }
}

}  // namespace

void HeadlessDriver::setScreenshotter(Screenshotter s) { screenshotter() = std::move(s); }

HeadlessDriver::HeadlessDriver(Options options) : options_(std::move(options)) { startApplication(std::nullopt); }

HeadlessDriver::~HeadlessDriver() { rt::MovieLoader::clearLoadStubs(); }

void HeadlessDriver::startApplication(std::optional<double> startEpochMs) {
  app_.reset();
  startError_.clear();
  try {
    app_ = std::make_unique<Application>(options_, RunMode::Headless, startEpochMs);
    app_->start();
    app_->loop().runDue();  // the main movie loads on the first turn
  } catch (const std::exception& e) {
    app_.reset();
    startError_ = e.what();
  }
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
  if (!app_) {
    std::cerr << "duskhollow: " << startError_ << "\n";
    out << ordered_json{{"ok", false}, {"error", startError_}}.dump() << "\n" << std::flush;
    return 2;
  }
  bool failed = false;
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    std::string answer = execute(line);
    if (answer.empty()) continue;
    if (answer.rfind("{\"ok\":false", 0) == 0) failed = true;
    out << answer << "\n" << std::flush;
  }
  return failed ? 1 : 0;
}

std::string HeadlessDriver::execute(const std::string& rawLine) {
  std::string line = rawLine;
  if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  std::vector<std::string> w = splitWords(line);
  if (w.empty()) return "";
  ordered_json answer;
  answer["ok"] = true;
  try {
    if (!app_) throw CommandError("the run did not start: " + startError_);
    Application& a = *app_;
    rt::Stage& stage = a.stage();
    const std::string& cmd = w[0];
    auto need = [&](std::size_t n, const char* usage) {
      if (w.size() < n + 1 || w.size() > n + 1) throw CommandError(std::string("usage: ") + usage);
    };
    auto resolve = [&](const std::string& path) -> std::shared_ptr<rt::DisplayObject> {
      std::shared_ptr<rt::DisplayObject> found;
      if (path == "stage" || path == "stage.") {
        // The stage is owned by the application; hand out a non-owning pointer.
        return std::shared_ptr<rt::DisplayObject>(std::shared_ptr<void>(), &stage);
      }
      if (path.rfind("stage.", 0) == 0) {
        found = stage.findPath(path.substr(6));
      } else {
        rt::DisplayObject* main = a.mainTimeline();
        if (!main) throw CommandError("the main movie is not loaded" +
                                      (a.mainLoadError() ? ": " + *a.mainLoadError() : std::string()));
        if (path == ".") return main->shared_from_this();
        auto* c = dynamic_cast<rt::Container*>(main);
        if (c) found = c->findPath(path);
      }
      if (!found) throw CommandError("no object at '" + path + "'");
      return found;
    };

    if (cmd == "advance") {
      need(1, "advance MS");
      double ms = numberArg(w[1], "MS");
      if (ms < 0) throw CommandError("advance takes a time of 0 or more");
      a.loop().advance(ms);
      answer["time"] = jsonNumber(a.loop().nowMs());
    } else if (cmd == "settle") {
      if (w.size() > 2) throw CommandError("usage: settle [MS]");
      double limit = w.size() == 2 ? numberArg(w[1], "MS") : 5000;
      auto startAt = std::chrono::steady_clock::now();
      auto pending = [&] { return a.http().inFlight() + a.loader().inFlight(); };
      a.loop().runDue();
      while (pending() > 0) {
        double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startAt).count();
        if (spent >= limit) break;
        a.http().waitForActivity(static_cast<int>(std::min(50.0, limit - spent)));
        a.loop().runDue();
      }
      answer["pending"] = pending();
      answer["time"] = jsonNumber(a.loop().nowMs());
    } else if (cmd == "press" || cmd == "release" || cmd == "click") {
      need(1, "press|release|click PATH");
      auto object = resolve(w[1]);
      if (!object->stage()) throw CommandError("'" + w[1] + "' is not on the stage");
      for (const rt::DisplayObject* o = object.get(); o; o = o->parent())
        if (!o->visible()) throw CommandError("'" + w[1] + "' is not visible");
      rt::Rect b = object->getBounds(&stage);
      double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
      auto hit = stage.targetAt(cx, cy);
      if (cmd != "release") stage.pointerDown(cx, cy);
      if (cmd != "press") stage.pointerUp(cx, cy);
      answer["hit"] = hit ? pathOf(*hit) : std::string("stage");
      answer["x"] = jsonNumber(cx);
      answer["y"] = jsonNumber(cy);
      if (!isInside(hit.get(), object.get())) {
        throw CommandError("the " + cmd + " at the centre of '" + w[1] + "' hit '" +
                           (hit ? pathOf(*hit) : std::string("stage")) + "'");
      }
    } else if (cmd == "pointer") {
      need(3, "pointer X Y down|up|move");
      double x = numberArg(w[1], "X"), y = numberArg(w[2], "Y");
      auto hit = stage.targetAt(x, y);
      if (w[3] == "down") stage.pointerDown(x, y);
      else if (w[3] == "up") stage.pointerUp(x, y);
      else if (w[3] == "move") stage.pointerMove(x, y);
      else throw CommandError("pointer takes down, up or move");
      answer["hit"] = hit ? pathOf(*hit) : std::string("stage");
    } else if (cmd == "key") {
      need(1, "key back");
      if (w[1] != "back") throw CommandError("the only key is back");
      answer["default"] = stage.keyDown(rt::keys::back);
    } else if (cmd == "app") {
      need(1, "app activate|deactivate");
      if (w[1] == "activate") stage.activate();
      else if (w[1] == "deactivate") stage.deactivate();
      else throw CommandError("app takes activate or deactivate");
    } else if (cmd == "get") {
      need(1, "get PATH");
      auto object = resolve(w[1]);
      ordered_json described = describeObject(*object);
      for (auto& [k, v] : described.items()) answer[k] = v;
    } else if (cmd == "tree") {
      if (w.size() > 2) throw CommandError("usage: tree [PATH]");
      auto object = resolve(w.size() == 2 ? w[1] : ".");
      answer["tree"] = treeOf(*object, 0);
    } else if (cmd == "field") {
      need(1, "field NAME");
      auto v = a.field(w[1]);
      if (!v) throw CommandError("no field '" + w[1] + "'");
      answer["value"] = valueJson(*v);
      answer["type"] = v->typeName();
    } else if (cmd == "screenshot") {
      need(1, "screenshot FILE.png");
      std::string error;
      if (screenshotter()) {
        if (!screenshotter()(a, w[1], &error)) throw CommandError(error);
      } else if (auto* r = a.headlessRenderer()) {
        if (!r->screenshot(stage, w[1], &error)) throw CommandError(error.empty() ? "cannot write " + w[1] : error);
      } else {
        throw CommandError("this run has no renderer");
      }
      answer["file"] = w[1];
    } else if (cmd == "stub") {
      if (w.size() < 4) throw CommandError("usage: stub SERVICE EVENT OUTCOME");
      if (w[1] == "load") {
        // stub load NAME fail | stub load NAME delay MS | stub load NAME normal
        if (w[3] == "fail" && w.size() == 4) rt::MovieLoader::setLoadStub(w[2], rt::MovieLoader::LoadStub{true, 0});
        else if (w[3] == "delay" && w.size() == 5)
          rt::MovieLoader::setLoadStub(w[2], rt::MovieLoader::LoadStub{false, numberArg(w[4], "MS")});
        else if (w[3] == "normal" && w.size() == 4) rt::MovieLoader::setLoadStub(w[2], std::nullopt);
        else throw CommandError("usage: stub load NAME fail|delay MS|normal");
        answer["stubbed"] = w[2];
        return answer.dump();
      }
      if (!a.doubles()) throw CommandError("this run has no service doubles");
      std::string outcome = w[3];
      for (std::size_t i = 4; i < w.size(); ++i) outcome += " " + w[i];
      auto r = a.doubles()->stub(w[1], w[2], outcome);
      if (!r.ok) throw CommandError(r.error);
    } else if (cmd == "restart") {
      need(0, "restart");
      double now = a.loop().epochMs();
      startApplication(now);
      if (!app_) throw CommandError("the run did not start again: " + startError_);
    } else if (cmd == "quit") {
      need(0, "quit");
      quit_ = true;
    } else {
      throw CommandError("unknown command '" + cmd + "'");
    }
  } catch (const CommandError& e) {
    ordered_json failed;
    failed["ok"] = false;
    failed["error"] = e.what();
    for (auto& [k, v] : answer.items())
      if (k != "ok") failed[k] = v;
    return failed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    return ordered_json{{"ok", false}, {"error", std::string("internal error: ") + e.what()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
