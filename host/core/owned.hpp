#pragma once
// The one owner of every C handle the host holds: libcurl and libarchive handles, OpenSSL contexts, GLib
// strings and errors, GObjects. `Release` gives the handle back when its owner ends. With `Retain` (a reference
// count, as GObjects have) a copy takes a reference of its own; without, the owner can only be moved.
#include <type_traits>
#include <utility>

namespace tessary {

template <typename T, auto Release, auto Retain = nullptr>
class Owned {
  static constexpr bool kCounted = !std::is_null_pointer_v<decltype(Retain)>;

 public:
  Owned() = default;
  // Takes over a handle, or a reference, the caller already owns (a *_new() or *_init() result).
  explicit Owned(T* adopted) noexcept : handle_(adopted) {}
  Owned(const Owned& other)
    requires kCounted
      : handle_(other.handle_) {
    if (handle_) Retain(handle_);
  }
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Owned& operator=(Owned other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Owned() { reset(); }

  T* get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  T* operator->() const { return handle_; }

  // Gives up ownership without releasing: the handle now belongs to whatever the caller hands it to.
  T* release() { return std::exchange(handle_, nullptr); }
  void reset(T* adopted = nullptr) {
    if (T* old = std::exchange(handle_, adopted)) Release(old);
  }

 private:
  T* handle_ = nullptr;
};

}  // namespace tessary
