// Effects, menu music and class lookup of the hub, on the recording sound
// backend and class domains of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/recording_sound_system.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace {

// What the main movie and the UI library define for the shell: the effect
// classes, the menu music and a clip defined in two domains with different
// frame counts, so a test can tell which domain made an instance.
constexpr const char* kShellMovie = R"(duskhollow-movie 1
movie shelltest
root shellRoot
clip shellRoot
end
sound click class arrowsnd
  tone 440 100
end
sound pop class panelpop
  tone 500 100
end
sound arrow class levelarrow
  tone 550 100
end
sound bonus class bonussnd
  tone 600 100
end
sound claim class claimsnd
  tone 650 100
end
sound coin class coin
  tone 700 300
end
sound music class bgSnd
  tone 220 2000
end
clip both class Twice
  frames 2
end
clip onlyShell class ShellOnly
  frames 4
end
clip bar class Scrollbar
end
end-movie
)";

// Only Twice overlaps with the shell movie, with 3 frames against the shell's 2, so an instance of
// 3 frames can have come only from here. The root names the behaviour LibraryRoot, which has to be
// in the registry in use when this movie is loaded.
constexpr const char* kLibraryMovie = R"(duskhollow-movie 1
movie uitest
root uiRoot
clip uiRoot behaviour LibraryRoot
end
clip both class Twice
  frames 3
end
end-movie
)";

// Twice has 5 frames here, a count neither other movie uses, and btnclick_1 is defined in no other
// movie. A lookup that finds btnclick_1 must therefore have asked the level's domain.
constexpr const char* kLevelMovie = R"(duskhollow-movie 1
movie leveltest
root levelRoot
clip levelRoot
end
sound click class btnclick_1
  tone 1200 60
end
clip both class Twice
  frames 5
end
end-movie
)";

// The UI library's root: its first frame leaves the bridge object in the
// member commonObj.
class LibraryRoot : public rt::MovieClip {
 public:
  // The initialiser of bridge runs before the constructor body although the member is declared
  // below it, so commonObj receives the finished object and not a null reference.
  LibraryRoot() { members().set("commonObj", rt::Value(bridge)); }
  rt::ObjectRef bridge = rt::makeObject();
};

// Empty because only its type matters. No movie mentions it, so a lookup can reach it only through
// the name it is registered under.
class GlobalWidget : public rt::MovieClip {};

// InlineHub is a base class, so its loop, registry and global domain exist before the stage and
// the sound system are built on the loop. Each test gets a fresh fixture, and with it a hub
// without a library domain, which tests set through sndAD when they need one.
class SoundsTest : public ::testing::Test, public test_support::InlineHub {
 protected:
  SoundsTest() : InlineHub({.globalDomain = "test-global"}) {
    // Both classes are registered before any movie is loaded, so LibraryRoot is already known when
    // a test loads the library movie through the fixture.
    registry.add<LibraryRoot>("LibraryRoot");
    registry.add<GlobalWidget>("GlobalWidget");
    shellDomain = rt::ClassDomain::create("shell", global);
    load(kShellMovie, shellDomain);

    // The environment is filled before the hub is made, so the hub can rely on it from its
    // constructor on. Stage and sound are passed as bare pointers: the fixture keeps the ownership
    // and has to outlive their use.
    shell::Environment& env = shell::Environment::current();
    env.stage = stage.get();
    env.sound = &sound;
    env.shellDomain = shellDomain;

    hub = std::make_shared<shell::GameShell>();
    // Both switches are turned on explicitly, so silence in a test comes from what that test
    // changed and not from a default of the hub.
    hub->effctsound = true;
    hub->bgsoundon = true;
  }

  // Keeps the order of the records, so comparing the result with a list checks names, order and
  // number of plays in one go.
  std::vector<std::string> playedNames() {
    std::vector<std::string> names;
    for (const plat::SoundRecord& r : sound.records()) names.push_back(r.name);
    return names;
  }

  // Gives -1 both for a null instance and for one that is not a clip, such as a sound. Callers
  // that have to tell the two apart must test the pointer as well.
  static int framesOf(const std::shared_ptr<rt::Referent>& instance) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(instance);
    return clip ? clip->totalFrames() : -1;
  }

  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  plat::RecordingSoundSystem sound{loop};
  std::shared_ptr<rt::ClassDomain> shellDomain;
  std::shared_ptr<shell::GameShell> hub;
};

TEST_F(SoundsTest, ShortcutsPlayTheirEffectOnceAtFullVolume) {
  struct Case {
    const char* shortcut;
    std::function<void(shell::GameShell&)> call;
    const char* effect;  // null: plays nothing
  };
  const std::vector<Case> cases = {
      {"ClickSound", [](shell::GameShell& s) { s.ClickSound(); }, "arrowsnd"},
      {"btnSoundFun", [](shell::GameShell& s) { s.btnSoundFun(); }, "arrowsnd"},
      {"panelSoundFun", [](shell::GameShell& s) { s.panelSoundFun(); }, "panelpop"},
      {"levelarrowSound", [](shell::GameShell& s) { s.levelarrowSound(); }, "levelarrow"},
      {"bonusSoundFun", [](shell::GameShell& s) { s.bonusSoundFun(); }, "bonussnd"},
      {"claimSoundFun", [](shell::GameShell& s) { s.claimSoundFun(); }, "claimsnd"},
      {"giftboxsnd", [](shell::GameShell& s) { s.giftboxsnd(); }, nullptr},
      {"giftdropsnd", [](shell::GameShell& s) { s.giftdropsnd(); }, nullptr},
      {"loaderSound", [](shell::GameShell& s) { s.loaderSound(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut);
    // The hub is shared by all cases, so the records are emptied before each call; otherwise the
    // size check would count the plays of earlier cases too.
    sound.clearRecords();
    c.call(*hub);
    if (!c.effect) {
      EXPECT_TRUE(sound.records().empty());
      // The channel is not looked at for silent cases: mySoundChanel1 may still hold the one that
      // an earlier case left there.
      continue;
    }
    ASSERT_EQ(sound.records().size(), 1u);
    const plat::SoundRecord& r = sound.records().front();
    EXPECT_EQ(r.name, c.effect);
    EXPECT_EQ(r.loops, 1);
    EXPECT_EQ(r.startMs, 0);
    EXPECT_EQ(r.volume, 1);
    ASSERT_TRUE(hub->mySoundChanel1);
    // Comparing ids shows that the field was replaced by this play. A check for non-null alone
    // would also pass with the channel of the case before.
    EXPECT_EQ(hub->mySoundChanel1->id(), r.channelId);
  }
}

TEST_F(SoundsTest, EffectsOffPlayNothingButLeaveAPlayingEffectAlone) {
  hub->Playsound("coin");
  plat::SoundChannelRef first = hub->mySoundChanel1;
  // The clock is not advanced in this test, so coin cannot run out by itself; if it stops,
  // something stopped it.
  ASSERT_TRUE(first && first->playing());

  hub->effctsound = false;
  hub->Playsound("arrowsnd");
  hub->ClickSound();
  hub->panelSoundFun();

  EXPECT_EQ(playedNames(), std::vector<std::string>{"coin"});
  EXPECT_TRUE(first->playing());
  EXPECT_EQ(hub->mySoundChanel1, first);
  // soundStop still stops the effects channel.
  hub->soundStop();
  EXPECT_FALSE(first->playing());
}

TEST_F(SoundsTest, AMissingClassPlaysNothing) {
  hub->Playsound("arrowsnd");
  plat::SoundChannelRef before = hub->mySoundChanel1;
  // Unknown names and classes that are not sounds alike.
  hub->Playsound("nosuchsound");
  // Twice does exist in the shell's domain, but as a clip, so the lookup succeeds and the result
  // still must not be played.
  hub->Playsound("Twice");
  EXPECT_EQ(playedNames(), std::vector<std::string>{"arrowsnd"});
  // A failed lookup has to leave the field as it was, so that soundStop can still reach the last
  // effect that did start.
  EXPECT_EQ(hub->mySoundChanel1, before);
}

TEST_F(SoundsTest, EffectsOverlapAndSoundStopEndsOnlyTheLast) {
  hub->Playsound("coin");
  plat::SoundChannelRef first = hub->mySoundChanel1;
  // Coin lasts 300 ms and arrowsnd 100 ms. At 50 ms coin has 250 ms left, so both sound together
  // without either being near its end.
  loop.advance(50);
  hub->Playsound("arrowsnd");
  plat::SoundChannelRef second = hub->mySoundChanel1;
  ASSERT_NE(first, second);
  EXPECT_TRUE(first->playing());
  EXPECT_TRUE(second->playing());

  hub->soundStop();
  EXPECT_TRUE(first->playing());
  EXPECT_FALSE(second->playing());
  loop.advance(300);
  // The clock is now at 350 ms, past coin's 300. The state is compared, not just playing(),
  // because Completed tells a natural end from a stop.
  EXPECT_EQ(first->state(), plat::SoundState::Completed);
}

TEST_F(SoundsTest, MenuMusicLoopsForEverAndRestartsFromTheBeginning) {
  hub->Playsound("coin");
  plat::SoundChannelRef effect = hub->mySoundChanel1;

  hub->gamesound1();
  ASSERT_TRUE(hub->mySoundChanel);
  plat::SoundChannelRef music = hub->mySoundChanel;
  EXPECT_EQ(music->name(), "bgSnd");
  // The largest signed 32-bit value: a finite count that serves as endless, since at 2 s a pass it
  // would take over a century to use up.
  EXPECT_EQ(music->loops(), 2147483647);
  EXPECT_EQ(music->startMs(), 0);
  EXPECT_EQ(music->volume(), 1);
  EXPECT_EQ(hub->mySoundTransform.volume, 1);
  // Every other sound is silenced, the effect included.
  EXPECT_FALSE(effect->playing());
  EXPECT_EQ(sound.playingCount(), 1u);

  // The tone lasts 2000 ms, so 5000 ms falls in its third pass.
  loop.advance(5000);  // past the tone's length: still looping
  EXPECT_TRUE(music->playing());

  // Called while the music is already playing: the old channel must end and a new one take its
  // place, so that two copies do not sound over each other.
  hub->gamesound1();
  EXPECT_FALSE(music->playing());
  ASSERT_TRUE(hub->mySoundChanel);
  EXPECT_NE(hub->mySoundChanel, music);
  EXPECT_TRUE(hub->mySoundChanel->playing());
  EXPECT_EQ(sound.playingCount(), 1u);
}

TEST_F(SoundsTest, MusicOffSilencesEverythingAndStartsNothing) {
  hub->gamesound1();
  plat::SoundChannelRef music = hub->mySoundChanel;
  // Coin is started after the music because gamesound1 silences every other sound. The records are
  // then cleared, so an empty list below means that the second gamesound1 started nothing.
  hub->Playsound("coin");
  sound.clearRecords();

  hub->bgsoundon = false;
  hub->gamesound1();
  EXPECT_FALSE(music->playing());
  EXPECT_EQ(sound.playingCount(), 0u);
  EXPECT_TRUE(sound.records().empty());
}

TEST_F(SoundsTest, MissingMenuMusicStillSilencesEverything) {
  // A shell domain without "bgSnd".
  auto bare = rt::ClassDomain::create("bare", nullptr);
  // Both the environment's shell domain and sndAD are replaced, as the hub asks either of them for
  // a class. The null parent keeps the bare domain from finding bgSnd further up.
  shell::Environment::current().shellDomain = bare;
  hub->sndAD = bare;
  // Played straight on the sound system, so the hub holds no channel for it. The silencing
  // therefore has to work on the whole system and not just on the hub's own two channels.
  plat::SoundChannelRef effect = sound.play(plat::SoundDesc{"levelLoop", {}}, {});
  ASSERT_TRUE(effect->playing());

  hub->gamesound1();
  EXPECT_FALSE(effect->playing());
  EXPECT_EQ(sound.playingCount(), 0u);
  EXPECT_FALSE(hub->mySoundChanel);
}

TEST_F(SoundsTest, GetClassAsksTheLibraryDomainThenTheShellThenGlobalNames) {
  // The library has no parent domain, so names it lacks cannot be resolved through it; ShellOnly
  // and GlobalWidget must be found by the hub's own fallbacks.
  auto library = rt::ClassDomain::create("library", nullptr);
  load(kLibraryMovie, library);
  hub->sndAD = library;

  struct Case {
    const char* name;
    int frames;  // -1: not a clip (or nothing)
    bool found;
  };
  const std::vector<Case> cases = {
      {"Twice", 3, true},        // the library's, not the shell's
      {"ShellOnly", 4, true},    // only the shell's domain defines it
      {"GlobalWidget", 1, true}, // a registered class by its global name
      {"arrowsnd", -1, true},    // a sound, from the shell's domain
      {"Nothing", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<rt::Referent> instance = hub->getClass(c.name);
    // Existence and frame count are checked apart, since framesOf gives -1 for arrowsnd, which is
    // found, and for Nothing, which is not.
    EXPECT_EQ(instance != nullptr, c.found);
    EXPECT_EQ(framesOf(instance), c.frames);
  }
  // One frame would fit many clips, so the type is checked too.
  EXPECT_TRUE(std::dynamic_pointer_cast<GlobalWidget>(hub->getClass("GlobalWidget")));
  // Every call makes a new instance.
  EXPECT_NE(hub->getClass("Twice"), hub->getClass("Twice"));
}

TEST_F(SoundsTest, GetClassWithoutALibraryDomainUsesTheShellsDomain) {
  ASSERT_FALSE(hub->sndAD);
  EXPECT_EQ(framesOf(hub->getClass("Twice")), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<rt::LibrarySound>(hub->getClass("bgSnd")));
}

TEST_F(SoundsTest, OnlyAScrollbarGetsTheStage) {
  auto bar = std::dynamic_pointer_cast<rt::DisplayObject>(hub->getClass("Scrollbar"));
  ASSERT_TRUE(bar);
  // Compares identity: stageIns must refer to the very stage of the environment.
  EXPECT_EQ(bar->members().get("stageIns").refAs<rt::Stage>(), stage);

  auto other = std::dynamic_pointer_cast<rt::DisplayObject>(hub->getClass("Twice"));
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->members().empty());

  // This domain defines nothing, so getClass1 has to go on to the shell's Scrollbar, which must
  // get the stage on that path as well.
  hub->AD = rt::ClassDomain::create("level", nullptr);
  auto levelBar = std::dynamic_pointer_cast<rt::DisplayObject>(hub->getClass1("Scrollbar"));
  ASSERT_TRUE(levelBar);
  EXPECT_EQ(levelBar->members().get("stageIns").refAs<rt::Stage>(), stage);
}

TEST_F(SoundsTest, GetClass1AsksTheRunningLevelFirst) {
  auto library = rt::ClassDomain::create("library", nullptr);
  load(kLibraryMovie, library);
  hub->sndAD = library;
  auto level = rt::ClassDomain::create("DE_test", nullptr);
  load(kLevelMovie, level);
  hub->AD = level;

  EXPECT_EQ(framesOf(hub->getClass1("Twice")), 5);         // the level's own
  EXPECT_EQ(framesOf(hub->getClass1("ShellOnly")), 4);     // through getClass
  EXPECT_EQ(framesOf(hub->getClass("Twice")), 3);          // getClass never asks the level
  auto cue = std::dynamic_pointer_cast<rt::LibrarySound>(hub->getClass1("btnclick_1"));
  ASSERT_TRUE(cue);
  EXPECT_EQ(cue->name(), "btnclick_1");
  // The same name that getClass1 just found is unknown to getClass, although the level's domain is
  // still set.
  EXPECT_FALSE(hub->getClass("btnclick_1"));

  hub->AD = nullptr;  // no level loaded
  // Without a level the answer is the library's 3 frames again, not the shell's 2, so getClass1
  // falls back to the full order of getClass.
  EXPECT_EQ(framesOf(hub->getClass1("Twice")), 3);
}

TEST_F(SoundsTest, LibraryLoadGivesItsDomainAndBridge) {
  auto library = rt::ClassDomain::create("library", nullptr);
  rt::MovieLoader::Options options;
  // Hides the fixture's registry of the same name. The loader gets a pointer to it through the
  // options, so it is declared first and destroyed after the loader.
  rt::ClassRegistry registry;
  registry.add<LibraryRoot>("LibraryRoot");
  options.registry = &registry;
  rt::MovieLoader loader(loop, ".", options);
  loader.addCompleteListener(hub->sndgraphicsListener());
  // Adding and removing both rely on sndgraphicsListener() giving the same listener at each call.
  loader.addCompleteListener(hub->sndgraphicsListener());  // registered once
  loader.loadBytes(std::string(kLibraryMovie), library);
  loop.runDue();
  ASSERT_TRUE(loader.loaded());

  EXPECT_EQ(hub->sndAD, library);
  auto root = std::dynamic_pointer_cast<LibraryRoot>(loader.content());
  ASSERT_TRUE(root);
  EXPECT_EQ(hub->commonObj.object(), root->bridge);

  // The shared loader moving on to the next movie does not change what the
  // completed load gave.
  auto design = rt::ClassDomain::create("design", nullptr);
  // The listener is taken off before the second load; left on, it would be told of that completion
  // too, and the hub could take the design domain for the library's.
  loader.removeCompleteListener(hub->sndgraphicsListener());
  loader.loadBytes(std::string(kLevelMovie), design);
  loop.runDue();
  EXPECT_EQ(hub->sndAD, library);
  EXPECT_EQ(hub->commonObj.object(), root->bridge);
}

}  // namespace
