/*
 * Passes the caller's registry through seven subsystems in turn, shell first and level_road last,
 * and keeps no state of its own; a subsystem joins by its header here and a call below.
 */
#include "app/register_classes.h"

#include "CL_UI/register.h"
#include "DesignPanel/register.h"
#include "level/game_container.h"
#include "level_road/mini_game_movie.h"
#include "levels/level1/rgamecontainer1.h"
#include "panels/register.h"
#include "runtime/content/class_registry.h"
#include "shell/register.h"

namespace app {

void registerAllClasses(rt::ClassRegistry& registry) {
  shell::registerClasses(registry);
  cl_ui::registerClasses(registry);
  design_panel::registerClasses(registry);
  panels::registerClasses(registry);
  level::registerClasses(registry);
  level1::registerClasses(registry);
  level_road::registerClasses(registry);
}

}  // namespace app
