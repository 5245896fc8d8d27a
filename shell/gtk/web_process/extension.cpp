// The web process side of the bridge's trust boundary; WebKit loads it into every web content
// process. The bridge's scripts live in top documents only; what any other frame, or a worker,
// sends towards the program is stopped here, before the engine copies it into the UI process,
// where no handler could turn it away before it had cost the copy.
//
// - In top documents, fetch is wrapped (body_guard.js) so that a request to the ipc scheme whose
//   body is text or a byte buffer, the only kinds the bridge sends, carries a mark: a fresh nonce
//   with its HMAC under the run's secret, which only this process and the UI process know. The
//   mark goes in a header, which the UI process checks before it reads a body (WebKit crashes
//   there on bodies backed by a Blob or FormData), and in the address's fragment, which is
//   checked here. A request to the ipc scheme without a valid, unused mark in its address never
//   leaves this process: another kind of body, XMLHttpRequest, a beacon, a form, a worker, any
//   frame below the top document.
// - Frames below the top document lose the script message handlers, for the same reason.
#include "shell/gtk/body_guard.h"
#include "shell/gtk/gobject_ptr.h"
#include "web_process/embedded_scripts.h"

#include <algorithm>
#include <glib.h>
#include <optional>
#include <string>
#include <webkit2/webkit-web-extension.h>

namespace {

using studio::shell::gtk::GObjectPtr;

// The scheme the bridge's scheme calls go to, as body_guard.js names it.
constexpr std::string_view guarded_prefix = "ipc:";

std::optional<studio::shell::gtk::BodyGuard> g_guard;

// Marks reach the page script a batch at a time, separated by spaces: each call from a script
// into this process costs the page's script heap far more than the mark itself (the collector
// ran about once in a hundred calls when every request asked for its own), and issuing them
// together draws their nonces from one read of the random source. The script asks for the size
// of each batch, at most this many. Empty when the random source fails.
constexpr guint largest_batch = 128;

char* issue_marks(guint count, gpointer) {
    std::string batch;
    for (const std::string& mark : g_guard->issue(std::clamp(count, 1u, largest_batch))) {
        if (!batch.empty())
            batch += ' ';
        batch += mark;
    }
    return g_strdup(batch.c_str());
}

void install_body_guard(JSCContext* context) {
    GObjectPtr<JSCValue> wrapper(
        jsc_context_evaluate(context, studio::web_process::scripts::body_guard.data(),
                             static_cast<gssize>(studio::web_process::scripts::body_guard.size())));
    GObjectPtr<JSCValue> mark(jsc_value_new_function(context, nullptr, G_CALLBACK(issue_marks),
                                                     nullptr, nullptr, G_TYPE_STRING, 1,
                                                     G_TYPE_UINT));
    if (jsc_value_is_function(wrapper.get())) {
        const GObjectPtr<JSCValue> ignored(
            jsc_value_function_call(wrapper.get(), JSC_TYPE_VALUE, mark.get(), G_TYPE_NONE));
    }
    jsc_context_clear_exception(context);
}

void delete_prototype_member(JSCContext* context, const char* interface, const char* member) {
    GObjectPtr<JSCValue> constructor(jsc_context_get_value(context, interface));
    if (jsc_value_is_object(constructor.get())) {
        GObjectPtr<JSCValue> prototype(
            jsc_value_object_get_property(constructor.get(), "prototype"));
        if (jsc_value_is_object(prototype.get()))
            jsc_value_object_delete_property(prototype.get(), member);
    }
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
    GObjectPtr<JSCContext> context(webkit_frame_get_js_context_for_script_world(frame, world));
    if (!webkit_frame_is_main_frame(frame))
        remove_message_handlers(context.get());
    else if (g_guard)
        install_body_guard(context.get());
}

// Lets a request to the ipc scheme go only with a valid, unused mark in its fragment, which is
// taken off before the request leaves. Returning TRUE cancels the request.
gboolean on_send_request(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
    const char* uri = webkit_uri_request_get_uri(request);
    const std::string_view address = uri != nullptr ? uri : "";
    if (address.size() < guarded_prefix.size() ||
        g_ascii_strncasecmp(address.data(), guarded_prefix.data(), guarded_prefix.size()) != 0)
        return FALSE;
    const std::size_t hash = address.find('#');
    if (!g_guard || hash == std::string_view::npos || !g_guard->admit(address.substr(hash + 1)))
        return TRUE;
    webkit_uri_request_set_uri(request, std::string(address.substr(0, hash)).c_str());
    return FALSE;
}

void on_page_created(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "send-request", G_CALLBACK(on_send_request), nullptr);
}

} // namespace

extern "C" G_MODULE_EXPORT void
webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                               const GVariant* user_data) {
    auto* data = const_cast<GVariant*>(user_data);
    // Without the secret no mark is issued or admitted: fetch is left alone, and no request to
    // the ipc scheme leaves.
    if (data != nullptr && g_variant_is_of_type(data, G_VARIANT_TYPE_STRING))
        g_guard.emplace(g_variant_get_string(data, nullptr));
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(on_window_object_cleared), nullptr);
    g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), nullptr);
}
