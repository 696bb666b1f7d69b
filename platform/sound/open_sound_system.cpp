/*
 * Chooses the sound backend for a run: it tries the mixer when asked to and otherwise, or when
 * opening fails, returns the recording system, so callers get a system either way.
 */
#include "platform/sound/mixer_sound_system.h"
#include "platform/sound/recording_sound_system.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"

namespace plat {

std::unique_ptr<SoundSystem> openSoundSystem(rt::EventLoop& loop, SoundBackend preferred, SoundLog log) {
  if (preferred == SoundBackend::Mixer) {
    std::string why;
    if (auto mixer = MixerSoundSystem::open(loop, &why)) return mixer;
    const std::string line = "sound: " + why + "; playing silently";
    if (log)
      log(line);
    else
      rt::log::warn(line);
  }
  return std::make_unique<RecordingSoundSystem>(loop);
}

}  // namespace plat
