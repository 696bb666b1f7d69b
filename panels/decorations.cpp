/*
 * Registers one class name per kKinds row and lets that row decide how the clip takes presses and
 * what its first frame does.
 */
#include "panels/decorations.h"

#include <memory>

#include "panels/clip_support.h"

namespace panels {

void Decoration::registerAll(rt::ClassRegistry& registry) {
  for (const Kind& kind : kKinds)
    registry.add(kind.behaviour, rt::ClassKind::Clip, [&kind](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> {
      // The factory can refer to its row because kKinds is static; the clip copies it into kind_.
      return std::make_shared<Decoration>(kind);
    });
}

void Decoration::onContentReady() {
  switch (kind_.presses) {
    case Presses::AsDrawn:
      break;
    case Presses::None:
      setMouseEnabled(false);
      setMouseChildren(false);
      break;
    case Presses::ChildrenOnly:
      setMouseEnabled(false);
      break;
  }
  addFrameScript(1, Script::method(this, &Decoration::enterFirstFrame));
}

void Decoration::enterFirstFrame() {
  if (kind_.stops) stop();
  if (kind_.language) showLanguage(*this);
}

}  // namespace panels
