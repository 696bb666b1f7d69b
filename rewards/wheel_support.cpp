/*
 * Draws the wheels' stop angles, finds the segment under the pointer and carries out small steps
 * on their panels. A bag made by makeBag hands out shuffled angles one at a time; once the face
 * has turned to one, winningSegment reads the result from the display. The display helpers skip a
 * null or unsuitable object, so callers can pass on whatever a lookup gave them.
 */
#include "rewards/wheel_support.h"

#include <utility>
#include <vector>

#include "CL_UI/language_frames.h"
#include "runtime/core/random.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"

namespace rewards {

rt::EventLoop& loop() { return *shell::Environment::current().loop; }

// The three fields are captured by reference and must outlive the returned function. With a source
// of 10 and 20 shuffled to 20, 10, the calls give 10, then 20, and the third call shuffles again.
rt::Value makeBag(rt::ListRef& source, rt::ListRef& shuffled, double& last,
                  std::function<void(const rt::ListRef&)> shuffler) {
  // Shared, so that copies of the function value draw from one cycle.
  auto cycle = std::make_shared<std::vector<rt::Value>>();
  return rt::Value::makeFunction([&source, &shuffled, &last, cycle, shuffler](const std::vector<rt::Value>&) {
    if (cycle->empty()) {
      if (!shuffled) shuffled = rt::makeList();
      // A list that is still full is only reordered; a changed source counts once the list has
      // been emptied.
      if (shuffled->empty() && source)
        for (std::size_t i = 0; i < source->size(); ++i) shuffled->push(source->at(i));
      shuffler(shuffled);
      for (std::size_t i = 0; i < shuffled->size(); ++i) cycle->push_back(shuffled->at(i));
    }
    // No angles anywhere: the answer is 0 and the last angle stays as it was.
    if (cycle->empty()) return rt::Value(0.0);
    last = cycle->back().toNumber();
    cycle->pop_back();
    return rt::Value(last);
  });
}

void shuffle(const rt::ListRef& list) {
  if (!list) return;
  // Stopping at 1 keeps the unsigned index from passing below 0, and an empty list never enters
  // the loop.
  for (std::size_t i = list->size(); i >= 1; --i) {
    const auto j = static_cast<std::size_t>(rt::Random::global().between(0, static_cast<std::int64_t>(i) - 1));
    rt::Value a = list->at(i - 1);
    list->set(i - 1, list->at(j));
    list->set(j, std::move(a));
  }
}

int winningSegment(const ObjectPtr& panel, int count) {
  const ObjectPtr pointer = rt::partOf(panel, "sp");
  const ObjectPtr face = rt::partOf(panel, "spinner1");
  if (!pointer || !face) return 0;
  // The lowest number wins when the pointer meets two areas: touching h2 and h3 gives 2.
  for (int k = 1; k <= count; ++k) {
    const ObjectPtr area = rt::partOf(face, "h" + std::to_string(k));
    if (area && area->hitTestObject(*pointer)) return k;
  }
  return 0;
}

void holdOnly(const ObjectPtr& layer, const ObjectPtr& panel) {
  auto holder = std::dynamic_pointer_cast<rt::Container>(layer);
  if (!holder || !panel) return;
  // Counts down because each removal shifts the children above it.
  for (int i = holder->numChildren() - 1; i >= 0; --i)
    if (holder->getChildAt(i) != panel) holder->removeChildAt(i);
  if (panel->parent() != holder.get()) holder->addChild(panel);
}

void press(const ObjectPtr& control, const rt::DisplayObject::Listener& handler) {
  if (control) control->addEventListener(rt::events::press, handler);
}

void unpress(const ObjectPtr& control, const rt::DisplayObject::Listener& handler) {
  if (control) control->removeEventListener(rt::events::press, handler);
}

void takesPresses(const ObjectPtr& control, bool takes) {
  if (!control) return;
  control->setMouseEnabled(takes);
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(control)) holder->setMouseChildren(takes);
}

void showLanguage(const ObjectPtr& clip, const std::string& language) {
  if (auto text = std::dynamic_pointer_cast<cl_ui::LanguageFrameClip>(clip)) text->showLanguage(language);
}

void showText(const ObjectPtr& field, const std::string& text) {
  if (auto f = std::dynamic_pointer_cast<rt::TextField>(field)) f->setText(text);
}

// 7 gives 07 and 12 stays 12; n is expected to be 0 or more.
std::string twoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace rewards
