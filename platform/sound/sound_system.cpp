/*
 * Keeps the bookkeeping that the backends share: which channels are active, what was played and
 * when listeners fire. play() registers a channel and its record, then hands a Voice to the
 * backend, which later reports through voiceCompleted(). Both natural ends and stops pass through
 * endChannel(), which detaches the channel and closes its record. Channels of released owners are
 * swept out by the loop's poller and again before queries, so callers don't see them as playing.
 */
#include "platform/sound/sound_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sound/tone.h"

namespace plat {

namespace {

// NaN is caught first because std::clamp would let it through into every gain computed from it.
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

double clampStart(double ms) { return (std::isnan(ms) || ms < 0) ? 0.0 : ms; }

std::int32_t clampLoops(std::int32_t loops) { return loops < 1 ? 1 : loops; }

}  // namespace

// ---- SoundChannel ----

SoundChannel::SoundChannel(SoundSystem* system, std::uint64_t id, std::string name, rt::OwnerId owner,
                           double startMs, std::int32_t loops, double volume)
    : system_(system),
      id_(id),
      name_(std::move(name)),
      owner_(owner),
      startMs_(startMs),
      loops_(loops),
      volume_(volume) {}

SoundState SoundChannel::state() const {
  // A released owner ends the channel even before the loop polls again.
  if (system_ && state_ == SoundState::Playing && !system_->loop().ownerAlive(owner_)) system_->sweepReleased();
  return state_;
}

void SoundChannel::stop() {
  if (system_) system_->stopChannel(*this);
}

// Once the channel has ended the value is only stored; no record or voice changes.
void SoundChannel::setVolume(double volume) {
  volume = clampVolume(volume);
  if (system_)
    system_->setChannelVolume(*this, volume);
  else
    volume_ = volume;
}

void SoundChannel::addCompleteListener(const Listener& listener) {
  if (!hasCompleteListener(listener)) listeners_.push_back(listener);
}

void SoundChannel::removeCompleteListener(const Listener& listener) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.sameAs(listener); });
}

bool SoundChannel::hasCompleteListener(const Listener& listener) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.sameAs(listener); });
}

// ---- SoundSystem ----

SoundSystem::SoundSystem(rt::EventLoop& loop) : loop_(loop) {
  pollerId_ = loop_.addPoller([this] {
    poll();
    sweepReleased();
  });
}

SoundSystem::~SoundSystem() {
  if (pollerId_) loop_.removePoller(pollerId_);
  // Backends halt their voices in shutdown(); what is left is only detached.
  for (auto& [id, channel] : active_) {
    channel->system_ = nullptr;
    channel->state_ = SoundState::Stopped;
  }
}

// Dropping life_ cancels completions that completeSoon() has posted and makes any later play()
// return a stopped channel. Clearing pollerId_ keeps the base destructor from removing the poller
// twice.
void SoundSystem::shutdown() {
  if (pollerId_) {
    loop_.removePoller(pollerId_);
    pollerId_ = 0;
  }
  life_.reset();
  stopAll();
}

// A 1000 ms tone started at 250 and played 3 times lasts 750 * 3 = 2250 ms. The negated test also
// turns a NaN length into 0.
double SoundSystem::playLengthMs(const rt::content::SoundDef& tone, double startMs, std::int32_t loops) {
  const double once = toneLengthMs(tone) - clampStart(startMs);
  if (!(once > 0)) return 0;
  return once * static_cast<double>(clampLoops(loops));
}

SoundChannelRef SoundSystem::play(const SoundDesc& sound, const PlayOptions& options) {
  sweepReleased();
  const rt::OwnerId owner = options.owner ? options.owner : loop_.rootOwner();
  const double startMs = clampStart(options.startMs);
  const std::int32_t loops = clampLoops(options.loops);
  const double volume = clampVolume(options.volume);
  const std::uint64_t id = nextId_++;
  SoundChannelRef channel(new SoundChannel(this, id, sound.name, owner, startMs, loops, volume));

  if (!loop_.ownerAlive(owner) || !life_) {
    channel->system_ = nullptr;
    channel->state_ = SoundState::Stopped;
    return channel;
  }

  // Registered before the backend starts, so that a failed start can be closed by endChannel()
  // like any other end.
  active_.emplace(id, channel);
  SoundRecord record;
  record.channelId = id;
  record.name = sound.name;
  record.startMs = startMs;
  record.loops = loops;
  record.volume = record.lastVolume = volume;
  record.gain = volume * globalVolume_;
  record.owner = owner;
  record.startedAtMs = loop_.nowMs();
  records_.push_back(std::move(record));
  // Sequence numbers keep counting when old records are dropped: with 5 dropped and 3 held, the
  // newest is 5 + 3 - 1 = 7.
  recordSeq_[id] = droppedRecords_ + records_.size() - 1;
  while (records_.size() > recordLimit_) {
    records_.pop_front();
    ++droppedRecords_;
  }

  const double playMs = playLengthMs(sound.tone, startMs, loops);
  if (playMs <= 0) {
    completeSoon(id, owner);
    return channel;
  }
  // The voice points at the caller's SoundDesc, so a backend must not keep that pointer after
  // startVoice() returns.
  const Voice voice{id, &sound, startMs, loops, playMs, volume * globalVolume_, owner};
  if (!startVoice(voice)) endChannel(*channel, SoundState::Stopped);
  return channel;
}

void SoundSystem::stopAll() {
  // Works on a copy because stopChannel() erases from active_; the references also keep the
  // channels alive meanwhile.
  std::vector<SoundChannelRef> all;
  for (auto& [id, channel] : active_) all.push_back(channel);
  for (auto& channel : all) stopChannel(*channel);
}

void SoundSystem::stopOwner(rt::OwnerId owner) {
  std::vector<SoundChannelRef> mine;
  for (auto& [id, channel] : active_)
    if (channel->owner_ == owner) mine.push_back(channel);
  for (auto& channel : mine) stopChannel(*channel);
}

void SoundSystem::setGlobalVolume(double volume) {
  globalVolume_ = clampVolume(volume);
  for (auto& [id, channel] : active_) {
    // A channel at 0.8 under a global volume of 0.5 is heard at 0.4; its own volume stays 0.8.
    const double gain = channel->volume_ * globalVolume_;
    if (SoundRecord* record = recordOf(id)) record->gain = gain;
    setVoiceGain(id, gain);
  }
}

std::vector<SoundChannelRef> SoundSystem::playingChannels() {
  sweepReleased();
  std::vector<SoundChannelRef> out;
  out.reserve(active_.size());
  for (auto& [id, channel] : active_) out.push_back(channel);
  return out;
}

std::size_t SoundSystem::playingCount() {
  sweepReleased();
  return active_.size();
}

const std::deque<SoundRecord>& SoundSystem::records() {
  sweepReleased();
  return records_;
}

void SoundSystem::clearRecords() {
  // Cleared records count as dropped, so channels still playing no longer find a record and later
  // records keep correct numbers.
  droppedRecords_ += records_.size();
  records_.clear();
}

void SoundSystem::setRecordLimit(std::size_t limit) {
  recordLimit_ = limit;
  while (records_.size() > recordLimit_) {
    records_.pop_front();
    ++droppedRecords_;
  }
}

// Turns a sequence number into a deque position: number 7 with 5 dropped is index 2. The result is
// null when the channel has ended or its record was dropped, and the pointer holds only until
// records_ next changes.
SoundRecord* SoundSystem::recordOf(std::uint64_t id) {
  auto it = recordSeq_.find(id);
  if (it == recordSeq_.end() || it->second < droppedRecords_) return nullptr;
  const std::size_t index = it->second - droppedRecords_;
  return index < records_.size() ? &records_[index] : nullptr;
}

void SoundSystem::endChannel(SoundChannel& channel, SoundState state) {
  // The channel may be held by nothing but active_ until this returns.
  auto it = active_.find(channel.id_);
  const SoundChannelRef keep = it != active_.end() ? it->second : nullptr;
  channel.state_ = state;
  channel.system_ = nullptr;
  // The record is updated before recordSeq_ forgets the id, since recordOf() looks it up there.
  if (SoundRecord* record = recordOf(channel.id_)) {
    record->state = state;
    record->endedAtMs = loop_.nowMs();
  }
  recordSeq_.erase(channel.id_);
  active_.erase(channel.id_);
}

void SoundSystem::stopChannel(SoundChannel& channel) {
  if (channel.state_ != SoundState::Playing || channel.system_ != this) return;
  const std::uint64_t id = channel.id_;
  // Ended before the backend is told, so a completion arriving for this id finds nothing in
  // active_ and fires no listener. The id is copied because the channel may be gone by then.
  endChannel(channel, SoundState::Stopped);
  haltVoice(id);
}

void SoundSystem::setChannelVolume(SoundChannel& channel, double volume) {
  channel.volume_ = volume;
  const double gain = volume * globalVolume_;
  if (SoundRecord* record = recordOf(channel.id_)) {
    record->lastVolume = volume;
    record->gain = gain;
  }
  if (channel.state_ == SoundState::Playing) setVoiceGain(channel.id_, gain);
}

void SoundSystem::sweepReleased() {
  // The flag makes a nested call return at once, for example when state() is asked during a sweep.
  if (sweeping_) return;
  sweeping_ = true;
  std::vector<SoundChannelRef> released;
  for (auto& [id, channel] : active_)
    if (!loop_.ownerAlive(channel->owner_)) released.push_back(channel);
  for (auto& channel : released) stopChannel(*channel);
  sweeping_ = false;
}

void SoundSystem::voiceCompleted(std::uint64_t id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  const SoundChannelRef channel = it->second;
  // The owner may have been released since the last sweep; the sound then counts as stopped, not
  // completed.
  if (!loop_.ownerAlive(channel->owner_)) {
    stopChannel(*channel);
    return;
  }
  // The channel is already Completed when listeners run, so stop() does nothing there. They run
  // from a copy, so listeners may add or remove others; such changes don't affect this round.
  endChannel(*channel, SoundState::Completed);
  const std::vector<SoundChannel::Listener> listeners = channel->listeners_;
  for (const auto& listener : listeners) listener(*channel);
}

void SoundSystem::completeSoon(std::uint64_t id, rt::OwnerId owner) {
  // The task holds a plain this pointer; the weak reference tells it whether the system has been
  // shut down before it touches anything.
  std::weak_ptr<int> life = life_;
  loop_.post(owner, [this, life, id] {
    if (life.lock()) voiceCompleted(id);
  });
}

}  // namespace plat
