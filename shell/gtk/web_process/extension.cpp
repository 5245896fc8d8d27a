// The web process side of the bridge's trust boundary; WebKit loads it into every web content
// process. Two things happen here, in every frame, before any of the frame's own code runs:
//
// - Request bodies that reach the ipc scheme are read in the UI process, where WebKit crashes on
//   bodies backed by a Blob or FormData. fetch is wrapped (body_guard.js) so that a request to the
//   ipc scheme whose body is text or a byte buffer, the only kinds the bridge sends, carries a
//   mark: a fresh nonce with its HMAC under the run's secret, which only this process and the UI
//   process know. The UI process reads a body only behind a valid, unused mark, so any other
//   request (another kind of body, XMLHttpRequest, a beacon, a worker, a form submission) is
//   never read.
// - Frames below the top document lose the script message handlers. The bridge's scripts live
//   in top documents only, and the engine copies whatever a frame posts into the UI process
//   before any handler there can turn it away.
#include "support/random.h"
#include "web_process/embedded_scripts.h"

#include <glib.h>
#include <string>
#include <webkit2/webkit-web-extension.h>

namespace {

std::string g_secret;

// A mark is a fresh nonce from the system's cryptographic source with its HMAC. Should that
// source fail, no mark is issued: the request goes unmarked and its body is never read, which
// fails one call instead of issuing a nonce that could be predicted.
char* issue_mark(gpointer) {
    std::uint8_t nonce_bytes[16];
    if (!studio::support::fill_random(nonce_bytes)) {
        return g_strdup("");
    }
    gchar* nonce = g_compute_checksum_for_data(G_CHECKSUM_MD5, nonce_bytes, sizeof(nonce_bytes));
    gchar* mac = g_compute_hmac_for_string(G_CHECKSUM_SHA256,
                                           reinterpret_cast<const guchar*>(g_secret.data()),
                                           g_secret.size(), nonce, -1);
    gchar* mark = g_strconcat(nonce, ".", mac, nullptr);
    g_free(nonce);
    g_free(mac);
    return mark;
}

void install_body_guard(JSCContext* context) {
    JSCValue* wrapper =
        jsc_context_evaluate(context, studio::web_process::scripts::body_guard.data(),
                             static_cast<gssize>(studio::web_process::scripts::body_guard.size()));
    JSCValue* mark = jsc_value_new_function(context, nullptr, G_CALLBACK(issue_mark), nullptr,
                                            nullptr, G_TYPE_STRING, 0);
    if (jsc_value_is_function(wrapper)) {
        JSCValue* result = jsc_value_function_call(wrapper, JSC_TYPE_VALUE, mark, G_TYPE_NONE);
        g_clear_object(&result);
    }
    jsc_context_clear_exception(context);
    g_object_unref(mark);
    g_object_unref(wrapper);
}

void delete_prototype_member(JSCContext* context, const char* interface, const char* member) {
    JSCValue* constructor = jsc_context_get_value(context, interface);
    if (jsc_value_is_object(constructor)) {
        JSCValue* prototype = jsc_value_object_get_property(constructor, "prototype");
        if (jsc_value_is_object(prototype))
            jsc_value_object_delete_property(prototype, member);
        g_object_unref(prototype);
    }
    g_object_unref(constructor);
    jsc_context_clear_exception(context);
}

// The window's `webkit` member cannot be removed, but what it hands out can: the handlers come
// from a getter on its prototype, and each handler posts through its own prototype. Both belong
// to this frame's realm, and this runs before any of the frame's own code.
void remove_message_handlers(JSCContext* context) {
    delete_prototype_member(context, "WebKitNamespace", "messageHandlers");
    delete_prototype_member(context, "UserMessageHandler", "postMessage");
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame,
                              gpointer) {
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    if (!g_secret.empty())
        install_body_guard(context);
    if (!webkit_frame_is_main_frame(frame))
        remove_message_handlers(context);
    g_object_unref(context);
}

} // namespace

extern "C" G_MODULE_EXPORT void
webkit_web_extension_initialize_with_user_data(WebKitWebExtension*, const GVariant* user_data) {
    auto* data = const_cast<GVariant*>(user_data);
    // Without the secret no mark would be accepted, so fetch is left alone.
    if (data != nullptr && g_variant_is_of_type(data, G_VARIANT_TYPE_STRING))
        g_secret = g_variant_get_string(data, nullptr);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(on_window_object_cleared), nullptr);
}
