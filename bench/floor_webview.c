/* The floor for the start-up benchmark: the least a WebKitGTK 4.1 program does to show
 * one page in an 800 by 600 window. Usage: floor_webview ADDRESS CERTIFICATE HOST
 * (the certificate is trusted for HOST only, as in the program's test build). */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static gboolean on_delete(GtkWidget* window, GdkEvent* event, gpointer data) {
    (void)window;
    (void)event;
    (void)data;
    gtk_main_quit();
    return FALSE;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        g_printerr("usage: %s ADDRESS CERTIFICATE HOST\n", argv[0]);
        return 2;
    }
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_get_default();
    GError* error = NULL;
    GTlsCertificate* certificate = g_tls_certificate_new_from_file(argv[2], &error);
    if (!certificate) {
        g_printerr("%s\n", error->message);
        return 1;
    }
    webkit_web_context_allow_tls_certificate_for_host(context, certificate, argv[3]);
    g_object_unref(certificate);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
