/*
 * Reduces service objects, loaders and timers to small values that can be shown or compared. The
 * compiler picks the overload by the field's static type; as plain functions, those for shared
 * pointers win over the header's template, which would otherwise take the same pointers. The
 * pointer overloads test for null before they ask the object anything.
 */
#include "shell/field_values.h"

#include "platform/services/adverts.h"
#include "platform/services/reachability.h"
#include "platform/sound/sound_system.h"
#include "platform/storage/local_store.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/load_context.h"
#include "runtime/content/movie_loader.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/xml.h"
#include "shell/sounds.h"

namespace shell::fields_detail {

rt::Value asValue(const std::shared_ptr<rt::ClassDomain>& domain) {
  return domain ? rt::Value(domain->name()) : rt::Value(nullptr);
}

rt::Value asValue(const std::shared_ptr<rt::MovieLoader>& loader) {
  return loader ? rt::Value(loader->source()) : rt::Value(nullptr);
}

// The object is made anew for each read: a snapshot, so a value kept by the caller does not follow
// the timer.
rt::Value asValue(const std::shared_ptr<rt::Timer>& timer) {
  if (!timer) return rt::Value(nullptr);
  rt::ObjectRef state = rt::makeObject();
  state->set("delay", rt::Value(timer->delay()));
  state->set("running", rt::Value(timer->running()));
  state->set("currentCount", rt::Value(timer->currentCount()));
  return rt::Value(state);
}

// The domain alone stands for the context, so a context without one reads as null.
rt::Value asValue(const rt::LoadContext& context) { return asValue(context.applicationDomain); }

rt::Value asValue(const rt::xml::Document& document) { return document.root; }

// A fixed mark: it tells that a service is set, and nothing about the consent itself.
rt::Value asValue(const plat::ConsentService* consent) {
  return consent ? rt::Value("consent") : rt::Value(nullptr);
}

rt::Value asValue(const std::shared_ptr<plat::LocalStore>& store) {
  return store ? rt::Value(store->data()) : rt::Value(rt::Null{});
}

rt::Value asValue(const std::unique_ptr<plat::ReachabilityMonitor>& monitor) {
  return monitor ? rt::Value(monitor->url()) : rt::Value(nullptr);
}

rt::Value asValue(const std::shared_ptr<plat::SoundChannel>& channel) {
  return channel ? rt::Value(channel->name()) : rt::Value(nullptr);
}

rt::Value asValue(const SoundTransform& transform) { return rt::Value(transform.volume); }

}  // namespace shell::fields_detail
