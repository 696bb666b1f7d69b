// Music, sound effects and class lookup by name.
//
// Effects are library sound classes played once by name while effctsound is
// on; the menu music is the class "bgSnd", looped while bgsoundon is on. A
// channel field holds only the last sound started on it: effects overlap.
//
// Class lookup makes a new instance of a class by name. getClass asks the UI
// library's domain (sndAD) first and then the shell's own domain with the
// global names behind it; getClass1 asks the running level's own domain (the
// level road's AD) first. An unknown name gives null, and a sound that
// cannot be found plays nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/sound_system.h"
#include "runtime/content/movie_loader.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class ClassDomain;
class DisplayObject;
}  // namespace rt

namespace shell {

// Starts a library sound (a class instance of a movie's `sound` symbol) from
// its beginning, `loops` times at the volume; null when the instance is not a
// sound. The sound ends with the movie that defines it.
plat::SoundChannelRef playLibrarySound(const std::shared_ptr<rt::Referent>& instance, std::int32_t loops,
                                       double volume);

// The volume setting of a channel.
struct SoundTransform {
  double volume = 1;
};

class SoundsPart : public shell::ShellPart<SoundsPart> {
 public:
  static constexpr const char* kPartName = "shell::SoundsPart";

#define DH_PART_TABLE "shell/sounds_fields.def"
#include "shell/part_members.inc"

  // The class of the menu music and the loop count it plays with.
  static constexpr const char* kMenuMusic = "bgSnd";
  static constexpr std::int32_t kMusicLoops = 2147483647;

  // Plays the effect class `name` once at full volume when effects are on.
  void Playsound(const std::string& name);

  // Effect shortcuts.
  void ClickSound();       // "arrowsnd"
  void btnSoundFun();      // "arrowsnd"
  void panelSoundFun();    // "panelpop"
  void levelarrowSound();  // "levelarrow"
  void bonusSoundFun();    // "bonussnd"
  void claimSoundFun();    // "claimsnd"
  void giftboxsnd();       // plays nothing
  void giftdropsnd();      // plays nothing
  void loaderSound();      // plays nothing

  // Stops the last effect started.
  void soundStop();
  // Stops every sound that is playing.
  void soundOff();
  // Stops every sound, then (re)starts the menu music from its beginning when
  // music is on, or stops it when music is off.
  void gamesound1();

  // A new instance of the class `name` (null when no domain defines it).
  // An instance of "Scrollbar" gets the stage in its member `stageIns`.
  std::shared_ptr<rt::Referent> getClass(const std::string& name);
  // The same, looking first in the running level movie's own domain.
  std::shared_ptr<rt::Referent> getClass1(const std::string& name);

  // Completion of the UI library's load: sndAD becomes the domain the library
  // was loaded into and commonObj the `commonObj` member of its root.
  void sndgraphicsLoaded(std::shared_ptr<rt::ClassDomain> domain, std::shared_ptr<rt::DisplayObject> root);
  // The same as a complete listener: takes the domain and root of the load
  // that completed.
  void sndgraphicsLoaded(rt::MovieLoader& completed);
  // The complete listener to register for the UI library's load.
  rt::MovieLoader::CompleteListener sndgraphicsListener();

  // Hooks of the paid help panels' buttons; they do nothing.
  void LoadStaticOffers();
  void LoadStaticOfferslevels();
  void LoadStaticOffersLanding();

 private:
  std::shared_ptr<rt::Referent> instantiate(const std::string& name, const std::shared_ptr<rt::ClassDomain>& first);
};

}  // namespace shell
