/*
 * Builds the application, opens a window on its loop and stage, connects quality changes, adverts
 * and close signals, then stays in the window's run until that returns and closes the application.
 */
#include "app/window_run.h"

#include <memory>

#include "app/application.h"
#include "platform/lifecycle/close_signals.h"
#include "platform/services/ad_clip.h"
#include "platform/window/window_app.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"

namespace app {

int runWindow(const Options& options) {
  // Declared outside the try and ahead of the window, presenter and signals, so it is destroyed
  // after them; all three were given its loop.
  std::unique_ptr<Application> application;
  try {
    application = std::make_unique<Application>(options, RunMode::Window);
  } catch (const std::exception& e) {
    rt::log::error(e.what());
    return 2;
  }
  Application& a = *application;
  plat::WindowApp window(a.loop(), a.stage());
  std::string error;
  if (!window.open(&error)) {
    rt::log::error("cannot open the window: " + error);
    return 2;
  }
  a.lifecycle().onQualityChange([&window](plat::Quality q) { window.setQuality(q); });

  // The placeholder adverts show on a layer above the game.
  auto adLayer = std::make_shared<rt::Container>();
  adLayer->setName("adLayer");
  plat::DisplayAdPresenter presenter(a.loop(), adLayer);
  a.services().setAdPresenter(&presenter);

  // Ctrl-C and SIGTERM close the window as its close request does.
  plat::CloseSignals signals(a.loop(), [&a] { a.lifecycle().requestClose(); });
  a.start();
  a.loop().runDue();
  a.stage().addChild(adLayer);
  window.run();
  a.close(!window.active());
  // The presenter is a local destroyed before the application, so the services must drop its
  // address first.
  a.services().setAdPresenter(nullptr);
  return 0;
}

}  // namespace app
