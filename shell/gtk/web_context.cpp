/*
 * Sets up one WebKit context with its data folders, web process extension, sandbox, cookie file
 * and optional trusted certificate, then answers the callbacks WebKit makes on it. A custom scheme
 * request goes through `m_views` to the view that sent it and is refused when that view does not
 * take it. A download gets a free name in the download folder, held in `m_reserved_downloads`
 * until the download finishes. The callbacks receive the WebContext as a raw pointer, so it must
 * stay at one address while they can run.
 */
#include "shell/gtk/web_context.h"

#include "shell/download_name.h"
#include "shell/gtk/glib_ptr.h"
#include "shell/gtk/gtk_web_view.h"

#include <filesystem>

namespace studio::shell::gtk {

namespace {

// Answers a request nobody claims, so that WebKit never waits on it.
void refuse(WebKitURISchemeRequest* request, const char* text) {
    const GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, text));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

std::string store_folder(const gchar* base, const std::string& name) {
    // For example, "/home/u/.local/share" and "demo" give "/home/u/.local/share/demo". An absolute
    // `name` would replace the base altogether.
    return (std::filesystem::path(base) / name).string();
}

// The desktop's download folder, under its localized name (e.g. ~/Téléchargements); the
// current working directory when the desktop names none.
std::filesystem::path download_folder() {
    // This string belongs to GLib and is not freed, unlike the one from g_get_current_dir below,
    // which the GCharPtr releases.
    if (const gchar* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        return folder;
    const GCharPtr current(g_get_current_dir());
    return std::filesystem::path(current.get());
}

} // namespace

std::filesystem::path website_data_folder(const WebContextSettings& settings) {
    return store_folder(g_get_user_data_dir(), settings.data_store_name);
}

Result<std::unique_ptr<WebContext>> WebContext::create(const WebContextSettings& settings) {
    // Data and cache share the store name but lie under different user folders, so clearing the
    // cache folder leaves the stored data alone.
    const auto data_dir = website_data_folder(settings).string();
    const auto cache_dir = store_folder(g_get_user_cache_dir(), settings.data_store_name);
    GObjectPtr<WebKitWebsiteDataManager> manager(
        webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                        "base-cache-directory", cache_dir.c_str(), nullptr));
    auto guard = BodyGuard::create();
    if (!guard)
        return Error{guard.error()};
    // The extension that guards request bodies lives beside the program.
    std::error_code failure;
    // The link names the running program wherever it was started from: "/opt/demo/bin/app" gives
    // "/opt/demo/bin/web-process". If it cannot be read the path is merely relative, which is why
    // `failure` is tested before the path is used.
    const auto extension_dir =
        std::filesystem::read_symlink("/proc/self/exe", failure).parent_path() / "web-process";
    if (failure || !std::filesystem::exists(extension_dir / "studio_web_process.so"))
        return Error{"web process extension not found in " + extension_dir.string()};
    std::unique_ptr<WebContext> self(
        new WebContext(webkit_web_context_new_with_website_data_manager(manager.get()),
                       std::move(*guard), settings.stand_in_capture_devices));
    auto* context = self->m_context.get();
    // The directory and the initialization data must be set before the first web process starts,
    // because the extension is loaded and given its data at that start.
    webkit_web_context_set_web_extensions_directory(context, extension_dir.c_str());
    webkit_web_context_set_web_extensions_initialization_user_data(
        context, g_variant_new_string(self->m_body_guard.secret().c_str()));
    // The sandbox hides most of the file system from web processes, so the extension's folder is
    // let in, read-only (TRUE). This too has to happen before a web process is started.
    webkit_web_context_add_path_to_sandbox(context, extension_dir.c_str(), TRUE);

    webkit_web_context_set_sandbox_enabled(context, TRUE);
    // Cookies stay in memory unless given a file; the store must survive a restart.
    const auto cookies = (std::filesystem::path(data_dir) / "cookies.sqlite").string();
    webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(context),
                                                 cookies.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

    // An empty PEM means no exception is wanted. One that cannot be parsed makes the whole
    // creation fail.
    if (!settings.trusted_certificate_pem.empty()) {
        auto trusted =
            TrustedCertificate::from_pem(settings.trusted_certificate_pem, settings.trusted_host);
        if (!trusted)
            return Error{trusted.error()};
        trusted->apply(context);
        // Kept after its first use so that `trust_again` can hand it to the context once more.
        self->m_trusted_certificate.emplace(std::move(*trusted));
    }

    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), self.get());
    return self;
}

WebContext::~WebContext() {
    // Others may still hold a reference to the context, which must not call back into this object
    // afterwards.
    g_signal_handlers_disconnect_by_data(m_context.get(), this);
}

Status WebContext::register_scheme(const std::string& scheme) {
    // Asking again for a scheme this context already has counts as success, without a second
    // registration at WebKit.
    if (m_schemes.contains(scheme))
        return success();
    auto* security = webkit_web_context_get_security_manager(m_context.get());
    // WebKit aborts on schemes it reserves instead of reporting them, so refuse those first.
    const bool reserved = scheme.empty() ||
                          webkit_security_manager_uri_scheme_is_local(security, scheme.c_str()) ||
                          scheme == "http" || scheme == "https" || scheme == "file" ||
                          scheme == "about" || scheme == "data" || scheme == "blob" ||
                          scheme == "javascript" || scheme == "ws" || scheme == "wss";
    // The added ":x" makes the shortest full URI, so GLib checks the scheme's syntax: "demo:x"
    // passes, while "my app:x" fails because of the space.
    if (reserved || !g_uri_is_valid((scheme + ":x").c_str(), G_URI_FLAGS_NONE, nullptr))
        return Error{"Failed to register URL scheme: " + scheme +
                     ", could be due to invalid URL scheme or the scheme is already registered."};
    // `this` is handed over without a destroy notification, so WebKit does not own it.
    webkit_web_context_register_uri_scheme(m_context.get(), scheme.c_str(), on_scheme_request, this,
                                           nullptr);
    // An https page may fetch the scheme only when it counts as secure, and read the
    // answer only when the scheme takes part in CORS.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    // Recorded only after the registration, so a refused scheme is refused again on the next call.
    m_schemes.insert(scheme);
    return success();
}

bool WebContext::trust_again(GTlsCertificate* certificate, std::string_view host) {
    // Without a configured certificate the answer is false and nothing changes.
    return m_trusted_certificate &&
           m_trusted_certificate->apply_again_for(m_context.get(), certificate, host);
}

void WebContext::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<WebContext*>(data);
    auto* view = webkit_uri_scheme_request_get_web_view(request);
    // A view that is not in the map and a view that turns the request down both end in the same
    // refusal.
    auto owner = self->m_views.find(view);
    if (owner == self->m_views.end() || !owner->second->handle_scheme_request(request))
        refuse(request, "no handler for this scheme");
}

void WebContext::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
    // The destination handler reserves a name and the finish handler releases it, so both get the
    // same WebContext.
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), self);
    g_signal_connect(download, "finished", G_CALLBACK(on_download_done), self);
}

gboolean WebContext::on_decide_destination(WebKitDownload* download, gchar* suggested,
                                           gpointer data) {
    auto* self = static_cast<WebContext*>(data);
    const auto folder = download_folder();
    g_mkdir_with_parents(folder.c_str(), 0755);
    // A name is taken if another download has reserved it or a file has it. The reservations
    // matter for downloads whose file is not on disk yet: two of "report.pdf" begun together would
    // otherwise both find the name free.
    const auto taken = [self](const std::filesystem::path& path) {
        for (const auto& [other, reserved] : self->m_reserved_downloads)
            if (reserved == path.string())
                return true;
        return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != FALSE;
    };
    const auto destination = download_destination(folder, suggested ? suggested : "", taken);
    // Reserved before WebKit is given the destination, so the next download to ask already sees
    // it.
    self->m_reserved_downloads[download] = destination.string();
    const GCharPtr uri(g_filename_to_uri(destination.c_str(), nullptr, nullptr));
    // The name was free when it was checked; if a file has appeared there since, the download must
    // fail instead of replacing it.
    webkit_download_set_allow_overwrite(download, FALSE);
    webkit_download_set_destination(download, uri.get());
    // TRUE tells WebKit that the destination has been dealt with here.
    return TRUE;
}

void WebContext::on_download_done(WebKitDownload* download, gpointer data) {
    // "finished" follows "failed" too, so this is the one place a name is released.
    static_cast<WebContext*>(data)->m_reserved_downloads.erase(download);
}

} // namespace studio::shell::gtk
