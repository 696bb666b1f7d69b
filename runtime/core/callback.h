// A callable with an identity, so that registering the same handler twice can be
// recognised and removing a handler finds the one that was added.
//
// Identity is (object, member function) for handlers made from a member
// function, (object, key) for keyed lambdas, and unique for anonymous ones.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

namespace rt {

template <class... Args>
class Callback {
 public:
  using Fn = std::function<void(Args...)>;

  Callback() = default;

  // A member function of an object: the same object and function are the same handler.
  template <class C, class M>
  static Callback method(C* self, M C::*member) {
    Callback cb;
    cb.fn_ = [self, member](Args... args) { (self->*member)(std::forward<Args>(args)...); };
    cb.self_ = self;
    cb.kind_ = std::type_index(typeid(M C::*));
    static_assert(sizeof(member) <= sizeof(cb.memberBytes_), "member pointer too large");
    std::memcpy(cb.memberBytes_.data(), &member, sizeof(member));
    return cb;
  }

  // A handler named by a key on an object: the same object and key are the same handler.
  static Callback keyed(const void* self, std::string key, Fn fn) {
    Callback cb;
    cb.fn_ = std::move(fn);
    cb.self_ = self;
    cb.key_ = std::move(key);
    return cb;
  }

  // A handler equal only to copies of itself.
  static Callback anonymous(Fn fn) {
    Callback cb;
    cb.fn_ = std::move(fn);
    cb.serial_ = ++serialCounter();
    return cb;
  }

  bool sameAs(const Callback& o) const {
    return self_ == o.self_ && kind_ == o.kind_ && memberBytes_ == o.memberBytes_ && key_ == o.key_ &&
           serial_ == o.serial_;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }
  const void* self() const { return self_; }

 private:
  static std::uint64_t& serialCounter() {
    static std::uint64_t counter = 0;
    return counter;
  }

  Fn fn_;
  const void* self_ = nullptr;
  std::type_index kind_ = std::type_index(typeid(void));
  std::array<unsigned char, 2 * sizeof(void*)> memberBytes_{};
  std::string key_;
  std::uint64_t serial_ = 0;
};

}  // namespace rt
