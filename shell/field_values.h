// How a field of the hub reads as a value (the `field NAME` command and the
// registry): plain values as they are, lists and objects shared, an unset
// reference as null; service objects, loaders and timers as the one fact
// about them that a test can check (a loader's source, a domain's name, a
// monitor's address, a timer's delay and state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/core/callback.h"
#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class ClassDomain;
class MovieLoader;
class Timer;
struct LoadContext;
namespace xml {
struct Document;
}
}  // namespace rt

namespace plat {
class ConsentService;
class LocalStore;
class ReachabilityMonitor;
class SoundChannel;
}  // namespace plat

namespace shell {

struct SoundTransform;

namespace fields_detail {

inline rt::Value asValue(bool v) { return rt::Value(v); }
inline rt::Value asValue(std::int32_t v) { return rt::Value(v); }
inline rt::Value asValue(std::uint32_t v) { return rt::Value(v); }
inline rt::Value asValue(std::uint64_t v) { return rt::Value(static_cast<double>(v)); }
inline rt::Value asValue(double v) { return rt::Value(v); }
inline rt::Value asValue(const std::string& v) { return rt::Value(v); }
// A text that may be none (the address of a request): null when none.
inline rt::Value asValue(const std::optional<std::string>& v) { return v ? rt::Value(*v) : rt::Value(rt::Null{}); }
inline rt::Value asValue(const rt::Value& v) { return v; }
inline rt::Value asValue(const rt::ListRef& v) { return v ? rt::Value(v) : rt::Value(rt::Null{}); }
inline rt::Value asValue(const rt::ObjectRef& v) { return v ? rt::Value(v) : rt::Value(rt::Null{}); }
inline rt::Value asValue(const rt::BytesRef& v) {
  return v ? rt::Value(v) : rt::Value(rt::Null{});
}
rt::Value asValue(const std::shared_ptr<rt::ClassDomain>& domain);
rt::Value asValue(const std::shared_ptr<rt::MovieLoader>& loader);
rt::Value asValue(const std::shared_ptr<rt::Timer>& timer);
rt::Value asValue(const rt::LoadContext& context);
rt::Value asValue(const rt::xml::Document& document);
rt::Value asValue(const plat::ConsentService* consent);
rt::Value asValue(const std::shared_ptr<plat::LocalStore>& store);
rt::Value asValue(const std::unique_ptr<plat::ReachabilityMonitor>& monitor);
rt::Value asValue(const std::shared_ptr<plat::SoundChannel>& channel);
rt::Value asValue(const SoundTransform& transform);

// A handler as whether one is held.
template <class... Args>
rt::Value asValue(const rt::Callback<Args...>& handler) {
  return handler ? rt::Value("[function]") : rt::Value(rt::Null{});
}

// Display objects and other referents as themselves; anything else that is
// set as a plain mark.
template <class T>
rt::Value asValue(const std::shared_ptr<T>& v) {
  if (!v) return rt::Value(rt::Null{});
  if constexpr (std::is_base_of_v<rt::Referent, T>) return rt::Value(std::static_pointer_cast<rt::Referent>(v));
  else return rt::Value("[object]");
}

}  // namespace fields_detail
}  // namespace shell
