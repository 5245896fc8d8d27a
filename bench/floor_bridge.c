/* The floor for the bridge benchmark (bridge_bench.py): the least any page bridge costs in a
 * WebKitGTK 4.1 program. An `ipc` scheme, registered as secure and CORS-enabled as the
 * program registers it, answers every request with a fixed reply without reading it, and a
 * script message handler `ipc` answers every message by evaluating one fixed script that
 * calls the page's `__floorReply`. The scheme path `/bytes` answers 1 MiB of bytes instead,
 * for the throughput comparison.
 *
 * For the command benchmark (command_bench.py) a scheme request whose path names a window's
 * inner size or an image's pixels, and a message to the handlers `floorSize` and
 * `floorPixels`, get a fixed reply of the size the program's answer has: the JSON of an 800
 * by 600 size, and the JSON array of a 1024 by 1024 image whose byte i is i mod 256. The
 * array reaches the page over a message handler the cheapest way a script can carry it, as
 * text that the page parses (`__floorReplyJson`).
 *
 * For the event benchmark (events_bench.py) the scheme path `/emit/N` first evaluates a
 * dispatch script of the program's shape for listener ids 0 to N-1, calling the page's
 * `__floorDispatch`, and every configure notice of the window evaluates one for its size,
 * calling `__floorResize`.
 *
 * Usage: floor_bridge [ADDRESS CERTIFICATE HOST] (see floor_start). */
#include "floor_studio.h"

#include <stdlib.h>
#include <string.h>

enum { bytes_reply_size = 1024 * 1024 };

enum { image_bytes = 1024 * 1024 * 4 };

static const char json_reply[] = "null";
static const char reply_script[] = "window.__floorReply(null)";
static const char size_reply[] = "{\"width\":800,\"height\":600}";
static const char size_script[] = "window.__floorReply({\"width\":800,\"height\":600})";
static guint8 bytes_reply[bytes_reply_size];
static GString* pixels_reply;
static GString* pixels_script;

/* Which fixed reply a scheme request asks for, by the command name in its path. */
typedef enum { reply_null, reply_size, reply_pixels } reply_kind;

static reply_kind reply_for(const char* path) {
    if (path && strstr(path, "inner_size"))
        return reply_size;
    if (path && strstr(path, "rgba"))
        return reply_pixels;
    return reply_null;
}

static void build_pixel_replies(void) {
    pixels_reply = g_string_sized_new(image_bytes * 4);
    g_string_append_c(pixels_reply, '[');
    for (int i = 0; i < image_bytes; i++) {
        if (i)
            g_string_append_c(pixels_reply, ',');
        g_string_append_printf(pixels_reply, "%d", i % 256);
    }
    g_string_append_c(pixels_reply, ']');
    /* The array text as a string literal: digits, commas and brackets need no escaping. */
    pixels_script = g_string_new("window.__floorReplyJson(\"");
    g_string_append_len(pixels_script, pixels_reply->str, (gssize)pixels_reply->len);
    g_string_append(pixels_script, "\")");
}

enum { max_floor_listeners = 1000 };

static void evaluate_dispatch(WebKitWebView* view, const char* function, const char* payload,
                              int listeners) {
    GString* script = g_string_new(NULL);
    g_string_printf(script, "window.%s&&window.%s({event:'bench',payload:%s},[", function, function,
                    payload);
    for (int id = 0; id < listeners; ++id)
        g_string_append_printf(script, id == 0 ? "%d" : ",%d", id);
    g_string_append(script, "])");
    webkit_web_view_evaluate_javascript(view, script->str, (gssize)script->len, NULL, NULL, NULL,
                                        NULL, NULL);
    g_string_free(script, TRUE);
}

static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    (void)data;
    const char* path = webkit_uri_scheme_request_get_path(request);
    if (path && g_str_has_prefix(path, "/emit/")) {
        const int listeners = CLAMP(atoi(path + strlen("/emit/")), 0, max_floor_listeners);
        evaluate_dispatch(webkit_uri_scheme_request_get_web_view(request), "__floorDispatch",
                          "null", listeners);
    }
    const gboolean bytes = g_strcmp0(path, "/bytes") == 0;
    const void* body = bytes ? (const void*)bytes_reply : (const void*)json_reply;
    gsize size = bytes ? sizeof bytes_reply : strlen(json_reply);
    switch (reply_for(path)) {
    case reply_size:
        body = size_reply;
        size = strlen(size_reply);
        break;
    case reply_pixels:
        body = pixels_reply->str;
        size = pixels_reply->len;
        break;
    case reply_null:
        break;
    }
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

/* What one message handler answers every message with. */
typedef struct {
    WebKitWebView* view;
    const char* script;
    gssize length;
} fixed_reply;

static void on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                              gpointer data) {
    (void)manager;
    (void)result;
    const fixed_reply* reply = data;
    webkit_web_view_evaluate_javascript(reply->view, reply->script, reply->length, NULL, NULL, NULL,
                                        NULL, NULL);
}

static gboolean on_configure(GtkWidget* window, GdkEventConfigure* event, gpointer view) {
    (void)window;
    char payload[64];
    g_snprintf(payload, sizeof payload, "{\"width\":%d,\"height\":%d}", event->width,
               event->height);
    evaluate_dispatch(WEBKIT_WEB_VIEW(view), "__floorResize", payload, 1);
    return FALSE;
}

int main(int argc, char** argv) {
    int status = 0;
    const char* address = floor_start(&argc, &argv, &status);
    if (!address)
        return status;
    memset(bytes_reply, 'x', sizeof bytes_reply);
    build_pixel_replies();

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
    fixed_reply replies[] = {
        {WEBKIT_WEB_VIEW(view), reply_script, -1},
        {WEBKIT_WEB_VIEW(view), size_script, -1},
        {WEBKIT_WEB_VIEW(view), pixels_script->str, (gssize)pixels_script->len},
    };
    const char* handlers[] = {"ipc", "floorSize", "floorPixels"};
    for (size_t i = 0; i < G_N_ELEMENTS(replies); i++) {
        webkit_user_content_manager_register_script_message_handler(content, handlers[i]);
        char* signal = g_strconcat("script-message-received::", handlers[i], NULL);
        g_signal_connect(content, signal, G_CALLBACK(on_script_message), &replies[i]);
        g_free(signal);
    }
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "delete-event", G_CALLBACK(floor_on_delete), NULL);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
