/*
 * Drives the recording sound system on an event loop with a virtual clock, so that hours of play
 * take no real time and every due time can be compared exactly. play() hands back a channel and
 * files a record; moving the loop on lets the channel complete, which calls its listeners, and
 * Completions notes when and for which sound. The tests then compare three views of one sound: the
 * channel's state, the listener calls and the record. Listeners are attached after play(), which
 * works because a completion waits for the loop to turn. Stopping, by whatever route, must end a
 * channel without calling its listeners.
 */
#include "platform/sound/recording_sound_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/tone.h"
#include "runtime/loop/event_loop.h"

using plat::PlayOptions;
using plat::SoundChannel;
using plat::SoundDesc;
using plat::SoundState;

namespace {

// The largest loop count, used for music. It is still a finite number: 200 ms times 2147483647 is
// 429496729400 ms, more than thirteen years.
constexpr std::int32_t kEndless = std::numeric_limits<std::int32_t>::max();

// Only the name and the length vary. Pitch and loudness are fixed because no test here looks at
// them, and a negative or NaN length goes through unchanged so that the timing table can feed it
// to play().
SoundDesc tone(std::string name, double ms) {
  SoundDesc d;
  d.name = std::move(name);
  d.tone.durationMs = ms;
  d.tone.frequencyHz = 440;
  d.tone.volume = 0.5;
  return d;
}

// The order is start, loops, volume, owner, so a test that needs an owner must spell out the
// volume too, as in opts(0, 1, 1, level).
PlayOptions opts(double startMs, std::int32_t loops, double volume = 1, rt::OwnerId owner = 0) {
  PlayOptions o;
  o.startMs = startMs;
  o.loops = loops;
  o.volume = volume;
  o.owner = owner;
  return o;
}

// Counts a channel's completions and when they came.
struct Completions {
  // at and names grow together, one entry for each completion, so at[i] is the loop time at which
  // names[i] ended.
  std::vector<double> at;
  std::vector<std::string> names;
  // The listener keeps pointers to this object and to the loop, so both must still be there when
  // the channel completes. Several channels may be watched by one Completions; the entries then
  // stand in the order in which the channels ended.
  void watch(rt::EventLoop& loop, SoundChannel& channel) {
    channel.addCompleteListener(SoundChannel::Listener::anonymous([this, &loop](SoundChannel& c) {
      at.push_back(loop.nowMs());
      names.push_back(c.name());
    }));
  }
};

class RecordingSound : public testing::Test {
 protected:
  // The loop is declared before the sound system because members are destroyed in reverse order:
  // the system refers to the loop and still has timeouts to clear in it when it goes.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  plat::RecordingSoundSystem sound{loop};
  Completions done;
};

}  // namespace

// For each row the predicted length, the moment of the listener call and the times in the record
// must agree, and the completion must come exactly once.
TEST(RecordingSoundTiming, CompletesAfterLoopsTimesWhatIsLeftFromTheStart) {
  struct Case {
    double lengthMs, startMs;
    std::int32_t loops;
    double expectedMs;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The expected time is loops × (length − start). A start of 50 in a 200 ms sound with 3 loops
  // gives 3 × 150 = 450, so the start is skipped in every loop and not just the first. Loop counts
  // below 1 count as 1, and a NaN or negative start counts as 0. A bad length, or a start at or
  // past the end, leaves nothing to play and gives 0.
  const Case cases[] = {
      {200, 0, 1, 200},   {200, 50, 1, 150},  {200, 50, 3, 450}, {200, 0, 0, 200},
      {200, 0, -4, 200},  {200, nan, 2, 400}, {200, -30, 1, 200}, {333, 0, 7, 2331},
      {200, 200, 3, 0},   {200, 250, 1, 0},   {0, 0, 5, 0},       {-10, 0, 1, 0},
      {nan, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.lengthMs << " start " << c.startMs << " loops " << c.loops);
    rt::EventLoop loop{rt::ClockMode::Virtual};
    plat::RecordingSoundSystem sound{loop};
    Completions done;
    loop.advance(1000);  // not at time zero, so the due time is relative
    auto channel = sound.play(tone("fx", c.lengthMs), opts(c.startMs, c.loops));
    done.watch(loop, *channel);
    EXPECT_EQ(plat::SoundSystem::playLengthMs(tone("fx", c.lengthMs).tone, c.startMs, c.loops), c.expectedMs);
    // Never inside play() itself.
    EXPECT_TRUE(done.at.empty());
    if (c.expectedMs > 0) {
      // Stops one millisecond short, then takes the last step, which pins the due time from both
      // sides: for 450 ms nothing may fire at 1449 and the call must come at 1450.
      loop.advance(c.expectedMs - 1);
      EXPECT_TRUE(done.at.empty());
      EXPECT_TRUE(channel->playing());
      loop.advance(1);
    } else {
      // With nothing to play the completion is due at once, but it still needs a turn of the loop.
      // The clock does not move here, so the end time equals the start time of 1000.
      loop.runDue();
    }
    ASSERT_EQ(done.at.size(), 1u);
    EXPECT_EQ(done.at[0], 1000 + c.expectedMs);
    EXPECT_EQ(channel->state(), SoundState::Completed);
    // Runs on for ten more lengths to show that the completion does not repeat. A NaN length fails
    // the comparison and takes the 100, like zero and negative lengths, so the clock still gets a
    // valid step.
    loop.advance(10 * (c.lengthMs > 0 ? c.lengthMs : 100));
    EXPECT_EQ(done.at.size(), 1u);

    const auto& rec = sound.records();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].state, SoundState::Completed);
    EXPECT_EQ(rec[0].startedAtMs, 1000);
    ASSERT_TRUE(rec[0].endedAtMs.has_value());
    EXPECT_EQ(*rec[0].endedAtMs, 1000 + c.expectedMs);
    // The record holds the corrected values and not the ones passed in: a loop count of -4 must
    // not show up here, and a NaN start would fail the comparison below.
    EXPECT_GE(rec[0].loops, 1);
    EXPECT_GE(rec[0].startMs, 0);
  }
}

// A huge loop count must neither overflow nor be cut short on its way to the due time.
TEST_F(RecordingSound, EndlessLoopCountKeepsItsFarDueTime) {
  auto music = sound.play(tone("bgSnd", 200), opts(0, kEndless));
  auto longer = sound.play(tone("long", plat::kMaxToneMs), opts(150, kEndless));
  done.watch(loop, *music);
  done.watch(loop, *longer);
  ASSERT_TRUE(loop.nextDueMs().has_value());
  // The music is the nearer of the two. The product is a whole number well below 2^53, so a double
  // holds it exactly and plain equality is right.
  EXPECT_EQ(*loop.nextDueMs(), 200.0 * kEndless);
  loop.advance(3600.0 * 1000);  // an hour of play
  EXPECT_TRUE(done.at.empty());
  EXPECT_TRUE(music->playing());
  EXPECT_TRUE(longer->playing());
  EXPECT_EQ(sound.records()[0].loops, kEndless);
  music->stop();
  longer->stop();
  // Stopping has to take the timeouts out of the loop too; otherwise they would stay pending for
  // years of virtual time.
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(RecordingSound, StopBeforeTheEndFiresNothingAndClearsItsTimeout) {
  auto channel = sound.play(tone("swap", 200));
  done.watch(loop, *channel);
  loop.advance(120);
  channel->stop();
  EXPECT_EQ(channel->state(), SoundState::Stopped);
  EXPECT_EQ(loop.pendingCount(), 0u);
  loop.advance(1000);
  EXPECT_TRUE(done.at.empty());
  channel->stop();  // again: nothing
  EXPECT_EQ(channel->state(), SoundState::Stopped);
  const auto& rec = sound.records();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].state, SoundState::Stopped);
  // The end time is the moment of the stop, 120, and not the 200 at which the sound would have
  // finished.
  EXPECT_EQ(rec[0].endedAtMs, 120);
}

// A sound without length counts as playing until the loop turns, so a stop between play() and
// runDue() still wins over a completion that is already due.
TEST_F(RecordingSound, ZeroLengthSoundStoppedBeforeItsTurnFiresNothing) {
  auto channel = sound.play(tone("empty", 0));
  done.watch(loop, *channel);
  channel->stop();
  loop.runDue();
  loop.advance(10);
  EXPECT_TRUE(done.at.empty());
  EXPECT_EQ(channel->state(), SoundState::Stopped);
}

// stopAll() goes by neither loop count nor owner: endless music, a plain effect and a sound tied
// to a level all end, and none of their listeners is called.
TEST_F(RecordingSound, StopAllEndsMusicEffectsAndLevelSounds) {
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  auto music = sound.play(tone("bgSnd", 500), opts(0, kEndless));
  auto effect = sound.play(tone("arrowsnd", 100));
  auto cue = sound.play(tone("btnclick_1", 300), opts(0, 1, 1, level));
  for (auto* c : {music.get(), effect.get(), cue.get()}) done.watch(loop, *c);
  EXPECT_EQ(sound.playingCount(), 3u);
  loop.advance(50);
  sound.stopAll();
  EXPECT_EQ(sound.playingCount(), 0u);
  for (auto* c : {music.get(), effect.get(), cue.get()}) EXPECT_EQ(c->state(), SoundState::Stopped);
  loop.advance(10000);
  EXPECT_TRUE(done.at.empty());
  // The system plays on afterwards.
  auto next = sound.play(tone("coin", 80));
  done.watch(loop, *next);
  loop.advance(80);
  // Just the new sound is listed, so the three stopped ones did not report late, even after the
  // 10000 ms above.
  EXPECT_EQ(done.names, std::vector<std::string>{"coin"});
}

TEST_F(RecordingSound, StopOwnerEndsOnlyThatOwnersChannels) {
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  const rt::OwnerId other = loop.createOwner(loop.rootOwner());
  auto a = sound.play(tone("a", 100), opts(0, 1, 1, level));
  auto b = sound.play(tone("b", 100), opts(0, 1, 1, other));
  // Played without an owner of its own, so stopping the level's sounds must leave it alone.
  auto c = sound.play(tone("c", 100));
  for (auto* ch : {a.get(), b.get(), c.get()}) done.watch(loop, *ch);
  sound.stopOwner(level);
  EXPECT_EQ(a->state(), SoundState::Stopped);
  loop.advance(100);
  // Both are due at 100 ms and complete in the order in which they were started.
  EXPECT_EQ(done.names, (std::vector<std::string>{"b", "c"}));
}

// Releasing an owner in the loop must reach the sound system by itself; the test makes no stop
// call.
TEST_F(RecordingSound, ReleasedOwnerStopsItsChannelsSilently) {
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  // The scene is a child of the level, so releasing the level releases the scene as well and ends
  // the cue that belongs to it.
  const rt::OwnerId scene = loop.createOwner(level);
  auto music = sound.play(tone("MsoundBg1_1", 400), opts(0, kEndless, 1, level));
  auto cue = sound.play(tone("pump_1", 300), opts(0, 1, 1, scene));
  auto menu = sound.play(tone("arrowsnd", 300));
  for (auto* ch : {music.get(), cue.get(), menu.get()}) done.watch(loop, *ch);
  loop.advance(100);
  loop.releaseOwner(level);
  // Seen at once, before the loop turns.
  EXPECT_EQ(music->state(), SoundState::Stopped);
  EXPECT_EQ(cue->state(), SoundState::Stopped);
  // What still plays is the menu sound, which was given neither of the two owners.
  EXPECT_EQ(sound.playingCount(), 1u);
  loop.advance(1000);
  EXPECT_EQ(done.names, std::vector<std::string>{"arrowsnd"});
  const auto& rec = sound.records();
  ASSERT_EQ(rec.size(), 3u);
  EXPECT_EQ(rec[0].state, SoundState::Stopped);
  EXPECT_EQ(rec[1].state, SoundState::Stopped);
  EXPECT_EQ(rec[2].state, SoundState::Completed);

  // A released owner gets no channel that plays.
  auto late = sound.play(tone("late", 100), opts(0, 1, 1, scene));
  EXPECT_EQ(late->state(), SoundState::Stopped);
  // A play refused because of its owner leaves no record, so the count stays at three. The caller
  // still gets a channel object, already stopped, and needs no null check.
  EXPECT_EQ(sound.records().size(), 3u);
}

TEST_F(RecordingSound, VolumesAreClampedAndRecordedWithTheGlobalVolume) {
  struct Case {
    double given, kept;
  };
  // Volumes are held to the range 0 to 1, and NaN becomes 0, which is silence. The same rule has
  // to hold in play() and in setVolume(), so each value goes through both.
  const Case cases[] = {{0.4, 0.4}, {3, 1}, {-1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    auto ch = sound.play(tone("v", 100), opts(0, 1, c.given));
    EXPECT_EQ(ch->volume(), c.kept) << c.given;
    ch->setVolume(c.given);
    EXPECT_EQ(ch->volume(), c.kept) << c.given;
  }
  // Drops the four records made by the loop above, so that index 0 below is the music.
  sound.clearRecords();

  auto music = sound.play(tone("bgSnd", 1000), opts(0, kEndless, 0.8));
  sound.setGlobalVolume(0.5);
  EXPECT_EQ(sound.globalVolume(), 0.5);
  // The gain is the channel's volume times the global volume, 0.8 × 0.5 = 0.4. Changing the global
  // volume must update the records of sounds that are already playing.
  EXPECT_DOUBLE_EQ(sound.records()[0].gain, 0.4);
  music->setVolume(0.3);
  EXPECT_EQ(music->volume(), 0.3);
  const auto& rec = sound.records();
  // volume keeps the value the sound started with, while lastVolume and gain follow later changes:
  // 0.3 × 0.5 = 0.15.
  EXPECT_EQ(rec[0].volume, 0.8);
  EXPECT_EQ(rec[0].lastVolume, 0.3);
  EXPECT_DOUBLE_EQ(rec[0].gain, 0.15);
  auto effect = sound.play(tone("coin", 100), opts(0, 1, 1));
  // A sound started later takes on the global volume already in force: 1 × 0.5.
  EXPECT_DOUBLE_EQ(sound.records()[1].gain, 0.5);
  sound.setGlobalVolume(7);
  EXPECT_EQ(sound.globalVolume(), 1);
  // A channel that has ended keeps its volume but changes nothing recorded.
  effect->stop();
  effect->setVolume(0.2);
  EXPECT_EQ(effect->volume(), 0.2);
  EXPECT_EQ(sound.records()[1].lastVolume, 1);
}

TEST_F(RecordingSound, ListenersHaveIdentityAndMayStartTheNextSound) {
  int calls = 0;
  // Stands for a game object that answers the end of a spoken line by starting music. It is bound
  // by pointer below, so it has to outlive the channel's completion.
  struct Voice {
    plat::SoundSystem* sound;
    plat::SoundChannelRef music;
    void lineEnded(SoundChannel&) { music = sound->play(tone("bgSnd", 500), opts(0, kEndless)); }
  } voice{&sound, nullptr};

  auto line = sound.play(tone("text1_1", 250));
  const auto restart = SoundChannel::Listener::method(&voice, &Voice::lineEnded);
  line->addCompleteListener(restart);
  // Adding an equal listener a second time must change nothing. A double call would start the
  // music twice and leave three records instead of the two expected below.
  line->addCompleteListener(restart);
  const auto counted = SoundChannel::Listener::keyed(this, "count", [&](SoundChannel&) { ++calls; });
  line->addCompleteListener(counted);
  // A keyed listener is recognised by its owner and key alone. The function is not compared, which
  // is why one with nullptr in its place still finds it.
  EXPECT_TRUE(line->hasCompleteListener(SoundChannel::Listener::keyed(this, "count", nullptr)));
  // An anonymous listener has no key to be found by, so the same object must be kept and passed to
  // the removal. Had it stayed attached, calls would end at 101.
  const auto removed = SoundChannel::Listener::anonymous([&](SoundChannel&) { calls += 100; });
  line->addCompleteListener(removed);
  line->removeCompleteListener(removed);
  line.reset();  // the system keeps a playing channel alive

  loop.advance(250);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(voice.music);
  EXPECT_TRUE(voice.music->playing());
  EXPECT_EQ(sound.playingCount(), 1u);
  const auto& rec = sound.records();
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[1].name, "bgSnd");
  // The music starts at 250, the very moment the line ends, because it is played from within the
  // completion call.
  EXPECT_EQ(rec[1].startedAtMs, 250);
}

// Both sounds are due at the same instant. The first one's listener stops everything while the
// second is already due, and the second must then stay silent. The first has its Completed state
// before its listeners run, so stopAll() does not turn it into Stopped.
TEST_F(RecordingSound, ListenerStoppingEverythingEndsTheOthersSilently) {
  auto first = sound.play(tone("a", 100));
  auto second = sound.play(tone("b", 100));
  done.watch(loop, *second);
  first->addCompleteListener(SoundChannel::Listener::anonymous([&](SoundChannel&) { sound.stopAll(); }));
  loop.advance(100);
  EXPECT_EQ(first->state(), SoundState::Completed);
  EXPECT_EQ(second->state(), SoundState::Stopped);
  EXPECT_TRUE(done.at.empty());
}

TEST_F(RecordingSound, RecordLimitDropsTheOldestAndPlaysOn) {
  sound.setRecordLimit(2);
  auto a = sound.play(tone("a", 100));
  auto b = sound.play(tone("b", 200));
  auto c = sound.play(tone("c", 300));
  ASSERT_EQ(sound.records().size(), 2u);
  // The third play pushed out the record of "a", so the indexes move down by one and "b" is now
  // first.
  EXPECT_EQ(sound.records()[0].name, "b");
  done.watch(loop, *a);
  loop.advance(300);
  // Losing its record does not touch the channel: "a" still completes and calls its listener.
  EXPECT_EQ(done.names, std::vector<std::string>{"a"});
  EXPECT_EQ(sound.records()[0].state, SoundState::Completed);
  EXPECT_EQ(sound.records()[1].state, SoundState::Completed);
  sound.clearRecords();
  EXPECT_TRUE(sound.records().empty());
}

TEST(RecordingSoundLifetime, DestroyingTheSystemStopsItsChannelsAndTheirTimeouts) {
  rt::EventLoop loop{rt::ClockMode::Virtual};
  int fired = 0;
  // Both references live outside the block, so the channels outlast the system that made them.
  plat::SoundChannelRef kept;
  plat::SoundChannelRef empty;
  {
    plat::RecordingSoundSystem sound{loop};
    kept = sound.play(tone("bgSnd", 300), opts(0, kEndless));
    empty = sound.play(tone("none", 0));
    for (auto* ch : {kept.get(), empty.get()})
      ch->addCompleteListener(SoundChannel::Listener::anonymous([&](SoundChannel&) { ++fired; }));
  }
  EXPECT_EQ(kept->state(), SoundState::Stopped);
  // A channel whose system is gone must still accept calls; these two have nothing left to reach.
  kept->stop();
  kept->setVolume(0.1);
  // The sound without length is the telling one here. A timeout left behind would fire for it at
  // once, while the endless one would not be due within 1000 ms anyway.
  loop.advance(1000);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(empty->state(), SoundState::Stopped);
}
