// Reference-counted objects and interface queries by identifier. Objects cross shared-library
// boundaries through these virtual interfaces alone, so no C++ type information is needed.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "automation/guid.h"

namespace dravix::automation {

// The base of every interface. An interface declares `static constexpr Guid iid` and, when it
// extends another interface than Unknown, `using Parent = ThatInterface;`.
class Unknown {
 public:
  static constexpr Guid iid = Guid::from("{00000000-0000-0000-C000-000000000046}");

  virtual std::uint32_t addRef() noexcept = 0;
  virtual std::uint32_t release() noexcept = 0;
  // The object as the interface `id`, with a reference added; nullptr when it has none.
  virtual void* queryInterface(const Guid& id) noexcept = 0;

 protected:
  ~Unknown() = default;
};

// Intrusive owning pointer: holds one reference on its object.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  // Shares `p`: adds a reference.
  Ref(T* p) noexcept : p_(p) {
    if (p_) p_->addRef();
  }
  // Takes over a reference the caller already owns (from queryInterface, createInstance ...).
  static Ref adopt(T* p) noexcept {
    Ref r;
    r.p_ = p;
    return r;
  }

  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.get())) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}

  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->release();
  }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  // Gives up the reference without releasing it.
  T* detach() noexcept { return std::exchange(p_, nullptr); }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.get() == b.get();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// The interface `I` of `obj`, or null when the object does not have it.
template <class I, class T>
Ref<I> query(T* obj) noexcept {
  if (!obj) return nullptr;
  return Ref<I>::adopt(static_cast<I*>(obj->queryInterface(I::iid)));
}
template <class I, class T>
Ref<I> query(const Ref<T>& obj) noexcept {
  return query<I>(obj.get());
}

// Implements Unknown for a class that implements `Interfaces...`: the count, and queries for
// each interface and the interfaces it extends. Objects start with no reference; makeRef
// gives the first.
template <class... Interfaces>
class Object : public Interfaces... {
 public:
  std::uint32_t addRef() noexcept override { return ++count_; }
  std::uint32_t release() noexcept override {
    std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }
  void* queryInterface(const Guid& id) noexcept override {
    void* found = nullptr;
    if (id == Unknown::iid) {
      found = static_cast<Unknown*>(static_cast<First*>(this));
    } else {
      ((found = found ? found : match<Interfaces>(static_cast<Interfaces*>(this), id)), ...);
    }
    if (found) addRef();
    return found;
  }

 protected:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

 private:
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  template <class I>
  static void* match(I* self, const Guid& id) noexcept {
    if (id == I::iid) return self;
    if constexpr (requires { typename I::Parent; }) {
      return match<typename I::Parent>(static_cast<typename I::Parent*>(self), id);
    }
    return nullptr;
  }

  std::atomic<std::uint32_t> count_{0};
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace dravix::automation
