/*
 * Stands in for audio with one loop timeout per voice, set to its play length and kept in timers_
 * until it fires or haltVoice() clears it.
 */
#include "platform/sound/recording_sound_system.h"

namespace plat {

RecordingSoundSystem::RecordingSoundSystem(rt::EventLoop& loop) : SoundSystem(loop) {}

RecordingSoundSystem::~RecordingSoundSystem() { shutdown(); }

bool RecordingSoundSystem::startVoice(const Voice& voice) {
  const std::uint64_t id = voice.id;
  // Owned by the channel's owner: releasing it cancels the completion.
  const rt::TimerHandle timer = loop().setTimeout(voice.owner, voice.playMs, [this, id] {
    // Forgotten before completion, since the listeners run inside voiceCompleted() and the timer
    // has already fired.
    timers_.erase(id);
    voiceCompleted(id);
  });
  if (timer == 0) return false;
  timers_[id] = timer;
  return true;
}

void RecordingSoundSystem::haltVoice(std::uint64_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  loop().clearTimeout(it->second);
  timers_.erase(it);
}

}  // namespace plat
