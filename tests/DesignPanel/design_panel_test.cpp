#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"

namespace {

class DesignPanelLoad : public ::testing::Test {
 protected:
  DesignPanelLoad() {
    global = rt::ClassDomain::createGlobal("app", registry);
    domain = rt::ClassDomain::create("shell", global);
    rt::MovieLoader::Options options;
    options.registry = &registry;
    loader = std::make_unique<rt::MovieLoader>(loop, DH_SOURCE_DATA_DIR, options);
    loader->addErrorListener(rt::MovieLoader::ErrorListener::anonymous(
        [this](rt::MovieLoader&, const rt::MovieLoadError& e) { error = e.text(); }));
    loader->loadPackaged("DesignPanel", domain);
    loop.runDue();
  }

  rt::EventLoop loop;
  rt::ClassRegistry registry;
  std::shared_ptr<rt::ClassDomain> global;
  std::shared_ptr<rt::ClassDomain> domain;
  std::unique_ptr<rt::MovieLoader> loader;
  std::string error;
};

TEST_F(DesignPanelLoad, TheLevelSkipHolderRestsOnFrameOneWithItsPanel) {
  ASSERT_TRUE(loader->loaded()) << error;
  auto holder = std::dynamic_pointer_cast<rt::MovieClip>(domain->instantiate("levelskip_mc"));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->currentFrame(), 1);
  EXPECT_FALSE(holder->isPlaying());
  // Asking for frame 2 sends it straight back, and the panel stays reachable.
  auto panel = holder->getChildByName("mcSkiplevel");
  ASSERT_NE(panel, nullptr);
  holder->gotoAndStop(2);
  EXPECT_EQ(holder->currentFrame(), 1);
  EXPECT_EQ(holder->getChildByName("mcSkiplevel"), panel);
  EXPECT_GT(panel->width(), 0);
}

}  // namespace
