// The web process side of the request-body guard. Request bodies that reach the ipc scheme are
// read in the UI process, where WebKit crashes on bodies backed by a Blob or FormData. Here, in
// every frame, the page's request functions are wrapped so that they send ipc bodies as plain
// bytes (body_guard.js), each such request gets a one-time mark, and on the way out the mark is
// exchanged for the run's secret, which the UI process requires before it reads any body. A
// request that did not pass through the wrappers leaves without the secret.
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>
#include <webkit2/webkit-web-extension.h>

#include "body_guard_script.h"

namespace {

constexpr const char* mark_header = "Shell-Body-Guard";
// Marks that page code never used are dropped beyond this many, so that a page cannot grow
// the set without bound.
constexpr std::size_t pending_limit = 4096;

std::string g_secret;
std::unordered_set<std::string> g_pending;

std::string new_mark() {
    static std::random_device device;
    std::string mark;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof(part), "%08x", device());
        mark += part;
    }
    return mark;
}

char* issue_mark(gpointer) {
    if (g_pending.size() >= pending_limit) {
        g_pending.clear();
    }
    std::string mark = new_mark();
    g_pending.insert(mark);
    return g_strdup(mark.c_str());
}

gboolean on_send_request(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
    const char* uri = webkit_uri_request_get_uri(request);
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    if (uri == nullptr || !g_str_has_prefix(uri, "ipc:") || headers == nullptr) {
        return FALSE;
    }
    const char* presented = soup_message_headers_get_one(headers, mark_header);
    bool marked = presented != nullptr && g_pending.erase(presented) == 1;
    soup_message_headers_remove(headers, mark_header);
    if (marked) {
        soup_message_headers_append(headers, mark_header, g_secret.c_str());
    }
    return FALSE;
}

void on_page_created(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "send-request", G_CALLBACK(on_send_request), nullptr);
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame,
                              gpointer) {
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    JSCValue* wrapper = jsc_context_evaluate(context, body_guard_script, -1);
    JSCValue* mark = jsc_value_new_function(context, nullptr, G_CALLBACK(issue_mark), nullptr,
                                            nullptr, G_TYPE_STRING, 0);
    if (jsc_value_is_function(wrapper)) {
        JSCValue* result = jsc_value_function_call(wrapper, JSC_TYPE_VALUE, mark, G_TYPE_NONE);
        g_clear_object(&result);
    }
    jsc_context_clear_exception(context);
    g_object_unref(mark);
    g_object_unref(wrapper);
    g_object_unref(context);
}

} // namespace

extern "C" G_MODULE_EXPORT void
webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                               const GVariant* user_data) {
    if (user_data != nullptr &&
        g_variant_is_of_type(const_cast<GVariant*>(user_data), G_VARIANT_TYPE_STRING)) {
        g_secret = g_variant_get_string(const_cast<GVariant*>(user_data), nullptr);
    }
    g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), nullptr);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(on_window_object_cleared), nullptr);
}
