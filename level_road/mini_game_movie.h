// The root behaviour of the packaged mini-game movies HC_1 ... HC_5. What a
// mini-game plays is content of its movie; the packaged ones are
// placeholders: a titled screen with the two silver counters cointxt and
// keytxt and, where the movie places one, a quit button quitbtn that leaves
// through the shell given to getAccess.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
class Event;
}  // namespace rt
namespace shell {
class GameShell;
}

namespace level_road {

class MiniGameMovie : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "MiniGameMovie";

  // Access to the shell: the quit button calls its QuitEarnGame.
  void getAccess(shell::GameShell& shell);
  bool hasAccess() const { return shell_ != nullptr; }
  // What the reward code calls on game 2: they do nothing here.
  void playssss() {}
  void retrycontinueagain() {}
  void born() {}

 private:
  void quit(rt::Event& event);
  shell::GameShell* shell_ = nullptr;
};

void registerClasses(rt::ClassRegistry& registry);

}  // namespace level_road
