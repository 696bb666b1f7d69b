// The themed sets of in-level UI classes (CL_UI/themed_sets.def): the table
// of prefixes and roles, the class names it gives, their registration, and
// the small steps that the roles' set-ups share.
//
// A level builds its play screen by asking the shell's getClass for
// prefix + role. The UI library's movie holds each role once, under the
// Emberlattice prefix; a name of another prefix is registered here as an
// alias: it makes the Emberlattice symbol through the class domain it was
// asked in and gives the instance its own class name. So the four sets have
// one definition and cannot drift apart.
//
// The set-ups never assume a child: a level movie downloaded from an older
// library may lack one, and a missing child is skipped and said on the log.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
class DisplayObject;
class Event;
}  // namespace rt

namespace shell {
class GameShell;
}

namespace cl_ui {

class CommonCode;

struct ThemeRow {
  std::string_view prefix;
  std::string_view hudStageHandler;  // the name the play HUD's on-stage handler has in this set
};
struct RoleRow {
  std::string_view role;
  std::string_view behaviour;  // the registered class of its symbol; empty: a clip without code
};

// The prefix whose names the movie authors.
inline constexpr std::string_view kAuthoredTheme = "Emberlattice";

std::span<const ThemeRow> themes();
std::span<const RoleRow> themedRoles();
// prefix + role.
std::string themedClassName(std::string_view prefix, std::string_view role);
// The theme whose prefix starts the class name, or null.
const ThemeRow* themeOfClass(std::string_view className);

// The roles' behaviour classes and the aliases of every prefix but the
// authored one. Registering twice changes nothing.
void registerThemedSets(rt::ClassRegistry& registry);

// ---- shared steps of the set-ups ----
namespace themed {

// The shell behind CommonCode's rootAccess, or null (said on the log with
// what was left undone).
std::shared_ptr<shell::GameShell> shellFor(const rt::MovieClip& clip, std::string_view step);
// The part at the dotted path below the clip, or null (said on the log).
std::shared_ptr<rt::DisplayObject> part(const rt::MovieClip& clip, std::string_view path);
template <class T>
std::shared_ptr<T> partAs(const rt::MovieClip& clip, std::string_view path) {
  return std::dynamic_pointer_cast<T>(part(clip, path));
}
// A press on the part calls the CommonCode handler; wiring it again changes nothing.
void wirePress(const rt::MovieClip& clip, std::string_view path, void (CommonCode::*handler)(rt::Event&));
void writeText(const rt::MovieClip& clip, std::string_view path, const std::string& text);
void writeNumber(const rt::MovieClip& clip, std::string_view path, double value);
void stopAt(const rt::MovieClip& clip, std::string_view path, int frame);
void show(const rt::MovieClip& clip, std::string_view path, bool shown);
// The higher of two prices is asked from 10 completed levels on.
bool higherPrices(const shell::GameShell& g);

}  // namespace themed

}  // namespace cl_ui
