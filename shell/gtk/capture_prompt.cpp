/*
 * Answers a page's camera, microphone and screen requests, either at once from earlier decisions
 * or later through a dialog. Each commit stores the document's origin; a request is sorted into
 * device kinds, which are judged for that origin. When the verdict is to ask, the dialog's
 * response handler takes over with its own copy of all it needs, and the signal handler returns
 * without waiting.
 */
#include "shell/gtk/capture_prompt.h"

#include "shell/capture_question.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/owned_callback.h"
#include "support/url.h"

namespace studio::shell::gtk {

namespace {

void answer(WebKitPermissionRequest* request, CaptureAnswer answer) {
    if (answer == CaptureAnswer::Allowed)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
}

// What the dialog needs once on_permission_request has returned. The origin is a copy, because the
// next commit replaces m_document_origin while the question may still be open.
struct PendingPrompt {
    std::shared_ptr<CaptureDecisions> decisions;
    std::string origin;
    // The kinds the question named (`to_ask`), so an answer is remembered for these only.
    CaptureKinds asked;
    GObjectPtr<WebKitPermissionRequest> request;

    void respond(gint response) const {
        // Each response other than Accept denies the request, including the one GTK sends when the
        // dialog is closed.
        const CaptureAnswer given =
            response == GTK_RESPONSE_ACCEPT ? CaptureAnswer::Allowed : CaptureAnswer::Denied;
        // Closing the dialog without choosing answers this request only.
        if (response == GTK_RESPONSE_ACCEPT || response == GTK_RESPONSE_REJECT)
            decisions->remember(origin, asked, given);
        // Kinds allowed before the question are still allowed, so the answer decides the request.
        answer(request.get(), given);
    }
};

// Sorts a request into the kinds that are decided separately. Video with audio gives Camera and
// Microphone; a screen request gives Screen without Camera.
CaptureKinds asked_kinds(WebKitUserMediaPermissionRequest* request) {
    CaptureKinds kinds;
    // A screen request is a video request as well; it asks for the screen, not the camera.
    const bool screen = webkit_user_media_permission_is_for_display_device(request);
    if (webkit_user_media_permission_is_for_video_device(request) && !screen)
        kinds.push_back(CaptureKind::Camera);
    if (webkit_user_media_permission_is_for_audio_device(request))
        kinds.push_back(CaptureKind::Microphone);
    if (screen)
        kinds.push_back(CaptureKind::Screen);
    return kinds;
}

} // namespace

void CapturePrompt::attach(WebKitWebView* view, bool stand_in_devices) {
    if (stand_in_devices)
        webkit_settings_set_enable_mock_capture_devices(webkit_web_view_get_settings(view), TRUE);
    // The handler receives `this` as a bare pointer, so the prompt must stay at its address for as
    // long as the view can emit the signal.
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
}

void CapturePrompt::document_committed(std::string_view address) {
    auto url = support::Url::parse(address);
    // An address that does not parse gets "null", the text form of an opaque origin, so the origin
    // of the previous document does not linger.
    m_document_origin = url ? url->origin() : std::string("null");
}

gboolean CapturePrompt::on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                              gpointer data) {
    // FALSE leaves the request unhandled and WebKit goes on to its default; TRUE claims it.
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request))
        return FALSE;
    auto* self = static_cast<CapturePrompt*>(data);
    const std::string& origin = self->m_document_origin;
    const CaptureKinds asked = asked_kinds(WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request));
    auto judgement = self->m_decisions->judge(origin, asked);
    switch (judgement.verdict) {
    case CaptureDecisions::Verdict::Allow:
        answer(request, CaptureAnswer::Allowed);
        return TRUE;
    case CaptureDecisions::Verdict::Deny:
        answer(request, CaptureAnswer::Denied);
        return TRUE;
    case CaptureDecisions::Verdict::Ask:
        break;
    }

    // GTK returns the topmost widget even when that is not a window, hence the check before it
    // becomes the dialog's parent.
    auto* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
    // The question goes in as an argument, never as the format: an origin may hold a "%".
    auto* dialog = gtk_message_dialog_new(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr,
                                          GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                          "%s", capture_question(origin, judgement.to_ask).c_str());
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog), "The answer is remembered for %s until the program quits.",
        origin.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Permission request");
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_REJECT, "_Allow",
                           GTK_RESPONSE_ACCEPT, nullptr);
    // The dialog's handler holds the question until the dialog goes.
    connect_signal<void(GtkDialog*, gint)>(
        dialog, "response",
        [pending = PendingPrompt{self->m_decisions, origin, std::move(judgement.to_ask),
                                 retain(request)}](GtkDialog* answered, gint response) {
            pending.respond(response);
            gtk_widget_destroy(GTK_WIDGET(answered));
        });
    // Shown without a nested main loop: the call returns at once and the answer comes through the
    // response handler.
    gtk_widget_show(dialog);
    // The request is claimed before it has an answer; the reference held by the dialog's handler
    // keeps it open until respond() runs.
    return TRUE;
}

} // namespace studio::shell::gtk
