/*
 * Expands one definition list into a theme table and a role table, then registers a factory for
 * each pairing of a role with a prefix other than the authored one. Such a factory makes the
 * authored symbol through the class domain that asked and renames the instance. The themed
 * functions are tolerant steps for set-up code: they look a part up by its path, and a missing
 * part leads to a log line instead of a failure. Handlers and the shell are reached through the
 * CommonCode singleton.
 */
#include "CL_UI/themed_sets.h"

#include <array>

#include "CL_UI/common_code.h"
#include "CL_UI/themed_hud.h"
#include "CL_UI/themed_panels.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace cl_ui {

namespace {

// The list is expanded twice; here DH_ROLE is empty, so only theme rows remain. The stringized
// tokens are literals, which keeps the string_views valid for the whole run.
constexpr ThemeRow kThemes[] = {
#define DH_THEME(prefix, handler) {#prefix, #handler},
#define DH_ROLE(role, behaviour)
#include "CL_UI/themed_sets.def"
#undef DH_THEME
#undef DH_ROLE
};

// Unlike role, behaviour is not stringized, so the list itself must supply a string there,
// possibly an empty one.
constexpr RoleRow kRoles[] = {
#define DH_THEME(prefix, handler)
#define DH_ROLE(role, behaviour) {#role, behaviour},
#include "CL_UI/themed_sets.def"
#undef DH_THEME
#undef DH_ROLE
};

// prefix + role of another set: the authored symbol of the role, under its
// own class name.
std::shared_ptr<rt::Referent> makeAlias(const rt::ClassContext& context, const ThemeRow& theme, std::string_view role) {
  const std::string authored = themedClassName(kAuthoredTheme, role);
  if (!context.domain) {
    rt::log::warn(context.className + ": asked outside a class domain; " + authored + " cannot be found");
    return nullptr;
  }
  std::shared_ptr<rt::Referent> made = context.domain->instantiate(authored);
  // Both casts give null for a null or unrelated object, so whatever the domain returned is passed
  // on unchanged in that case.
  if (auto display = std::dynamic_pointer_cast<rt::DisplayObject>(made)) display->setClassName(context.className);
  if (auto hud = std::dynamic_pointer_cast<ThemedPlayHud>(made)) hud->nameStageHandler(theme);
  return made;
}

}  // namespace

std::span<const ThemeRow> themes() { return kThemes; }
std::span<const RoleRow> themedRoles() { return kRoles; }

std::string themedClassName(std::string_view prefix, std::string_view role) {
  return std::string(prefix) + std::string(role);
}

// The first matching row wins, so a prefix that begins another one would have to stand after it.
// The role is not checked: a known prefix with an unknown role still gives its theme.
const ThemeRow* themeOfClass(std::string_view className) {
  for (const ThemeRow& theme : kThemes)
    if (className.starts_with(theme.prefix)) return &theme;
  return nullptr;
}

void registerThemedSets(rt::ClassRegistry& registry) {
  registry.add<ThemedPlayHud>("ThemedPlayHud");
  registry.add<ThemedHintBox>("ThemedHintBox");
  registry.add<ThemedLevelComplete>("ThemedLevelComplete");
  registry.add<ThemedPuzzleFrame>("ThemedPuzzleFrame");
  registry.add<ThemedSettingsPanel>("ThemedSettingsPanel");
  registry.add<ThemedSolveOffer>("ThemedSolveOffer");
  for (const ThemeRow& theme : kThemes) {
    // An alias under the authored prefix would have makeAlias instantiate the very name it is
    // making.
    if (theme.prefix == kAuthoredTheme) continue;
    for (const RoleRow& role : kRoles) {
      // The lambda outlives the loop; its captured references stay valid because they refer to
      // elements of the static tables, not to copies.
      registry.add(themedClassName(theme.prefix, role.role), rt::ClassKind::Clip,
                   [&theme, &role](const rt::ClassContext& context) { return makeAlias(context, theme, role.role); });
    }
  }
}

namespace themed {

std::shared_ptr<shell::GameShell> shellFor(const rt::MovieClip& clip, std::string_view step) {
  std::shared_ptr<shell::GameShell> g = CommonCode::getInstance()->root();
  if (!g) rt::log::warn(clip.describe() + ": no shell has been handed over yet; " + std::string(step) + " left out");
  return g;
}

std::shared_ptr<rt::DisplayObject> part(const rt::MovieClip& clip, std::string_view path) {
  std::shared_ptr<rt::DisplayObject> found = rt::pathOf(&clip, path);
  if (!found) rt::log::warn(clip.describe() + " has no " + std::string(path) + "; skipped");
  return found;
}

void wirePress(const rt::MovieClip& clip, std::string_view path, void (CommonCode::*handler)(rt::Event&)) {
  if (auto control = part(clip, path))
    control->addEventListener(rt::events::press,
                              rt::DisplayObject::Listener::method(CommonCode::getInstance().get(), handler));
}

namespace {

// Says that the part at path is not of the kind a step needs.
void skipped(const rt::MovieClip& clip, std::string_view path, const char* kind) {
  rt::log::warn(clip.describe() + ": " + std::string(path) + " is no " + kind + "; skipped");
}

}  // namespace

void writeText(const rt::MovieClip& clip, std::string_view path, const std::string& text) {
  std::shared_ptr<rt::DisplayObject> found = part(clip, path);
  if (!found) return;
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(found)) field->setText(text);
  else skipped(clip, path, "text field");
}

void writeNumber(const rt::MovieClip& clip, std::string_view path, double value) {
  std::shared_ptr<rt::DisplayObject> found = part(clip, path);
  // A missing part was already logged by part, so only a found one is reported as the wrong kind.
  if (found && !rt::setNumberText(found, value)) skipped(clip, path, "text field");
}

void stopAt(const rt::MovieClip& clip, std::string_view path, int frame) {
  std::shared_ptr<rt::DisplayObject> found = part(clip, path);
  if (found && !std::dynamic_pointer_cast<rt::MovieClip>(found)) skipped(clip, path, "clip");
  rt::stopAt(found, frame);
}

void show(const rt::MovieClip& clip, std::string_view path, bool shown) { rt::show(part(clip, path), shown); }

// The limit is inclusive: 9 gives false, 10 gives true.
bool higherPrices(const shell::GameShell& g) { return g.LearderValue >= 10; }

}  // namespace themed

}  // namespace cl_ui
