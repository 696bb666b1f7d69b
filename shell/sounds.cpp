/*
 * Turns class names into new instances and plays the ones that are library sounds. Effects and
 * music both go through playLibrarySound, which hands the sound to the environment's sound system
 * and returns its channel. Effects are looked up in the shell's domain alone, while the music goes
 * through getClass and so depends on sndAD, which sndgraphicsLoaded replaces when the UI library's
 * load completes. The two channel fields are kept apart so that soundStop can end an effect
 * without touching the music.
 */
#include "shell/sounds.h"


#include "runtime/core/log.h"
#include "runtime/content/class_domain.h"
#include "runtime/display/display_object.h"
#include "runtime/display/stage.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

plat::SoundChannelRef playLibrarySound(const std::shared_ptr<rt::Referent>& instance, std::int32_t loops,
                                       double volume) {
  // The cast of a null pointer is null too, so an unknown name and a class that is not a sound
  // leave by the same return.
  auto sound = std::dynamic_pointer_cast<rt::LibrarySound>(instance);
  if (!sound) return nullptr;
  plat::PlayOptions options;
  options.startMs = 0;
  options.loops = loops;
  options.volume = volume;
  options.owner = sound->owner();
  return Environment::current().sound->play(plat::SoundDesc{sound->name(), sound->tone()}, options);
}

namespace {

plat::SoundSystem& soundSystem() { return *Environment::current().sound; }

// The shell's own class domain, where the main movie, the UI library and the
// design panel are loaded, with the global names behind it.
std::shared_ptr<rt::ClassDomain> shellDomain() { return Environment::current().shellDomain; }

plat::SoundChannelRef start(const std::shared_ptr<rt::Referent>& instance, std::int32_t loops, double volume) {
  return playLibrarySound(instance, loops, volume);
}

void giveStage(const std::shared_ptr<rt::Referent>& instance) {
  auto object = std::dynamic_pointer_cast<rt::DisplayObject>(instance);
  if (!object) return;
  object->members().set("stageIns", rt::Value(Environment::current().stage->self()));
}

}  // namespace

#define DH_PART_CLASS SoundsPart
#define DH_PART_TABLE "shell/sounds_fields.def"
#include "shell/part_fields.inc"

void SoundsPart::Playsound(const std::string& name) {
  // Checked before the lookup, so no instance is made while effects are off.
  if (!shell().effctsound) return;
  std::shared_ptr<rt::Referent> instance = shellDomain()->instantiate(name);
  if (!std::dynamic_pointer_cast<rt::LibrarySound>(instance)) return;
  mySoundTransform1.volume = 1;
  // The field changes only when a channel was returned; after a failed start, soundStop still acts
  // on the earlier effect.
  if (plat::SoundChannelRef channel = start(instance, 1, mySoundTransform1.volume)) mySoundChanel1 = channel;
}

void SoundsPart::ClickSound() { Playsound("arrowsnd"); }
void SoundsPart::btnSoundFun() { Playsound("arrowsnd"); }
void SoundsPart::panelSoundFun() { Playsound("panelpop"); }
void SoundsPart::levelarrowSound() { Playsound("levelarrow"); }
void SoundsPart::bonusSoundFun() { Playsound("bonussnd"); }
void SoundsPart::claimSoundFun() { Playsound("claimsnd"); }
void SoundsPart::giftboxsnd() {}
void SoundsPart::giftdropsnd() {}
void SoundsPart::loaderSound() {}

void SoundsPart::soundStop() {
  if (mySoundChanel1) mySoundChanel1->stop();
}

void SoundsPart::soundOff() {
  soundSystem().stopAll();
}

void SoundsPart::gamesound1() {
  // Comes first so that a repeated call cannot layer a second music loop over the running one; it
  // also cuts off effects still sounding.
  soundOff();
  if (shell().bgsoundon) {
    std::shared_ptr<rt::Referent> music = getClass(kMenuMusic);
    if (plat::SoundChannelRef channel = start(music, kMusicLoops, 1)) {
      mySoundChanel = channel;
      mySoundTransform.volume = 1;
      mySoundChanel->setVolume(mySoundTransform.volume);
    }
  } else if (mySoundChanel) {
    mySoundChanel->stop();
  }
}

std::shared_ptr<rt::Referent> SoundsPart::instantiate(const std::string& name,
                                                      const std::shared_ptr<rt::ClassDomain>& first) {
  std::shared_ptr<rt::Referent> instance;
  // A null `first` is allowed and skips straight to the shell's domain, which is also tried when
  // `first` defines the name but yields no instance.
  if (first && first->hasDefinition(name)) instance = first->instantiate(name);
  if (!instance) instance = shellDomain()->instantiate(name);
  if (instance && name == "Scrollbar") giveStage(instance);
  return instance;
}

std::shared_ptr<rt::Referent> SoundsPart::getClass(const std::string& name) { return instantiate(name, sndAD); }

std::shared_ptr<rt::Referent> SoundsPart::getClass1(const std::string& name) {
  const std::shared_ptr<rt::ClassDomain>& level = shell().AD;
  if (level && level->hasDefinition(name)) {
    if (std::shared_ptr<rt::Referent> instance = level->instantiate(name)) {
      // This path bypasses instantiate(), so the stage has to be handed over here as well.
      if (name == "Scrollbar") giveStage(instance);
      return instance;
    }
  }
  return getClass(name);
}

void SoundsPart::sndgraphicsLoaded(std::shared_ptr<rt::ClassDomain> domain, std::shared_ptr<rt::DisplayObject> root) {
  sndAD = std::move(domain);
  // A load without a root resets commonObj to an empty value, so nothing from an earlier library
  // stays behind.
  commonObj = root ? root->members().get("commonObj") : rt::Value();
}

void SoundsPart::sndgraphicsLoaded(rt::MovieLoader& completed) {
  sndgraphicsLoaded(completed.domain(), completed.content());
}

rt::MovieLoader::CompleteListener SoundsPart::sndgraphicsListener() {
  // The lambda selects the loader overload and holds a bare `this`, so the part must still exist
  // when the load completes.
  return rt::MovieLoader::CompleteListener::keyed(this, "sndgraphicsLoaded",
                                                  [this](rt::MovieLoader& completed) { sndgraphicsLoaded(completed); });
}

void SoundsPart::LoadStaticOffers() {}
void SoundsPart::LoadStaticOfferslevels() {}
void SoundsPart::LoadStaticOffersLanding() {}

}  // namespace shell
