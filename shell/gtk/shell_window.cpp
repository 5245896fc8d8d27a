/*
 * Builds, opens and tears down one GTK top-level window with its menu bar and web view. `create`
 * assembles the widgets and connects the close and destroy signals last; `open` then registers the
 * window with the lifecycle, starts the reporting and the load, and shows the window if the record
 * asks for it. The close button is turned into a hook call, and the end of the GTK window sets
 * `m_destroyed` before the other hook runs. The destructor and `destroy` both read that flag, so
 * the widget is not destroyed twice.
 */
#include "shell/gtk/shell_window.h"

#include "shell/gtk/apply_window_record.h"
#include "shell/gtk/content_area.h"
#include "shell/gtk/gtk_menus.h"
#include "shell/gtk/key_routing.h"
#include "shell/gtk/main_loop.h"
#include "shell/gtk/owned_callback.h"
#include "shell/web_view_start.h"

#include <algorithm>
#include <iterator>

namespace studio::shell::gtk {

namespace {

// What the layers above add to the web view of the window `record` of `origin`, in the
// providers' order.
WebViewExtensions collect_extensions(std::span<const WebViewExtensionProvider> providers,
                                     const context::WindowRecord& record,
                                     const std::string& origin) {
    // Each provider's entries are moved behind those already collected, so the order holds within
    // each of the three lists.
    WebViewExtensions extensions;
    for (const auto& provider : providers) {
        auto more = provider(record, origin);
        std::ranges::move(more.schemes, std::back_inserter(extensions.schemes));
        std::ranges::move(more.message_handlers, std::back_inserter(extensions.message_handlers));
        std::ranges::move(more.scripts, std::back_inserter(extensions.scripts));
    }
    return extensions;
}

// GTK has no switch for these; the window manager is told once the window exists.
void restrict_window_functions(GtkWindow* window, WindowControls controls) {
    // With both controls allowed the window manager keeps its own defaults.
    if (controls.maximizable && controls.minimizable)
        return;
    // Without GDK_FUNC_ALL the bits list what is allowed, so the basic functions must be named
    // too. A window that is minimizable but not maximizable gets resize, move, close and minimize.
    int functions = GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
    if (controls.minimizable)
        functions |= GDK_FUNC_MINIMIZE;
    if (controls.maximizable)
        functions |= GDK_FUNC_MAXIMIZE;
    // The GdkWindow is there by the time this handler runs. `functions` is captured by value
    // because the handler outlives this call.
    connect_signal<void(GtkWidget*)>(window, "realize", [functions](GtkWidget* realized) {
        gdk_window_set_functions(gtk_widget_get_window(realized),
                                 static_cast<GdkWMFunction>(functions));
    });
}

} // namespace

Result<std::unique_ptr<ShellWindow>> ShellWindow::create(const WindowServices& services,
                                                         const context::WindowRecord& record,
                                                         GtkWindow* parent, Hooks hooks) {
    // Resolved before any widget exists, so a record with an unusable address fails without a
    // window to tear down.
    auto address = resolve_web_view_start(record, services.frontend_base);
    if (!address)
        return Error{address.error()};
    // From here on an early return destroys `self`, and its destructor destroys the half-built GTK
    // window.
    std::unique_ptr<ShellWindow> self(new ShellWindow(
        services, record.label, {record.maximizable, record.minimizable}, std::move(hooks)));
    GtkWindow* window = self->window();
    if (parent)
        gtk_window_set_transient_for(window, parent);
    restrict_window_functions(window, self->m_controls);

    gtk_window_add_accel_group(window, self->accelerators());
    auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    self->m_menu_bar = gtk_menu_bar_new();
    gtk_box_pack_start(GTK_BOX(box), self->m_menu_bar, FALSE, FALSE, 0);
    services.menus.show_app_menu(self->m_menu_bar, self->accelerators());

    // The handler outlives this call: it refers to the app scheme itself, which outlives the
    // windows, and keeps its own copy of the origin.
    SchemeHandler app_scheme{"shell",
                             [&answer = services.app_scheme, origin = address->window_origin](
                                 WebView&, std::unique_ptr<SchemeRequest> request) {
                                 request->respond(answer(request->uri(), origin));
                             }};
    auto web_view = GtkWebView::create(
        services.web_context, services.web_views, record, *address, std::move(app_scheme),
        collect_extensions(services.extension_providers, record, address->window_origin));
    if (!web_view)
        return Error{web_view.error()};
    self->m_web_view = std::move(*web_view);
    GtkWebView& view = *self->m_web_view;
    gtk_box_pack_start(GTK_BOX(box), view.widget(), TRUE, TRUE, 0);
    set_content_area(window, view.widget());
    // The menu bar asks for its height only once its items are shown.
    gtk_widget_show_all(box);
    // The top-level window is still hidden at this point, since only the box and its contents were
    // shown; `open` shows it.
    apply_window_record(window, record, chrome_height(window), services.theme);
    view.attach_to_window(window);
    route_keys_to_focus_first(window);
    if (services.page_events)
        services.page_events->web_view_created(record.label);
    // The label is copied into the callback, while the lifecycle is held by reference because it
    // outlives the window.
    if (record.drag_drop_enabled)
        self->m_file_drags = std::make_unique<FileDrags>(view.view(), [&lifecycle =
                                                                           services.lifecycle,
                                                                       label = record.label](
                                                                          platform::FileDrag drag) {
            lifecycle.window_event({label, platform::WindowEventKind::DragDrop, std::move(drag)});
        });
    // Connected after the last step that can fail, so giving up on a half-built window calls
    // neither hook. The raw pointer stays valid when the unique_ptr is moved to the caller, and
    // the destructor disconnects both handlers by it.
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), self.get());
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), self.get());
    return self;
}

// GTK owns the top-level window that gtk_window_new returns, so a reference is added with
// `retain`; gtk_accel_group_new returns a reference that already belongs to the caller.
ShellWindow::ShellWindow(const WindowServices& services, std::string label, WindowControls controls,
                         Hooks hooks)
    : m_resources(services.resources), m_lifecycle(services.lifecycle),
      m_page_events(services.page_events), m_label(std::move(label)), m_controls(controls),
      m_hooks(std::move(hooks)), m_window(retain(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      m_accelerators(gtk_accel_group_new()) {}

ShellWindow::~ShellWindow() {
    // Must come first: otherwise the gtk_widget_destroy below would run `on_destroy` and call the
    // shell's hook from inside this destructor.
    g_signal_handlers_disconnect_by_data(m_window.get(), this);
    // Nothing that happens to the window from here on reaches the pages.
    m_signals.reset();
    m_file_drags.reset();
    if (!m_destroyed)
        gtk_widget_destroy(m_window.get());
    // Null when `create` gave up before the web view was made. The id is read before the view is
    // reset.
    if (m_web_view) {
        // The window's one web view goes with it; a reload never gets here.
        m_resources.release_web_view(m_web_view->id());
        m_web_view.reset();
    }
    // The lifecycle hears of the end last, when the web view and the window's resources are
    // already released.
    m_resources.release_window(m_label);
    m_lifecycle.window_destroyed(m_label);
}

void ShellWindow::open(const context::WindowRecord& record) {
    // The window joins the lifecycle before its listener is added and before anything can report a
    // change under its label.
    m_lifecycle.window_opened(m_label);
    if (m_page_events) {
        m_lifecycle.add_window_listener(m_label,
                                        [events = m_page_events](const platform::WindowEvent& event,
                                                                 platform::PreventHandle& prevent) {
                                            events->window_event(event, prevent);
                                        });
        // The posted call holds the label by value and not `this`, so it does not depend on the
        // window still existing when it runs.
        post([events = m_page_events, label = m_label] { events->window_created(label); });
    }
    // Made before the load and the first show, so that the changes these cause are already
    // observed.
    m_signals =
        std::make_unique<WindowSignals>(window(), m_web_view->widget(), m_label, m_lifecycle);

    m_web_view->load_start_address();
    // A hidden window has its page loading all the same. A visible one gets keyboard focus on its
    // web view, but is raised with gtk_window_present only when the record asks for focus.
    if (record.visible) {
        gtk_widget_show_all(m_window.get());
        gtk_widget_grab_focus(m_web_view->widget());
        if (record.focus)
            gtk_window_present(window());
    }
}

std::shared_ptr<platform::Menu>
ShellWindow::replace_own_menu(std::shared_ptr<platform::Menu> menu) {
    // The first call returns null, as no menu was recorded before; passing null clears the record.
    return std::exchange(m_own_menu, std::move(menu));
}

void ShellWindow::destroy() {
    // GTK emits "destroy" during this call, so `on_destroy` sets the flag and runs the shell's
    // hook before it returns. Once the flag is set, further calls do nothing.
    if (!m_destroyed)
        gtk_widget_destroy(m_window.get());
}

gboolean ShellWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    // The window never closes by itself: the close sequence decides.
    static_cast<ShellWindow*>(self)->m_hooks.close_requested();
    // TRUE stops GTK's default handling, which would destroy the window.
    return TRUE;
}

void ShellWindow::on_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<ShellWindow*>(data);
    // The flag is set before the hook because the hook may lead to this object being dropped, and
    // the destructor reads the flag. Nothing may touch `self` after the hook.
    self->m_destroyed = true;
    self->m_hooks.destroyed();
}

ShellWindow* find_window(const ShellWindows& windows, std::string_view label) {
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string. The map keeps ownership of the window returned.
    auto found = windows.find(label);
    return found == windows.end() ? nullptr : found->second.get();
}

std::vector<std::string> window_labels(const ShellWindows& windows) {
    std::vector<std::string> labels;
    // The map is ordered by its keys, so the labels come out sorted.
    for (const auto& [label, window] : windows)
        labels.push_back(label);
    return labels;
}

ShellWindow* active_window(const ShellWindows& windows) {
    for (const auto& [label, window] : windows)
        if (window->is_active())
            return window.get();
    // The first window is the first by label, not the oldest: with "main" and "about" open and
    // neither active, this returns "about".
    return windows.empty() ? nullptr : windows.begin()->second.get();
}

} // namespace studio::shell::gtk
