/* The floor for the bridge benchmark (bridge_bench.py): the least any page bridge costs in a
 * WebKitGTK 4.1 program. An `ipc` scheme, registered as secure and CORS-enabled as the
 * program registers it, answers every request with a fixed reply without reading it, and a
 * script message handler `ipc` answers every message by evaluating one fixed script that
 * calls the page's `__floorReply`. The scheme path `/bytes` answers 1 MiB of bytes instead,
 * for the throughput comparison.
 *
 * Usage: floor_bridge [ADDRESS CERTIFICATE HOST] (see floor_start). */
#include "floor_studio.h"

#include <string.h>

enum { bytes_reply_size = 1024 * 1024 };

static const char json_reply[] = "null";
static const char reply_script[] = "window.__floorReply(null)";
static guint8 bytes_reply[bytes_reply_size];

static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    (void)data;
    const gboolean bytes = g_strcmp0(webkit_uri_scheme_request_get_path(request), "/bytes") == 0;
    const void* body = bytes ? (const void*)bytes_reply : (const void*)json_reply;
    const gsize size = bytes ? sizeof bytes_reply : strlen(json_reply);
    GInputStream* stream = g_memory_input_stream_new_from_data(body, (gssize)size, NULL);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)size);
    webkit_uri_scheme_response_set_status(response, 200, NULL);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type",
                                bytes ? "application/octet-stream" : "application/json");
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Shell-Response");
    soup_message_headers_append(headers, "Shell-Response", "ok");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

static void on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                              gpointer view) {
    (void)manager;
    (void)result;
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), reply_script, -1, NULL, NULL, NULL,
                                        NULL, NULL);
}

int main(int argc, char** argv) {
    int status = 0;
    const char* address = floor_start(&argc, &argv, &status);
    if (!address)
        return status;
    memset(bytes_reply, 'x', sizeof bytes_reply);

    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, "ipc", on_scheme_request, NULL, NULL);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    WebKitUserContentManager* content =
        webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view));
    webkit_user_content_manager_register_script_message_handler(content, "ipc");
    g_signal_connect(content, "script-message-received::ipc", G_CALLBACK(on_script_message), view);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "delete-event", G_CALLBACK(floor_on_delete), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
