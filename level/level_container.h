// What every level container offers the shell: the operations the shell
// calls on the running level (`gamecontainer` of the level movie's root).
// A level container class derives from rt::MovieClip and from this.
#pragma once

namespace level {

class LevelContainer {
 public:
  virtual ~LevelContainer();

  // The level's refresh after a balance change.
  virtual void SupFun();
  // The level's own counter refresh (the store button and the puzzle frame).
  virtual void updateCoins();
};

}  // namespace level
