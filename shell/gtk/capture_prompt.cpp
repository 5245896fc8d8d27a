#include "shell/gtk/capture_prompt.h"

#include "support/url.h"

namespace studio::shell::gtk {

namespace {

struct PendingPrompt {
    std::shared_ptr<std::map<std::string, bool>> answers;
    std::string origin;
    WebKitPermissionRequest* request;
};

std::string page_origin(WebKitWebView* view) {
    const gchar* uri = webkit_web_view_get_uri(view);
    auto url = support::Url::parse(uri ? uri : "");
    return url ? url->origin() : std::string("null");
}

} // namespace

void CapturePrompt::attach(WebKitWebView* view) {
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
}

gboolean CapturePrompt::on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                              gpointer data) {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request))
        return FALSE;
    auto* self = static_cast<CapturePrompt*>(data);
    const auto origin = page_origin(view);
    if (auto answer = self->m_answers->find(origin); answer != self->m_answers->end()) {
        if (answer->second)
            webkit_permission_request_allow(request);
        else
            webkit_permission_request_deny(request);
        return TRUE;
    }

    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    const bool camera = webkit_user_media_permission_is_for_video_device(media);
    const bool microphone = webkit_user_media_permission_is_for_audio_device(media);
    const char* what = camera && microphone ? "your camera and microphone"
                       : camera             ? "your camera"
                                            : "your microphone";
    auto* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
    auto* dialog = gtk_message_dialog_new(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr,
                                          GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                          "Allow %s to use %s?", origin.c_str(), what);
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_REJECT, "_Allow",
                           GTK_RESPONSE_ACCEPT, nullptr);
    auto* pending = new PendingPrompt{self->m_answers, origin,
                                      WEBKIT_PERMISSION_REQUEST(g_object_ref(request))};
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
    gtk_widget_show(dialog);
    return TRUE;
}

void CapturePrompt::on_response(GtkDialog* dialog, gint response, gpointer data) {
    auto* pending = static_cast<PendingPrompt*>(data);
    const bool allowed = response == GTK_RESPONSE_ACCEPT;
    // Closing the dialog without choosing answers this request only.
    if (response == GTK_RESPONSE_ACCEPT || response == GTK_RESPONSE_REJECT)
        (*pending->answers)[pending->origin] = allowed;
    if (allowed)
        webkit_permission_request_allow(pending->request);
    else
        webkit_permission_request_deny(pending->request);
    g_object_unref(pending->request);
    delete pending;
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

} // namespace studio::shell::gtk
