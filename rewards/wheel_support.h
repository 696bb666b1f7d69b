// What the two spin wheels share: the bag of stop angles, the winner under
// the pointer, and the small display steps of their panels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/value/value.h"

namespace rt {
class EventLoop;
}

namespace rewards {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

rt::EventLoop& loop();

// The daily wheel's prize of a segment (1 to 10) at a tier; a tier outside
// 1 to 3 counts as 0.
std::int32_t dailyPrize(std::int32_t wheelpurchase, int segment);

// A bag function over `source`: each call pops one angle of its own copy of
// the current cycle (kept in `last`); an empty copy is refilled from
// `shuffled`, shuffled in place, after `shuffled` is refilled from `source`
// when empty. The fields are read at each call, so a field given a new list
// is the one used.
rt::Value makeBag(rt::ListRef& source, rt::ListRef& shuffled, double& last,
                  std::function<void(const rt::ListRef&)> shuffler);
// Fisher-Yates from the game's random source: i from the length down to 1,
// j uniform in 0 .. i - 1, elements i - 1 and j swapped.
void shuffle(const rt::ListRef& list);

// The first of the hit areas h1 .. h<count> of the panel's face spinner1
// whose box meets the pointer sp's; 0 when none does.
int winningSegment(const ObjectPtr& panel, int count);

// The layer holds the panel and nothing else (the panel of an earlier title
// screen goes).
void holdOnly(const ObjectPtr& layer, const ObjectPtr& panel);
void press(const ObjectPtr& control, const rt::DisplayObject::Listener& handler);
void unpress(const ObjectPtr& control, const rt::DisplayObject::Listener& handler);
// Whether a control and what it holds take presses.
void takesPresses(const ObjectPtr& control, bool takes);
void showLanguage(const ObjectPtr& clip, const std::string& language);
void showText(const ObjectPtr& field, const std::string& text);
std::string twoDigits(std::int32_t n);

}  // namespace rewards
