/*
 * Starts a benchmark floor from its command line and ends it when its window closes. floor_start
 * initialises GTK, so it must run before the caller creates widgets, and the caller goes on only
 * if it gets an address back.
 */
#include "floor_studio.h"

const char* floor_start(int* argc, char*** argv, int* status) {
    if (*argc != 1 && *argc != 4) {
        g_printerr("usage: %s [ADDRESS CERTIFICATE HOST]\n", (*argv)[0]);
        *status = 2;
        return NULL;
    }
    /* The arguments are picked out before gtk_init, which may rewrite argc and argv. The returned
       address is not allocated, so nobody frees it. */
    const char* address = *argc == 4 ? (*argv)[1] : "https://localhost/?v=3";
    const char* certificate_path = *argc == 4 ? (*argv)[2] : g_getenv("STUDIO_E2E_CERT");
    const char* host = *argc == 4 ? (*argv)[3] : "localhost";
    if (!certificate_path) {
        g_printerr("no certificate: pass one or set STUDIO_E2E_CERT\n");
        *status = 2;
        return NULL;
    }
    gtk_init(argc, argv);
    GError* error = NULL;
    GTlsCertificate* certificate = g_tls_certificate_new_from_file(certificate_path, &error);
    if (!certificate) {
        g_printerr("%s\n", error->message);
        *status = 1;
        return NULL;
    }
    webkit_web_context_allow_tls_certificate_for_host(webkit_web_context_get_default(), certificate,
                                                      host);
    g_object_unref(certificate);
    return address;
}

gboolean floor_on_delete(GtkWidget* window, GdkEvent* event, gpointer data) {
    (void)window;
    (void)event;
    (void)data;
    gtk_main_quit();
    /* FALSE lets GTK's default handling go on and destroy the window. */
    return FALSE;
}
