// The start-up's design movies: loaded one after another into the shell's
// own class domain, where the shell makes their classes by name.
#include <filesystem>
#include <string>

#include "menus/menus_part.h"
#include "runtime/content/movie_loader.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

void MenusPart::loadSwf() {
  shell::GameShell& g = shell();
  const shell::Environment& env = shell::Environment::current();
  EFFNO += 1;
  if (!g.arrSwfUrl || EFFNO < 0 || static_cast<std::size_t>(EFFNO) >= g.arrSwfUrl->size()) return;
  const rt::Value entry = g.arrSwfUrl->at(static_cast<std::size_t>(EFFNO));
  const auto name = entry.getText();
  // A new loader per movie; the UI library's load keeps its own.
  g.sndloader = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  g.sndloader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &MenusPart::graphicsLoaded));
  g.sndloader->addErrorListener(rt::MovieLoader::ErrorListener::method(this, &MenusPart::graphicsLoadFailed));
  g.sndloader->loadPackaged(name ? std::string(*name) : std::string(), g.sndlc.applicationDomain);
}

void MenusPart::graphicsLoaded(rt::MovieLoader&) {
  shell::GameShell& g = shell();
  const auto last = g.arrSwfUrl ? static_cast<std::int32_t>(g.arrSwfUrl->size()) - 1 : -1;
  if (EFFNO < last) {
    loadSwf();
    return;
  }
  g.designMoviesLoaded();
}

void MenusPart::graphicsLoadFailed(rt::MovieLoader& failed, const rt::MovieLoadError& error) {
  shell().startupMovieFailed(std::filesystem::path(failed.source()).stem().string(), error.text());
}

}  // namespace menus
