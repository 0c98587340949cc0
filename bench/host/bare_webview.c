/* The floor the host is measured against: a bare WebKit2GTK window loading the same built page, served
 * from disk under a custom scheme. Prints "loaded" when the first load has finished. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

/* Set once in main before the event loop starts and read by serve on each request; it points into
   argv, so nothing frees it. */
static const char *root;

static void serve(WebKitURISchemeRequest *request, gpointer data) {
  (void)data;
  const char *path = webkit_uri_scheme_request_get_path(request);
  /* A bare "/" has nothing after the slash and becomes /index.html; "/assets/a.js" is kept and
     joined under root. */
  char *file = g_build_filename(root, (path && path[1]) ? path : "/index.html", NULL);
  gchar *contents = NULL;
  gsize length = 0;
  if (!g_file_get_contents(file, &contents, &length, NULL)) {
    GError *error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    /* The request must still be ended on failure, or the page would go on waiting for it. */
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    g_free(file);
    return;
  }
  const char *type = g_str_has_suffix(file, ".html") ? "text/html"
                     : g_str_has_suffix(file, ".js")  ? "text/javascript"
                     : g_str_has_suffix(file, ".css") ? "text/css"
                     : g_str_has_suffix(file, ".svg") ? "image/svg+xml"
                     : g_str_has_suffix(file, ".png") ? "image/png"
                                                      : "application/octet-stream";
  /* The stream takes over contents and releases it with g_free, so only file is freed below. */
  GInputStream *stream = g_memory_input_stream_new_from_data(contents, (gssize)length, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)length, type);
  g_object_unref(stream);
  g_free(file);
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)view;
  (void)data;
  if (event == WEBKIT_LOAD_FINISHED) {
    puts("loaded");
    /* The process stays in gtk_main, so a line buffered for a pipe would not reach the reader
       until exit. */
    fflush(stdout);
  }
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  root = argv[1];
  gtk_init(NULL, NULL);
  WebKitWebContext *context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "bare", serve, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  /* Secure and CORS-enabled together let the page use the scheme much as it would https, module
     scripts included. */
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_fullscreen(GTK_WINDOW(window));
  GtkWidget *view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
