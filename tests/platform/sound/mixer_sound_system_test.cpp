// The SDL2_mixer backend under SDL's dummy audio driver, which mixes on its
// own thread at about real speed without a device. Completions arrive in real
// time: every wait is bounded and drives the loop (and so its poller).
#include "platform/sound/mixer_sound_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/loop/event_loop.h"

using plat::MixerSoundSystem;
using plat::PlayOptions;
using plat::SoundChannel;
using plat::SoundDesc;
using plat::SoundState;

namespace {

// Even if counted out, this many loops of a 500 ms tone would last about 34 years, so such a sound
// ends only by being stopped.
constexpr std::int32_t kEndless = std::numeric_limits<std::int32_t>::max();
// Far longer than the short tones waited for here, so that a slow machine does not fail a test,
// yet a lost completion still ends the wait.
constexpr double kWaitLimitMs = 5000;

SoundDesc tone(std::string name, double ms, double hz = 440) {
  SoundDesc d;
  d.name = std::move(name);
  d.tone.durationMs = ms;
  d.tone.frequencyHz = hz;
  d.tone.volume = 0.5;
  return d;
}

// To give a start position the owner must be passed too, as in opts(3, 0, 100).
PlayOptions opts(std::int32_t loops, rt::OwnerId owner = 0, double startMs = 0) {
  PlayOptions o;
  o.loops = loops;
  o.owner = owner;
  o.startMs = startMs;
  return o;
}

class MixerSound : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before open(), since SDL picks its driver from this variable when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    sound = MixerSoundSystem::open(loop, &why);
    ASSERT_TRUE(sound) << why;
  }

  // Turns the loop until done() holds or the limit passes; true when it held.
  bool runUntil(const std::function<bool()>& done) {
    const double until = loop.nowMs() + kWaitLimitMs;
    while (!done()) {
      // done() is asked first, so a condition that already holds returns without turning the loop,
      // and one met in the last turn still counts.
      if (loop.nowMs() > until) return false;
      loop.runOnce(5);
    }
    return true;
  }

  // Logs the channel's name once per completion and checks that the state has already changed when
  // the listener runs. Stopped channels must never show up in completed.
  void count(SoundChannel& channel) {
    channel.addCompleteListener(SoundChannel::Listener::anonymous([this](SoundChannel& c) {
      completed.push_back(c.name());
      EXPECT_EQ(c.state(), SoundState::Completed);
    }));
  }

  rt::EventLoop loop{rt::ClockMode::Real};
  // Declared after loop, so it is destroyed first, while the loop it was opened with still exists.
  std::unique_ptr<MixerSoundSystem> sound;
  std::vector<std::string> completed;
};

}  // namespace

TEST_F(MixerSound, OpensAndPlaysAToneToItsEndOnTheLoop) {
  EXPECT_EQ(sound->backendName(), "mixer");
  EXPECT_GT(sound->sampleRate(), 0);
  EXPECT_GT(sound->outputChannels(), 0);
  const double started = loop.nowMs();
  auto fx = sound->play(tone("arrowsnd", 60), opts(2));
  // Adding the listener after play() loses nothing: completions are delivered by the loop, which
  // has not turned since.
  count(*fx);
  EXPECT_TRUE(fx->playing());
  ASSERT_TRUE(runUntil([&] { return !completed.empty(); }));
  // Both loops were heard: not before their length, less one mixer buffer.
  EXPECT_GE(loop.nowMs() - started, 120 - 30);
  // Two loops of 60 ms still make one completion, not one per loop.
  EXPECT_EQ(completed, std::vector<std::string>{"arrowsnd"});
  EXPECT_EQ(fx->state(), SoundState::Completed);
  EXPECT_EQ(sound->playingCount(), 0u);
  EXPECT_EQ(sound->records().at(0).state, SoundState::Completed);
}

TEST_F(MixerSound, StoppedSoundFiresNothingWhileTheNextOneCompletes) {
  auto longOne = sound->play(tone("panelpop", 3000));
  count(*longOne);
  longOne->stop();
  EXPECT_EQ(longOne->state(), SoundState::Stopped);
  // The halt is reported before the short sound's end, so once the short
  // one has completed the long one's report has been taken up too.
  auto shortOne = sound->play(tone("coin", 40));
  count(*shortOne);
  ASSERT_TRUE(runUntil([&] { return !completed.empty(); }));
  // One more turn gives a late report of the stopped sound the chance to appear before the list is
  // compared.
  loop.runOnce(20);
  EXPECT_EQ(completed, std::vector<std::string>{"coin"});
}

TEST_F(MixerSound, ManySoundsAtOnceEachCompleteOnce) {
  const std::size_t n = 40;
  std::vector<plat::SoundChannelRef> channels;
  for (std::size_t i = 0; i < n; ++i) {
    // Name and pitch repeat every 5 sounds and the length every 4, which makes 20 different
    // combinations. The cache count of 5 below therefore follows name or pitch, not length.
    channels.push_back(sound->play(tone("fx" + std::to_string(i % 5), 30 + 5 * (i % 4), 300 + 40 * (i % 5))));
    count(*channels.back());
  }
  // The loop has not turned yet, so no channel has been given back and all 40 sounds need one of
  // their own. SDL2_mixer's own default is 8, so the number has to grow.
  EXPECT_GE(sound->mixerChannelCount(), n);
  EXPECT_EQ(sound->cachedToneCount(), 5u);
  // Waits for at least n, then turns once more and compares exactly, so that a sound completing
  // twice is noticed.
  ASSERT_TRUE(runUntil([&] { return completed.size() >= n; }));
  loop.runOnce(20);
  EXPECT_EQ(completed.size(), n);
  for (auto& c : channels) EXPECT_EQ(c->state(), SoundState::Completed);
}

TEST_F(MixerSound, StopAllStopOwnerAndReleaseEndTheirChannels) {
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  const rt::OwnerId scene = loop.createOwner(loop.rootOwner());
  auto music = sound->play(tone("bgSnd", 500), opts(kEndless));
  auto levelMusic = sound->play(tone("MsoundBg1_1", 500), opts(kEndless, level));
  auto cue = sound->play(tone("pump_1", 2000), opts(1, scene, 100));
  // All three are watched, so a stop wrongly reported as a completion would add a name to the list
  // compared at the end.
  for (auto* c : {music.get(), levelMusic.get(), cue.get()}) count(*c);
  sound->setGlobalVolume(0.5);
  levelMusic->setVolume(0.3);

  sound->stopOwner(scene);
  EXPECT_EQ(cue->state(), SoundState::Stopped);
  // Releasing an owner in the loop has to stop its sounds without a call to the sound system.
  // music belongs to neither owner and plays on until stopAll().
  loop.releaseOwner(level);
  EXPECT_EQ(levelMusic->state(), SoundState::Stopped);
  EXPECT_TRUE(music->playing());
  sound->stopAll();
  EXPECT_EQ(music->state(), SoundState::Stopped);
  EXPECT_EQ(sound->playingCount(), 0u);

  // The freed mixer channels play again.
  auto after = sound->play(tone("coin", 40));
  count(*after);
  ASSERT_TRUE(runUntil([&] { return !completed.empty(); }));
  EXPECT_EQ(completed, std::vector<std::string>{"coin"});
}

TEST_F(MixerSound, StartAtOrPastTheEndCompletesOnTheNextTurn) {
  // The start lies exactly at the 100 ms end, so nothing is left to play in spite of the three
  // loops. Completion still waits for the loop, which lets the listener added afterwards hear it.
  auto fx = sound->play(tone("late", 100), opts(3, 0, 100));
  count(*fx);
  EXPECT_TRUE(completed.empty());
  ASSERT_TRUE(runUntil([&] { return !completed.empty(); }));
  EXPECT_EQ(completed, std::vector<std::string>{"late"});
}

TEST_F(MixerSound, OnlyOneMixerOpensAtATime) {
  std::string why;
  // The fixture already holds an open mixer, so this second attempt must return nothing and give a
  // reason.
  EXPECT_FALSE(MixerSoundSystem::open(loop, &why));
  EXPECT_FALSE(why.empty());
}

TEST(MixerSoundFallback, NoAudioDeviceGivesTheRecordingBackendWithALogLine) {
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::vector<std::string> log;
  // SDL has no driver of this name, so opening audio fails as it would on a machine without sound.
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  auto sound = plat::openSoundSystem(loop, plat::SoundBackend::Mixer, [&](const std::string& l) { log.push_back(l); });
  // The environment belongs to the whole process, so the working driver is put back before
  // anything else can open audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->backendName(), "recording");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("sound"), std::string::npos);
  // It plays on the virtual clock.
  auto fx = sound->play(tone("arrowsnd", 100));
  // Exactly the tone's length: the recording backend completes it from the loop's time alone, with
  // no real waiting.
  loop.advance(100);
  EXPECT_EQ(fx->state(), SoundState::Completed);
}

TEST(MixerSoundFallback, BackendsAsAskedFor) {
  rt::EventLoop loop{rt::ClockMode::Real};
  std::vector<std::string> log;
  auto logTo = [&](const std::string& l) { log.push_back(l); };
  // The returned system is a temporary, destroyed at the end of the statement, so nothing is held
  // open when the mixer is asked for next.
  EXPECT_EQ(plat::openSoundSystem(loop, plat::SoundBackend::Recording, logTo)->backendName(), "recording");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(plat::openSoundSystem(loop, plat::SoundBackend::Mixer, logTo)->backendName(), "mixer");
  // A log line marks a fallback, so getting the backend that was asked for must leave none.
  EXPECT_TRUE(log.empty());
}
