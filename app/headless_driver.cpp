/*
 * Executes text commands against a running Application and turns what each one did or read into
 * one line of JSON. run reads the lines and hands them to execute, which strips the comment,
 * splits the words, resolves paths through findByPath, acts on the stage, the loop or the service
 * doubles, and serialises the answer. Helpers signal a failed command by throwing CommandError,
 * which execute turns into an answer with ok false; run recognises that prefix and derives the
 * exit status from it. All commands share the application in app_, which restart replaces.
 */
#include "app/headless_driver.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/display_paths.h"
#include "platform/lifecycle/close_signals.h"
#include "runtime/core/log.h"
#include "runtime/display/display_object.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/value/json.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// The function lives in a local static created on first use, so setScreenshotter works however
// early it is called. It is shared by all drivers and empty until one is set.
HeadlessDriver::Screenshotter& screenshotter() {
  static HeadlessDriver::Screenshotter s;
  return s;
}

// A failure meant for the caller: execute answers its text as it is, while other exceptions get
// the prefix "internal error: ".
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

// stod stops after a numeric prefix, so "12ms" gives 12 with used at 2 of 4 characters and is
// refused; "inf" and "nan" parse too and fail at isfinite. The CommandError thrown inside has no
// text because the catch replaces it, like stod's own exceptions, with the message that names the
// argument.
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

// JSON has no NaN or infinity, so those become strings. Whole numbers below 9e15 are written as
// integers, so 3.0 answers 3; the bound stays under 2^53, up to which a double holds each integer
// exactly, and keeps the cast within long long.
ordered_json jsonNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
  return d;
}

// An object as answers name it: its path, or "[Class]" when it is off the stage.
std::string nameOf(const rt::DisplayObject& o) {
  std::string p = pathOf(o);
  return p.empty() ? "[" + o.className() + " (not on the stage)]" : p;
}

// Blanks and comments: a "#" that starts the line's first word, or a "#"
// word of its own after a command, ends what is read of the line. A "#"
// inside a word ("Lmc.#0", "#2") is a path segment, not a comment.
std::string withoutComment(const std::string& line) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t first = 0;
  while (first < line.size() && blank(line[first])) ++first;
  if (first < line.size() && line[first] == '#') return "";
  // Starting one past the first word's first character means line[i - 1] exists. "get Lmc.#0 #
  // note" is cut to "get Lmc.#0 ": the first # follows a dot, the second stands between blanks.
  for (std::size_t i = first + 1; i < line.size(); ++i) {
    if (line[i] == '#' && blank(line[i - 1]) && (i + 1 == line.size() || blank(line[i + 1]))) return line.substr(0, i);
  }
  return line;
}

// Walks up from the hit object, so a hit on something deep inside object counts as a hit on it. A
// null hit gives false.
bool isInside(const rt::DisplayObject* hit, const rt::DisplayObject* object) {
  for (const rt::DisplayObject* o = hit; o; o = o->parent())
    if (o == object) return true;
  return false;
}

ordered_json describeObject(const rt::DisplayObject& o) {
  ordered_json j;
  j["name"] = o.name();
  j["class"] = o.className();
  j["path"] = nameOf(o);
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o)) {
    j["currentFrame"] = clip->currentFrame();
    j["currentLabel"] = clip->currentLabel();
    j["totalFrames"] = clip->totalFrames();
  } else {
    // The frame keys are written as null for objects that are not movie clips, so a reader finds
    // them in each description.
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

// Counts the approximate size of an answer as it is built, so that a huge
// one fails before it takes the memory.
class AnswerBudget {
 public:
  explicit AnswerBudget(std::size_t limit) : limit_(limit) {}
  void spend(std::size_t bytes, const char* what) {
    // The total runs over the whole answer, and reaching the limit exactly is still allowed.
    // Quotes, escapes and some keys are not counted, so execute measures the finished text again.
    spent_ += bytes;
    if (spent_ > limit_)
      throw CommandError(std::string(what) + " is larger than the answer limit of " + std::to_string(limit_) +
                         " bytes");
  }

 private:
  std::size_t limit_;
  std::size_t spent_ = 0;
};

// The path is handed down instead of being worked out from the stage for each node: the parent's
// path plus segmentOf gives the child's.
ordered_json treeOf(const rt::DisplayObject& o, const std::string& path, int depth, AnswerBudget& budget) {
  ordered_json j;
  j["name"] = o.name();
  j["class"] = o.className();
  j["path"] = path;
  if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o)) {
    j["frame"] = clip->currentFrame();
    std::string label = clip->currentLabel();
    if (!label.empty()) j["label"] = label;
  }
  j["visible"] = o.visible();
  std::size_t size = 64 + o.name().size() + o.className().size() + path.size();
  if (auto* text = dynamic_cast<const rt::TextField*>(&o)) {
    j["text"] = text->text();
    size += text->text().size();
  }
  // Spent before the children are visited, so an oversized tree stops in the middle of the walk.
  budget.spend(size, "the tree");
  if (auto* c = dynamic_cast<const rt::Container*>(&o); c && c->numChildren() > 0) {
    ordered_json kids = ordered_json::array();
    // This bounds the recursion. The root has depth 0, so objects down to depth 65 are written,
    // and the children of one at depth 65 are replaced by a single "...".
    if (depth > 64) {
      kids.push_back("...");
    } else {
      // The main timeline adds no prefix: a child of "." is "Lmc", and a child of that is
      // "Lmc.#0".
      const std::string prefix = path == "." ? "" : path + ".";
      for (const auto& child : c->children())
        if (child) kids.push_back(treeOf(*child, prefix + segmentOf(*child, *c), depth + 1, budget));
    }
    j["children"] = kids;
  }
  return j;
}

// Every object on the stage with that instance name, in display order.
void collectNamed(const rt::DisplayObject& o, const std::string& name, std::vector<const rt::DisplayObject*>& out) {
  if (o.name() == name) out.push_back(&o);
  if (auto* c = dynamic_cast<const rt::Container*>(&o))
    for (const auto& child : c->children())
      if (child) collectNamed(*child, name, out);
}

// A value of the game's state as JSON. Lists and objects are numbered from 1
// in the order they are first written; one met again (shared, or containing
// itself) is written "<ref N>", so a value is never larger than what it holds.
class ValueWriter {
 public:
  // Bounds the recursion of write. The top value has depth 0, so 256 lists or objects may be
  // nested in each other, and the next one, at depth 256, fails.
  static constexpr int kMaxDepth = 256;
  explicit ValueWriter(AnswerBudget& budget) : budget_(budget) {}

  ordered_json write(const rt::Value& v, int depth = 0) {
    budget_.spend(8, "the value");
    switch (v.type()) {
      // An undefined list item becomes null, which keeps the positions of the items after it; an
      // undefined object member is left out further down.
      case rt::Value::Type::Undefined:
      case rt::Value::Type::Null: return nullptr;
      case rt::Value::Type::Bool: return *v.getBool();
      case rt::Value::Type::Int:
      case rt::Value::Type::UInt:
      case rt::Value::Type::Number: return jsonNumber(*v.getNumeric());
      case rt::Value::Type::Text:
        budget_.spend(v.getText()->size(), "the value");
        return *v.getText();
      case rt::Value::Type::Date: {
        std::string iso = rt::json::isoDate(v.date()->epochMs);
        if (iso.empty()) return nullptr;
        return iso;
      }
      case rt::Value::Type::Bytes: {
        // A byte takes at most three digits and a comma, hence 4 each, spent before the array is
        // built.
        budget_.spend(4 * v.bytes()->size(), "the value");
        ordered_json out = ordered_json::array();
        for (std::uint8_t b : *v.bytes()) out.push_back(static_cast<int>(b));
        return out;
      }
      case rt::Value::Type::Ref:
        // References are named and not followed: a display object by its path, others by what
        // describe answers.
        if (auto d = v.refAs<rt::DisplayObject>()) return nameOf(*d);
        return v.ref() ? v.ref()->describe() : std::string("null");
      case rt::Value::Type::List: {
        const rt::ListRef l = v.list();
        if (auto ref = seen(l.get(), depth)) return *ref;
        ordered_json out = ordered_json::array();
        for (const rt::Value& item : *l) out.push_back(write(item, depth + 1));
        return out;
      }
      case rt::Value::Type::Object: {
        const rt::ObjectRef o = v.object();
        if (auto ref = seen(o.get(), depth)) return *ref;
        ordered_json out = ordered_json::object();
        // The keys are unique already: append without the ordered map's search.
        auto& members = out.get_ref<ordered_json::object_t&>();
        for (const auto& [key, member] : *o) {
          if (member.isUndefined()) continue;  // as JSON.stringify leaves them out
          budget_.spend(key.size() + 4, "the value");
          members.emplace_back(key, write(member, depth + 1));
        }
        return out;
      }
    }
    return nullptr;
  }

 private:
  // "<ref N>" for a list or object written before; otherwise numbers it.
  std::optional<std::string> seen(const void* p, int depth) {
    // The number is given before the members are written, so a list that holds itself finds its
    // own entry: L = [L] writes ["<ref 1>"]. A list holding one object twice is number 1 itself,
    // writes the object in full as number 2, and then writes "<ref 2>".
    auto [it, added] = ids_.emplace(p, static_cast<int>(ids_.size()) + 1);
    if (!added) return "<ref " + std::to_string(it->second) + ">";
    // Tested after the lookup, so a reference to something already written is accepted at any
    // depth.
    if (depth >= kMaxDepth) throw CommandError("the value is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }

  AnswerBudget& budget_;
  std::unordered_map<const void*, int> ids_;
};

enum class LineRead { Line, TooLong, End };

// One line of input, without its newline; a line longer than the limit is
// read to its end and dropped.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  // any tells the end of the input from an empty line: a bare newline sets it and gives Line. A
  // last line without a newline counts as a line too.
  bool any = false, tooLong = false;
  char c;
  while (in.get(c)) {
    any = true;
    if (c == '\n') break;
    // Past the limit, characters are read and thrown away, so memory stays bounded and the next
    // call starts at a new line. A line of exactly limit bytes passes.
    if (line.size() < limit) {
      line.push_back(c);
    } else {
      tooLong = true;
    }
  }
  if (!any) return LineRead::End;
  return tooLong ? LineRead::TooLong : LineRead::Line;
}

ordered_json failure(const std::string& message) { return ordered_json{{"ok", false}, {"error", message}}; }

// Without an indent the answer stays on one line, as newlines inside strings are escaped. The
// replace handler turns bytes that are not valid UTF-8 into the replacement character instead of
// throwing; execute also calls this outside its try block, where an exception would reach the
// caller.
std::string dumpAnswer(const ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void HeadlessDriver::setScreenshotter(Screenshotter s) { screenshotter() = std::move(s); }

// When the start fails with a std::exception, construction still succeeds: app_ stays null, and
// run answers startError_ with status 2.
HeadlessDriver::HeadlessDriver(Options options) : options_(std::move(options)) { startApplication(std::nullopt); }

// Load stubs are set through static functions of MovieLoader and not on the application, so
// without this they could carry over to the next driver in the process. startApplication does not
// clear them.
HeadlessDriver::~HeadlessDriver() { rt::MovieLoader::clearLoadStubs(); }

// Serves both the first start, without a start time, and restart, which passes the epoch time the
// old loop had reached.
void HeadlessDriver::startApplication(std::optional<double> startEpochMs) {
  // The old application is destroyed before the new one is built, so this driver does not hold two
  // at once.
  app_.reset();
  startError_.clear();
  try {
    app_ = std::make_unique<Application>(options_, RunMode::Headless, startEpochMs);
    app_->start();
    app_->loop().runDue();  // the main movie loads on the first turn
  } catch (const std::exception& e) {
    // A start that failed halfway is dropped, so a non-null app_ means that start and the first
    // turn both came through.
    app_.reset();
    startError_ = e.what();
  }
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
  if (!app_) {
    rt::log::error(startError_);
    out << dumpAnswer(failure(startError_)) << "\n" << std::flush;
    return 2;
  }
  bool failed = false;
  std::string line;
  // SIGINT and SIGTERM end the run as a window's close request does.
  plat::CloseSignals signals;
  while (!quit_) {
    if (plat::CloseSignals::received()) break;
    const LineRead read = readLine(in, line, kMaxLineBytes);
    // A signal may arrive while the read blocks. It is looked at again here, so a line read
    // meanwhile is not executed.
    if (plat::CloseSignals::received()) break;
    if (read == LineRead::End) break;
    std::string answer =
        read == LineRead::TooLong
            ? dumpAnswer(failure("the command line is longer than " + std::to_string(kMaxLineBytes) + " bytes"))
            : execute(line);
    if (answer.empty()) continue;
    // This relies on ok being the first key, since ordered_json keeps insertion order, and on a
    // dump without blanks. A failure is remembered for the exit status, and the loop goes on.
    if (answer.rfind("{\"ok\":false", 0) == 0) failed = true;
    out << answer << "\n" << std::flush;
  }
  if (plat::CloseSignals::received()) {
    rt::log::info("a close signal ends the run");
    // app_ is null here when a restart has failed.
    if (app_) app_->close();
    return failed ? 1 : 0;
  }
  if (in.bad()) {
    out << dumpAnswer(failure("the commands could not be read")) << "\n" << std::flush;
    failed = true;
  }
  return failed ? 1 : 0;
}

std::string HeadlessDriver::execute(const std::string& rawLine) {
  // run has already turned away longer lines; this holds direct callers of execute to the same
  // limit.
  if (rawLine.size() > kMaxLineBytes)
    return dumpAnswer(failure("the command line is longer than " + std::to_string(kMaxLineBytes) + " bytes"));
  std::vector<std::string> w = splitWords(withoutComment(rawLine));
  // The empty string means no answer at all: run prints nothing and counts no failure.
  if (w.empty()) return "";
  ordered_json answer;
  answer["ok"] = true;
  try {
    if (!app_) throw CommandError("the run did not start: " + startError_);
    // These references belong to the present application. After a restart they dangle, so the code
    // behind the command branches goes through app_.
    Application& a = *app_;
    rt::Stage& stage = a.stage();
    const std::string& cmd = w[0];
    AnswerBudget budget(answerLimit_);
    // n counts the arguments without the command word.
    auto need = [&](std::size_t n, const char* usage) {
      if (w.size() != n + 1) throw CommandError(std::string("usage: ") + usage);
    };
    // The shared pointer keeps the object alive while handlers of a press or drag run, even if
    // they take it off the stage. When the main timeline is missing and a load error is known,
    // that reason is added to the message.
    auto resolve = [&](const std::string& path) -> std::shared_ptr<rt::DisplayObject> {
      PathLookup found = findByPath(path, stage, a.mainTimeline());
      if (found.object) return found.object;
      if (!a.mainTimeline() && a.mainLoadError()) found.error += ": " + *a.mainLoadError();
      throw CommandError(found.error);
    };

    if (cmd == "advance") {
      need(1, "advance MS");
      double ms = numberArg(w[1], "MS");
      if (ms < 0) throw CommandError("advance takes a time of 0 or more");
      if (ms > kMaxAdvanceMs)
        throw CommandError("advance takes at most " + rt::numberToString(kMaxAdvanceMs) + " ms (30 days) at a time");
      // In steps of at most an hour of virtual time, so that a close signal
      // ends even the longest advance soon.
      const double end = a.loop().nowMs() + ms;
      // The body runs at least once, so "advance 0" still calls the loop. 9000000 ms runs as
      // 3600000, 3600000 and 1800000. After a close signal the answer is still ok, and time tells
      // how far the clock got.
      do {
        const double left = end - a.loop().nowMs();
        a.loop().advance(left > kAdvanceStepMs ? kAdvanceStepMs : left);
      } while (a.loop().nowMs() < end && !plat::CloseSignals::received());
      answer["time"] = jsonNumber(a.loop().nowMs());
    } else if (cmd == "settle") {
      if (w.size() > 2) throw CommandError("usage: settle [MS]");
      double limit = w.size() == 2 ? numberArg(w[1], "MS") : 5000;
      if (limit < 0 || limit > kMaxSettleMs)
        throw CommandError("settle waits from 0 to " + rt::numberToString(kMaxSettleMs) + " ms");
      // The limit counts real time on the steady clock, not the loop's virtual time, because the
      // requests waited for complete in real time.
      auto startAt = std::chrono::steady_clock::now();
      // A remote load is also a request of the HTTP client: count it once.
      auto pending = [&] { return a.http().inFlight() + a.loader().localInFlight(); };
      // Due work runs before the first count, since it may start loads of its own.
      a.loop().runDue();
      while (pending() > 0 && !plat::CloseSignals::received()) {
        double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startAt).count();
        if (spent >= limit) break;
        // Each wait is at most 50 ms, so that the limit and a close signal are looked at again
        // soon. Rounding up makes 0.3 ms left a wait of 1 and not 0.
        a.http().waitForActivity(static_cast<int>(std::ceil(std::min(50.0, limit - spent))));
        a.loop().runDue();
      }
      // Running into the limit is no failure: the answer stays ok, and a pending above 0 shows
      // that loads are still open.
      answer["pending"] = pending();
      answer["time"] = jsonNumber(a.loop().nowMs());
    } else if (cmd == "press" || cmd == "release" || cmd == "click") {
      need(1, "press|release|click PATH");
      auto object = resolve(w[1]);
      if (!object->stage()) throw CommandError("'" + w[1] + "' is not on the stage");
      if (!shownOnScreen(*object)) throw CommandError("'" + w[1] + "' is not visible");
      const std::optional<rt::Point> at = pressPoint(*object, stage);
      if (!at) throw CommandError("'" + w[1] + "' has no part on the stage's area to press");
      const double cx = at->x, cy = at->y;
      // The target is what the point hits before any event: it is tested
      // and named first, so that what the press then changes (a caption
      // replaced, a panel closed) neither sends the event elsewhere nor turns
      // a press that reached the object into an error.
      auto hit = stage.targetAt(cx, cy);
      // Stored before the check below, because a failed answer takes these values along and so
      // tells where the point was and what it hit.
      answer["hit"] = hit ? nameOf(*hit) : std::string("stage");
      answer["x"] = jsonNumber(cx);
      answer["y"] = jsonNumber(cy);
      if (!isInside(hit.get(), object.get())) {
        throw CommandError("the " + cmd + " at the centre of '" + w[1] + "' would hit '" +
                           answer["hit"].get<std::string>() + "'; no event was sent");
      }
      // press sends only the down, release only the up, and click both in that order.
      if (cmd != "release") stage.pointerDown(cx, cy);
      if (cmd != "press") stage.pointerUp(cx, cy);
    } else if (cmd == "drag") {
      need(2, "drag FROM TO");
      auto from = resolve(w[1]);
      auto to = resolve(w[2]);
      if (!from->stage()) throw CommandError("'" + w[1] + "' is not on the stage");
      if (!shownOnScreen(*from)) throw CommandError("'" + w[1] + "' is not visible");
      const std::optional<rt::Point> start = pressPoint(*from, stage);
      if (!start) throw CommandError("'" + w[1] + "' has no part on the stage's area to press");
      if (!to->stage()) throw CommandError("'" + w[2] + "' is not on the stage");
      const std::optional<rt::Point> goal = pressPoint(*to, stage);
      if (!goal) throw CommandError("'" + w[2] + "' has no part on the stage's area");
      auto hit = stage.targetAt(start->x, start->y);
      answer["hit"] = hit ? nameOf(*hit) : std::string("stage");
      if (!isInside(hit.get(), from.get())) {
        throw CommandError("the drag from the centre of '" + w[1] + "' would press '" +
                           answer["hit"].get<std::string>() + "'; no event was sent");
      }
      // The pointer goes down, moves in steps with a frame between them, and
      // is released over the goal.
      constexpr int kSteps = 4;
      // At 25 frames a second this is 40 ms. The floor of 1 avoids a division by zero and caps the
      // step at 1000 ms.
      const double frameMs = 1000.0 / std::max(1.0, a.loop().frameRate());
      stage.pointerDown(start->x, start->y);
      for (int k = 1; k <= kSteps; ++k) {
        a.loop().advance(frameMs);
        // From x 100 to x 200 the moves go to 125, 150, 175 and 200. Both ends were fixed before
        // the pointer went down, so objects that move during the drag do not change its course.
        stage.pointerMove(start->x + (goal->x - start->x) * k / kSteps, start->y + (goal->y - start->y) * k / kSteps);
      }
      a.loop().advance(frameMs);
      // Tested before the release, whose handlers may change what lies there. The result is
      // reported and not compared with TO.
      auto over = stage.targetAt(goal->x, goal->y);
      answer["over"] = over ? nameOf(*over) : std::string("stage");
      stage.pointerUp(goal->x, goal->y);
      answer["x"] = jsonNumber(goal->x);
      answer["y"] = jsonNumber(goal->y);
    } else if (cmd == "pointer") {
      need(3, "pointer X Y down|up|move");
      double x = numberArg(w[1], "X"), y = numberArg(w[2], "Y");
      auto hit = stage.targetAt(x, y);
      // Unlike press, this sends the event whatever the point hits; hit only reports it. An
      // unknown action throws before any event is sent.
      if (w[3] == "down") stage.pointerDown(x, y);
      else if (w[3] == "up") stage.pointerUp(x, y);
      else if (w[3] == "move") stage.pointerMove(x, y);
      else throw CommandError("pointer takes down, up or move");
      answer["hit"] = hit ? nameOf(*hit) : std::string("stage");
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
      // The members are copied beside ok, so the description is not nested under a key of its own.
      for (auto& [k, v] : described.items()) answer[k] = v;
    } else if (cmd == "tree") {
      if (w.size() > 2) throw CommandError("usage: tree [PATH]");
      auto object = resolve(w.size() == 2 ? w[1] : ".");
      answer["tree"] = treeOf(*object, nameOf(*object), 0, budget);
    } else if (cmd == "find") {
      need(1, "find NAME");
      std::vector<const rt::DisplayObject*> named;
      collectNamed(stage, w[1], named);
      // Shown objects move to the front and display order holds within both groups, so with
      // visible at 2 the first two paths are the shown ones.
      std::stable_partition(named.begin(), named.end(), [](const rt::DisplayObject* o) { return shownOnScreen(*o); });
      ordered_json paths = ordered_json::array();
      int visible = 0;
      for (const rt::DisplayObject* o : named) {
        std::string p = nameOf(*o);
        budget.spend(p.size() + 3, "the list of paths");
        paths.push_back(std::move(p));
        if (shownOnScreen(*o)) ++visible;
      }
      answer["paths"] = std::move(paths);
      answer["visible"] = visible;
    } else if (cmd == "field") {
      need(1, "field NAME");
      auto v = a.field(w[1]);
      if (!v) throw CommandError("no field '" + w[1] + "'");
      ValueWriter writer(budget);
      answer["value"] = writer.write(*v);
      answer["type"] = v->typeName();
    } else if (cmd == "calls") {
      if (w.size() > 2) throw CommandError("usage: calls [SERVICE]");
      plat::ServiceDoubles* doubles = a.doubles();
      if (!doubles) throw CommandError("this run has no service doubles");
      std::vector<std::string> lines;
      if (w.size() == 2) {
        const auto names = doubles->serviceNames();
        std::string known;
        bool found = false;
        for (const std::string& n : names) {
          known += (known.empty() ? "" : ", ") + n;
          // The form of std::equal with both ends also compares the lengths, so a mere prefix of a
          // service name does not match. The casts are needed because tolower is undefined for
          // negative char values.
          if (std::equal(n.begin(), n.end(), w[1].begin(), w[1].end(), [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
              }))
            found = true;
        }
        if (!found) throw CommandError("unknown service '" + w[1] + "' (known: " + known + ")");
        lines = doubles->calls(w[1]);
      } else {
        lines = doubles->calls();
      }
      ordered_json list = ordered_json::array();
      for (std::string& l : lines) {
        budget.spend(l.size() + 3, "the list of calls");
        list.push_back(std::move(l));
      }
      answer["calls"] = std::move(list);
    } else if (cmd == "screenshot") {
      need(1, "screenshot FILE.png");
      std::string error;
      // An installed screenshotter takes precedence over the application's headless renderer.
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
      // Handled before the check for doubles, so load stubs also work in a run without them.
      if (w[1] == "load") {
        // stub load NAME fail | stub load NAME delay MS | stub load NAME normal
        if (w[3] == "fail" && w.size() == 4) rt::MovieLoader::setLoadStub(w[2], rt::MovieLoader::LoadStub{true, 0});
        else if (w[3] == "delay" && w.size() == 5)
          rt::MovieLoader::setLoadStub(w[2], rt::MovieLoader::LoadStub{false, numberArg(w[4], "MS")});
        else if (w[3] == "normal" && w.size() == 4) rt::MovieLoader::setLoadStub(w[2], std::nullopt);
        else throw CommandError("usage: stub load NAME fail|delay MS|normal");
        answer["stubbed"] = w[2];
        return dumpAnswer(answer);
      }
      if (!a.doubles()) throw CommandError("this run has no service doubles");
      std::string outcome = w[3];
      // The outcome was split at its blanks and is joined again with single ones, so a longer run
      // of blanks is not kept.
      for (std::size_t i = 4; i < w.size(); ++i) outcome += " " + w[i];
      auto r = a.doubles()->stub(w[1], w[2], outcome);
      if (!r.ok) throw CommandError(r.error);
    } else if (cmd == "restart") {
      need(0, "restart");
      // Read first, because startApplication destroys the loop it comes from.
      double now = a.loop().epochMs();
      startApplication(now);
      if (!app_) throw CommandError("the run did not start again: " + startError_);
    } else if (cmd == "quit") {
      need(0, "quit");
      quit_ = true;
    } else {
      throw CommandError("unknown command '" + cmd + "'");
    }
    // The game closed the application (a quit outside a level): the run ends
    // after this answer, as a window would close.
    if (app_ && app_->lifecycle().closeRequested()) {
      answer["closed"] = true;
      quit_ = true;
    }
  } catch (const CommandError& e) {
    ordered_json failed = failure(e.what());
    // What the command had already stored goes along with the error. ok is skipped because it is
    // still true in answer and would overwrite the false.
    for (auto& [k, v] : answer.items())
      if (k != "ok") failed[k] = v;
    return dumpAnswer(failed);
  } catch (const std::exception& e) {
    return dumpAnswer(failure(std::string("internal error: ") + e.what()));
  }
  std::string text = dumpAnswer(answer);
  // The budget only estimates, and most commands do not use it, so the finished text is measured
  // here.
  if (text.size() > answerLimit_)
    return dumpAnswer(failure("the answer is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                              std::to_string(answerLimit_)));
  return text;
}

}  // namespace app
