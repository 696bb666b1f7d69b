/*
 * Plays voices on SDL_mixer channels and brings their ends back to the loop's thread. A voice's
 * tone becomes samples in the device's format, takes a slot whose index is also its mixer channel
 * number, and starts there. The mixer's callback only queues the channel number in a process-wide
 * inbox; poll() later empties it, frees the slots and completes the voices still listed in
 * voiceSlot_. A halted voice leaves voiceSlot_ first, so its report frees the slot without
 * completing anything.
 */
#include "platform/sound/mixer_sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/sound/tone.h"

namespace plat {

namespace {

constexpr int kFirstChannelCount = 16;

// What the mixer's finished-channel callback (audio thread, or inside
// Mix_HaltChannel) hands to the loop. The callback takes no user data, hence
// one per process.
struct FinishedInbox {
  std::mutex mutex;
  std::vector<int> channels;
  bool open = false;
};

FinishedInbox& inbox() {
  static FinishedInbox box;
  return box;
}

void SDLCALL onChannelFinished(int channel) {
  FinishedInbox& box = inbox();
  std::lock_guard<std::mutex> lock(box.mutex);
  box.channels.push_back(channel);
}

// Maps 0..1 onto the mixer's integer scale of 0 to 128, rounding to nearest: 0.5 becomes 64 and
// 0.3 (38.4) becomes 38.
int mixVolume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerSoundSystem> MixerSoundSystem::open(rt::EventLoop& loop, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  {
    std::lock_guard<std::mutex> lock(inbox().mutex);
    if (inbox().open) return fail("the mixer is already open");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("audio init: ") + SDL_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = std::string("audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("audio device: no usable format");
  }
  {
    // Old reports are dropped before the callback is installed, so the new system never applies
    // them to its own slots.
    std::lock_guard<std::mutex> lock(inbox().mutex);
    inbox().open = true;
    inbox().channels.clear();
    inbox().channels.reserve(64);
  }
  // This count must match the size the constructor gives slots_, since slot indexes serve as
  // channel numbers.
  Mix_AllocateChannels(kFirstChannelCount);
  Mix_ChannelFinished(&onChannelFinished);
  return std::unique_ptr<MixerSoundSystem>(new MixerSoundSystem(loop, rate, format, channels));
}

// A frame holds one sample for each output channel, so 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
MixerSoundSystem::MixerSoundSystem(rt::EventLoop& loop, int rate, std::uint16_t format, int channels)
    : SoundSystem(loop),
      rate_(rate),
      format_(format),
      outChannels_(channels),
      bytesPerFrame_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels),
      slots_(kFirstChannelCount) {}

// The order matters: shutdown() needs haltVoice() while this class still exists, the callback goes
// before the last halt so nothing more is queued, and chunks are freed once no channel plays them.
// The inbox is marked closed last, which keeps open() refusing until the device is released.
MixerSoundSystem::~MixerSoundSystem() {
  shutdown();
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (Slot& slot : slots_) releaseSlot(slot);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> lock(inbox().mutex);
  inbox().channels.clear();
  inbox().open = false;
}

// A cached entry counts only if its tone still matches; the same name with another tone is
// synthesised again and replaces it. Voices already playing the old samples keep them through
// their slot's pointer.
MixerSoundSystem::Pcm MixerSoundSystem::pcmFor(const SoundDesc& sound) {
  auto it = cache_.find(sound.name);
  if (it != cache_.end() && it->second.tone.durationMs == sound.tone.durationMs &&
      it->second.tone.frequencyHz == sound.tone.frequencyHz && it->second.tone.volume == sound.tone.volume)
    return it->second.pcm;

  const std::vector<float> samples = synthesiseTone(sound.tone, rate_);
  const std::size_t inBytes = samples.size() * sizeof(float);
  // SDL counts buffer bytes in an int, and conversion may enlarge the data; the sixteenfold margin
  // allows about 760 seconds of mono float samples at 44100 Hz.
  if (inBytes > static_cast<std::size_t>(INT32_MAX / 16)) return nullptr;

  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(outChannels_), rate_);
  if (built < 0) return nullptr;
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  if (inBytes > 0) std::memcpy(bytes->data(), samples.data(), inBytes);
  std::size_t outBytes = inBytes;
  if (built == 1 && inBytes > 0) {
    cvt.buf = bytes->data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  // Cut to whole frames, so that offsets counted in frames stay inside the buffer and channels
  // stay aligned.
  bytes->resize(outBytes - outBytes % static_cast<std::size_t>(bytesPerFrame_));
  bytes->shrink_to_fit();

  Pcm pcm = std::move(bytes);
  cache_[sound.name] = CachedTone{sound.tone, pcm};
  return pcm;
}

// Returns an idle slot, or doubles the mixer's channels: with 16 busy it asks for 32 and returns
// 16, the first new one. Growing can move slots_, so references to a Slot must be taken
// afterwards.
int MixerSoundSystem::freeSlot() {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].busy) return static_cast<int>(i);
  const int want = static_cast<int>(slots_.size()) * 2;
  const int got = Mix_AllocateChannels(want);
  if (got <= static_cast<int>(slots_.size())) return -1;
  const int first = static_cast<int>(slots_.size());
  slots_.resize(static_cast<std::size_t>(got));
  return first;
}

void MixerSoundSystem::releaseSlot(Slot& slot) {
  if (slot.chunk) Mix_FreeChunk(slot.chunk);
  slot = Slot{};
}

bool MixerSoundSystem::startVoice(const Voice& voice) {
  const Pcm pcm = pcmFor(*voice.sound);
  if (!pcm) return false;
  const std::size_t frames = pcm->size() / static_cast<std::size_t>(bytesPerFrame_);
  // At 44100 Hz a start of 250 ms skips 11025 frames, which is 44100 bytes in 16-bit stereo.
  const auto startFrame =
      std::min(frames, static_cast<std::size_t>(std::llround(voice.startMs * rate_ / 1000.0)));
  const std::size_t bytes = (frames - startFrame) * static_cast<std::size_t>(bytesPerFrame_);
  if (bytes == 0) {
    // Less than one sample left: it has played already.
    completeSoon(voice.id, voice.owner);
    return true;
  }
  if (bytes > UINT32_MAX) return false;

  const int channel = freeSlot();
  if (channel < 0) return false;
  // The chunk points into the shared samples without copying them, so slot.pcm must live as long
  // as the chunk. Beginning it at the start frame makes every loop return there too.
  auto* data = const_cast<Uint8*>(pcm->data() + startFrame * static_cast<std::size_t>(bytesPerFrame_));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes));
  if (!chunk) return false;

  Slot& slot = slots_[static_cast<std::size_t>(channel)];
  slot.busy = true;
  slot.voice = voice.id;
  slot.chunk = chunk;
  slot.pcm = pcm;
  // A mixer channel keeps the volume of its previous sound, so it is set before playing.
  Mix_Volume(channel, mixVolume(voice.gain));
  // The mixer counts extra repeats: 1 loop passes 0, 3 loops pass 2.
  if (Mix_PlayChannel(channel, chunk, voice.loops - 1) < 0) {
    releaseSlot(slot);
    return false;
  }
  voiceSlot_[voice.id] = channel;
  return true;
}

void MixerSoundSystem::haltVoice(std::uint64_t id) {
  auto it = voiceSlot_.find(id);
  if (it == voiceSlot_.end()) return;
  const int channel = it->second;
  voiceSlot_.erase(it);
  // The mixer reports the halt like an end; poll() frees the slot then.
  Mix_HaltChannel(channel);
}

void MixerSoundSystem::setVoiceGain(std::uint64_t id, double gain) {
  auto it = voiceSlot_.find(id);
  if (it != voiceSlot_.end()) Mix_Volume(it->second, mixVolume(gain));
}

void MixerSoundSystem::poll() {
  std::vector<int> finished;
  {
    // Held only for the swap, because the callback takes the same mutex inside mixer calls;
    // freeing chunks under it could deadlock.
    std::lock_guard<std::mutex> lock(inbox().mutex);
    finished.swap(inbox().channels);
    inbox().channels.reserve(64);
  }
  if (finished.empty()) return;

  std::vector<std::uint64_t> completed;
  for (int channel : finished) {
    if (channel < 0 || channel >= static_cast<int>(slots_.size())) continue;
    Slot& slot = slots_[static_cast<std::size_t>(channel)];
    if (!slot.busy) continue;
    const std::uint64_t id = slot.voice;
    releaseSlot(slot);
    auto it = voiceSlot_.find(id);
    if (it != voiceSlot_.end() && it->second == channel) {
      // Still sounding as far as the loop knew: it played to its end.
      voiceSlot_.erase(it);
      completed.push_back(id);
    }
  }
  // Sent after all reported slots are freed, so a listener that starts a sound can reuse them or
  // grow slots_ without upsetting the loop above.
  for (std::uint64_t id : completed) loop().dispatch([this, id] { voiceCompleted(id); });
}

}  // namespace plat
