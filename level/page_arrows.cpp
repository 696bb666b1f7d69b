/*
 * Steps the parent clip by one page for a press on an arrow, then sets the arrows for the page
 * reached; arrowsReady has to run first, as it attaches the press listener.
 */
#include "level/page_arrows.h"

#include "runtime/display/event.h"

namespace level {

PageArrows::PageArrows() { registerOperations(*this, handlers); }

// Null when there is no parent or the parent is not a movie clip, so callers check the result.
rt::MovieClip* PageArrows::pages() const { return dynamic_cast<rt::MovieClip*>(parent()); }

void PageArrows::arrowsReady() {
  stop();
  if (rt::MovieClip* book = pages()) book->stop();
  addEventListener(rt::events::press, Listener::method(this, &PageArrows::arrowPressed));
  setArrows();
}

void PageArrows::arrowPressed(rt::Event& event) {
  rt::MovieClip* book = pages();
  if (!book) return;
  // The arrow the press landed in (the target may be a shape inside it).
  for (const rt::DisplayObject* at = event.target(); at && at != this; at = at->parent()) {
    if (at->parent() != this) continue;
    if (at->name() == "btnRight") book->nextFrame();
    else if (at->name() == "btnLeft") book->prevFrame();
    break;
  }
  setArrows();
}

void PageArrows::setArrows() {
  auto left = child<rt::DisplayObject>("btnLeft");
  auto right = child<rt::DisplayObject>("btnRight");
  // Both are shown first because the page before may have left either one hidden.
  if (left) left->setVisible(true);
  if (right) right->setVisible(true);
  rt::MovieClip* book = pages();
  if (!book) return;
  if (book->currentFrame() == 1) {
    if (left) left->setVisible(false);
  } else if (book->currentFrame() == book->totalFrames()) {
    if (right) right->setVisible(false);
  }
}

}  // namespace level
