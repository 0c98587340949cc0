#pragma once
// Owners of the GLib handles the shell holds: strings (g_free), string arrays (g_strfreev), errors, byte
// buffers, variants, and GObjects, strong (GObjectPtr) or weak (GObjectWeakPtr).
#include <glib-object.h>

#include "owned.hpp"

namespace tessary::shell::gtk {

using GCharPtr = Owned<gchar, g_free>;
using GStrvPtr = Owned<gchar*, g_strfreev>;
using GErrorPtr = Owned<GError, g_error_free>;
using GBytesPtr = Owned<GBytes, g_bytes_unref>;
using GVariantPtr = Owned<GVariant, g_variant_unref>;

// One reference; a copy takes another.
template <typename T>
using GObjectPtr = Owned<T, g_object_unref, g_object_ref>;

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
