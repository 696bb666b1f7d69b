// The sound system of headless runs and tests: nothing is heard. Each sound
// lasts as long as its tone says, on the event loop's clock, and its channel
// completes through a loop timeout of the channel's owner, so a virtual clock
// moves it exactly. records() tells what played.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/sound/sound_system.h"

namespace plat {

class RecordingSoundSystem final : public SoundSystem {
 public:
  explicit RecordingSoundSystem(rt::EventLoop& loop);
  ~RecordingSoundSystem() override;

  std::string_view backendName() const override { return "recording"; }

 protected:
  bool startVoice(const Voice& voice) override;
  void haltVoice(std::uint64_t id) override;
  void setVoiceGain(std::uint64_t, double) override {}

 private:
  std::map<std::uint64_t, rt::TimerHandle> timers_;
};

}  // namespace plat
