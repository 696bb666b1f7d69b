// The sound system of the window: SDL2_mixer on the machine's audio device.
//
// Each sound's tone is synthesised once, in the device's own sample format,
// and kept by name; every play runs on a mixer channel of its own with the
// loop count handed to the mixer. The mixer reports a finished channel on its
// audio thread; that report is queued under a mutex and taken up by an event
// loop poller, which delivers the completion on the loop. A mixer channel is
// given to a new sound only after its previous sound's report has been taken
// up, so a late report can never be mistaken for the new sound's end.
//
// SDL2_mixer is one per process: only one MixerSoundSystem can be open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_system.h"

struct Mix_Chunk;

namespace plat {

class MixerSoundSystem final : public SoundSystem {
 public:
  // Opens the audio subsystem and the device. Null when it cannot, with the
  // reason in *error.
  static std::unique_ptr<MixerSoundSystem> open(rt::EventLoop& loop, std::string* error = nullptr);
  ~MixerSoundSystem() override;

  std::string_view backendName() const override { return "mixer"; }

  // The device's format, as the mixer opened it.
  int sampleRate() const { return rate_; }
  int outputChannels() const { return outChannels_; }
  std::uint16_t sampleFormat() const { return format_; }
  // Mixer channels allocated (grows when more sounds play at once).
  std::size_t mixerChannelCount() const { return slots_.size(); }
  // Tones synthesised and kept.
  std::size_t cachedToneCount() const { return cache_.size(); }

 protected:
  bool startVoice(const Voice& voice) override;
  void haltVoice(std::uint64_t id) override;
  void setVoiceGain(std::uint64_t id, double gain) override;
  void poll() override;

 private:
  using Pcm = std::shared_ptr<const std::vector<std::uint8_t>>;
  struct CachedTone {
    rt::content::SoundDef tone;
    Pcm pcm;
  };
  struct Slot {
    bool busy = false;  // from the play until the mixer's report is taken up
    std::uint64_t voice = 0;
    Mix_Chunk* chunk = nullptr;
    Pcm pcm;  // keeps the samples the chunk points into
  };

  MixerSoundSystem(rt::EventLoop& loop, int rate, std::uint16_t format, int channels);
  Pcm pcmFor(const SoundDesc& sound);
  int freeSlot();
  void releaseSlot(Slot& slot);

  int rate_;
  std::uint16_t format_;
  int outChannels_;
  int bytesPerFrame_;
  std::map<std::string, CachedTone> cache_;
  std::vector<Slot> slots_;
  std::map<std::uint64_t, int> voiceSlot_;  // voices still sounding -> mixer channel
};

}  // namespace plat
