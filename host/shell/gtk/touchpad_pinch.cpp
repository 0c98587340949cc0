/*
 * Installs a process-wide GDK event handler that takes touchpad pinches out of the stream and
 * gives GTK a smooth scroll with Control held in their place; other events pass through unchanged.
 * Successive updates are compared through previous_scale, one value shared by the whole process
 * and kept between events. The synthetic command puts a pinch on GDK's own queue, so it is
 * converted only if route_touchpad_pinch_to_page has installed the handler.
 */
#include "touchpad_pinch.hpp"

#include "input/pinch_wheel.hpp"

namespace tessary::shell::gtk {
namespace {

// WebKitGTK scales smooth scroll deltas by its line step of 40 pixels before the page sees them.
constexpr double kWebKitPixelsPerScrollUnit = 40.0;

double previous_scale = 1.0;

void deliver_as_control_wheel(const GdkEventTouchpadPinch& pinch) {
  // GDK reports the scale relative to the start of the gesture, so a new gesture starts from 1.0
  // again: updates of 1.2 and 1.5 are compared as 1.0 to 1.2, then 1.2 to 1.5.
  if (pinch.phase == GDK_TOUCHPAD_GESTURE_PHASE_BEGIN) previous_scale = 1.0;
  if (pinch.phase != GDK_TOUCHPAD_GESTURE_PHASE_UPDATE) return;
  const double delta = input::pinch_wheel_delta(previous_scale, pinch.scale);
  previous_scale = pinch.scale;
  if (delta == 0.0) return;

  GdkEvent* scroll = gdk_event_new(GDK_SCROLL);
  // gdk_event_free drops a reference on the window, so the event must hold one of its own.
  scroll->scroll.window = GDK_WINDOW(g_object_ref(pinch.window));
  scroll->scroll.send_event = TRUE;
  scroll->scroll.time = pinch.time;
  scroll->scroll.x = pinch.x;
  scroll->scroll.y = pinch.y;
  scroll->scroll.x_root = pinch.x_root;
  scroll->scroll.y_root = pinch.y_root;
  scroll->scroll.state = static_cast<GdkModifierType>(pinch.state | GDK_CONTROL_MASK);
  scroll->scroll.direction = GDK_SCROLL_SMOOTH;
  scroll->scroll.delta_x = 0.0;
  // Divided here because WebKit multiplies again: a delta of 20 is sent as 0.5 units and reaches
  // the page as 20 pixels.
  scroll->scroll.delta_y = delta / kWebKitPixelsPerScrollUnit;
  GdkEvent* source = reinterpret_cast<GdkEvent*>(const_cast<GdkEventTouchpadPinch*>(&pinch));
  gdk_event_set_device(scroll, gdk_event_get_device(source));
  gdk_event_set_source_device(scroll, gdk_event_get_source_device(source));
  gtk_main_do_event(scroll);
  gdk_event_free(scroll);
}

void handle_event(GdkEvent* event, gpointer) {
  if (event->type == GDK_TOUCHPAD_PINCH) {
    deliver_as_control_wheel(event->touchpad_pinch);
    return;
  }
  gtk_main_do_event(event);
}

GdkTouchpadGesturePhase phase_named(const std::string& name) {
  if (name == "begin") return GDK_TOUCHPAD_GESTURE_PHASE_BEGIN;
  if (name == "end") return GDK_TOUCHPAD_GESTURE_PHASE_END;
  // An unknown name also counts as an update.
  return GDK_TOUCHPAD_GESTURE_PHASE_UPDATE;
}

}  // namespace

void route_touchpad_pinch_to_page() { gdk_event_handler_set(handle_event, nullptr, nullptr); }

bridge::Command synthetic_pinch_command(WebKitWebView* view) {
  return {"shell:test_touchpad_pinch",
          {{"pinch", bridge::ArgumentKind::Object}},
          bridge::RunsOn::MainThread,
          bridge::without_stop([view](const nlohmann::json& message, bridge::Responder responder) {
            const auto& pinch = message["pinch"];
            GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
            GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
            GdkEvent* event = gdk_event_new(GDK_TOUCHPAD_PINCH);
            event->touchpad_pinch.window = GDK_WINDOW(g_object_ref(window));
            event->touchpad_pinch.phase = phase_named(pinch.value("phase", "update"));
            event->touchpad_pinch.scale = pinch.value("scale", 1.0);
            event->touchpad_pinch.x = pinch.value("x", 0.0);
            event->touchpad_pinch.y = pinch.value("y", 0.0);
            event->touchpad_pinch.n_fingers = 2;
            event->touchpad_pinch.time = GDK_CURRENT_TIME;
            gdk_event_set_device(event, gdk_seat_get_pointer(seat));
            // gdk_event_put queues a copy, which leaves this event for the caller to free.
            gdk_event_put(event);
            gdk_event_free(event);
            std::move(responder).resolve(nullptr);
          })};
}

}  // namespace tessary::shell::gtk
