#pragma once
// Owns one GObject reference (GObjectPtr), or one weak reference (GObjectWeakPtr).
#include <glib-object.h>

#include <utility>

namespace tessary::shell::gtk {

template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (a *_new() result).
  explicit GObjectPtr(T* adopted) : object_(adopted) {}
  GObjectPtr(const GObjectPtr& other) : object_(other.object_) {
    if (object_) g_object_ref(object_);
  }
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GObjectPtr() {
    if (object_) g_object_unref(object_);
  }
  T* get() const { return object_; }

 private:
  T* object_ = nullptr;
};

// A weak reference, safe to hold and drop on any thread: since it never keeps the object alive, whoever
// drops it never releases the object's last reference, which for a widget must happen on the main thread.
template <typename T>
class GObjectWeakPtr {
 public:
  explicit GObjectWeakPtr(T* object) { g_weak_ref_init(&ref_, object); }
  GObjectWeakPtr(const GObjectWeakPtr&) = delete;
  GObjectWeakPtr& operator=(const GObjectWeakPtr&) = delete;
  ~GObjectWeakPtr() { g_weak_ref_clear(&ref_); }
  // A strong reference, or an empty one once the object is gone.
  GObjectPtr<T> lock() const { return GObjectPtr<T>(static_cast<T*>(g_weak_ref_get(&ref_))); }

 private:
  mutable GWeakRef ref_;
};

}  // namespace tessary::shell::gtk
