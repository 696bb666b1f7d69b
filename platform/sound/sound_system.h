// Sound playback: library sound classes played by name on channels.
//
// A sound is described, not recorded: a name and a tone (duration, frequency,
// volume). play() starts it at a position with a loop count and a volume and
// returns its channel, which can be stopped and have its volume changed. A
// channel fires its complete listeners once, on the event loop, when the
// sound has played to its end (every loop done); a stopped channel never does.
//
// Every channel has an owner (an rt::OwnerId of the event loop). When that
// owner is released the channel is stopped and fires nothing, so a level's
// sounds end when the level unloads. stopOwner() stops the channels of one
// owner, stopAll() every channel (music and level sounds included).
//
// Two backends share this interface: SDL2_mixer for the window
// (MixerSoundSystem) and a recording backend that plays on the loop's clock
// (RecordingSoundSystem) for headless runs and tests. Both keep a record of
// what played.
//
// Everything here is used from the loop's thread only, and the loop outlives
// the system. Channel handles may outlive both: an ended channel does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/symbols.h"
#include "runtime/core/callback.h"
#include "runtime/loop/event_loop.h"

namespace plat {

// A library sound class: its name and its tone.
struct SoundDesc {
  std::string name;
  rt::content::SoundDef tone;
};

struct PlayOptions {
  // Where each play starts, in ms from the beginning of the sound. Every loop
  // goes back to this position.
  double startMs = 0;
  // How many times the sound plays; 0 and negative counts play it once.
  std::int32_t loops = 1;
  // 0..1; values outside are clamped.
  double volume = 1;
  // The channel's owner; 0 means the loop's root owner.
  rt::OwnerId owner = 0;
};

enum class SoundState { Playing, Stopped, Completed };

// One played sound, as the system recorded it.
struct SoundRecord {
  std::uint64_t channelId = 0;
  std::string name;
  double startMs = 0;
  std::int32_t loops = 1;
  double volume = 1;      // the volume it was started with
  double lastVolume = 1;  // the volume it had last
  double gain = 1;        // what was heard last: channel volume x global volume
  rt::OwnerId owner = 0;
  double startedAtMs = 0;  // loop time (nowMs) of the start
  std::optional<double> endedAtMs;
  SoundState state = SoundState::Playing;
};

class SoundSystem;

class SoundChannel {
 public:
  using Listener = rt::Callback<SoundChannel&>;

  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  rt::OwnerId owner() const { return owner_; }
  double startMs() const { return startMs_; }
  std::int32_t loops() const { return loops_; }

  // Playing until it ends, is stopped, or its owner is released.
  SoundState state() const;
  bool playing() const { return state() == SoundState::Playing; }

  // Stops the sound; no complete listener fires. Does nothing once ended.
  void stop();

  // The channel's own volume (0..1); what is heard is this times the
  // system's global volume.
  double volume() const { return volume_; }
  void setVolume(double volume);

  // Called once, on the loop, when the sound has played to its end. Adding
  // the same listener twice has no effect.
  void addCompleteListener(const Listener& listener);
  void removeCompleteListener(const Listener& listener);
  bool hasCompleteListener(const Listener& listener) const;

 private:
  friend class SoundSystem;
  SoundChannel(SoundSystem* system, std::uint64_t id, std::string name, rt::OwnerId owner, double startMs,
               std::int32_t loops, double volume);

  SoundSystem* system_;  // null once the channel has ended
  std::uint64_t id_;
  std::string name_;
  rt::OwnerId owner_;
  double startMs_;
  std::int32_t loops_;
  double volume_;
  SoundState state_ = SoundState::Playing;
  std::vector<Listener> listeners_;
};

using SoundChannelRef = std::shared_ptr<SoundChannel>;

class SoundSystem {
 public:
  virtual ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // "mixer" or "recording".
  virtual std::string_view backendName() const = 0;

  // Starts a sound and returns its channel (never null). A sound that cannot
  // be played (released owner, backend failure) comes back already stopped.
  // A sound with nothing left to play (zero length, start at or past its end)
  // completes on the next turn of the loop.
  SoundChannelRef play(const SoundDesc& sound, const PlayOptions& options = {});

  void stopAll();
  // Stops the channels whose owner is exactly this owner.
  void stopOwner(rt::OwnerId owner);

  // 0..1, applied on top of every channel's volume, playing ones included.
  void setGlobalVolume(double volume);
  double globalVolume() const { return globalVolume_; }

  // The channels still playing, oldest first.
  std::vector<SoundChannelRef> playingChannels();
  std::size_t playingCount();

  // What played, oldest first. The oldest records are dropped past the limit.
  const std::deque<SoundRecord>& records();
  void clearRecords();
  void setRecordLimit(std::size_t limit);

  // How long a sound plays in ms for these options: loops x (length - start),
  // never negative. Both backends use it, so they agree on when a sound ends.
  static double playLengthMs(const rt::content::SoundDef& tone, double startMs, std::int32_t loops);

  rt::EventLoop& loop() const { return loop_; }

 protected:
  explicit SoundSystem(rt::EventLoop& loop);

  // What a backend is asked to play. startMs and loops are already clamped.
  struct Voice {
    std::uint64_t id;
    const SoundDesc* sound;
    double startMs;
    std::int32_t loops;
    double playMs;  // > 0
    double gain;    // channel volume x global volume
    rt::OwnerId owner;
  };

  // Starts a voice; false when it cannot be played.
  virtual bool startVoice(const Voice& voice) = 0;
  // Silences a voice that was started and has not been reported finished.
  virtual void haltVoice(std::uint64_t id) = 0;
  virtual void setVoiceGain(std::uint64_t id, double gain) = 0;
  // Called from the loop's poller before released owners are looked at.
  virtual void poll() {}

  // A backend reports on the loop that a voice has played to its end.
  void voiceCompleted(std::uint64_t id);
  // Completes a voice on the next turn of the loop.
  void completeSoon(std::uint64_t id, rt::OwnerId owner);

  // Derived destructors call this first: stops every channel while the
  // backend can still halt them, and detaches from the loop.
  void shutdown();

 private:
  friend class SoundChannel;

  void stopChannel(SoundChannel& channel);
  void setChannelVolume(SoundChannel& channel, double volume);
  // Stops, without firing, the channels whose owner has been released.
  void sweepReleased();
  void endChannel(SoundChannel& channel, SoundState state);
  SoundRecord* recordOf(std::uint64_t id);

  rt::EventLoop& loop_;
  std::map<std::uint64_t, SoundChannelRef> active_;  // by id: oldest first
  std::uint64_t nextId_ = 1;
  double globalVolume_ = 1;
  std::deque<SoundRecord> records_;
  std::map<std::uint64_t, std::size_t> recordSeq_;  // active channel id -> record sequence number
  std::size_t droppedRecords_ = 0;  // sequence number of records_.front()
  std::size_t recordLimit_ = 10000;
  std::uint64_t pollerId_ = 0;
  bool sweeping_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

enum class SoundBackend { Mixer, Recording };

using SoundLog = std::function<void(const std::string& line)>;

// The sound system for a run: SDL2_mixer when asked for and an audio device
// opens, else the recording backend (saying why through log; a null log
// writes to the game's log).
std::unique_ptr<SoundSystem> openSoundSystem(rt::EventLoop& loop, SoundBackend preferred, SoundLog log = {});

}  // namespace plat
