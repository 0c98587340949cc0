#pragma once
// Owns one GObject reference.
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

}  // namespace tessary::shell::gtk
