#include "shell/gtk/gtk_shell.h"

#include "platform/main_thread.h"
#include "shell/gtk/content_area.h"
#include "shell/gtk/file_drop.h"
#include "shell/gtk/image_pixbuf.h"
#include "shell/gtk/key_routing.h"
#include "shell/gtk/window_signals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace studio::shell::gtk {

namespace {

constexpr int icon_side = 32;

gboolean run_posted_task(gpointer data) {
    (*static_cast<RunLoop::Task*>(data))();
    return G_SOURCE_REMOVE;
}

// The window icon referencing the context's pixels, which live as long as the process.
Result<GObjectPtr<GdkPixbuf>> icon_pixbuf(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != icon_side * icon_side * 4)
        return Error{"the window icon is not 32 by 32 RGBA pixels"};
    auto* pixbuf = gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon_side,
                                            icon_side, icon_side * 4, nullptr, nullptr);
    if (!pixbuf)
        return Error{"the window icon could not be converted"};
    return GObjectPtr<GdkPixbuf>(pixbuf);
}

// The record's sizes are the content area's; the client area is `chrome` taller.
void apply_window_record(GtkWindow* window, const context::WindowRecord& record, int chrome,
                         DesktopThemeFollower& theme) {
    gtk_window_set_title(window, record.title.c_str());
    gtk_window_set_default_size(window, static_cast<int>(record.width),
                                static_cast<int>(record.height) + chrome);
    if (record.min_width || record.min_height || record.max_width || record.max_height) {
        GdkGeometry geometry{};
        int hints = 0;
        if (record.min_width || record.min_height) {
            geometry.min_width = static_cast<int>(record.min_width.value_or(0));
            geometry.min_height = static_cast<int>(record.min_height.value_or(0)) + chrome;
            hints |= GDK_HINT_MIN_SIZE;
        }
        if (record.max_width || record.max_height) {
            geometry.max_width = static_cast<int>(record.max_width.value_or(G_MAXSHORT));
            geometry.max_height =
                static_cast<int>(record.max_height.value_or(G_MAXSHORT - chrome)) + chrome;
            hints |= GDK_HINT_MAX_SIZE;
        }
        gtk_window_set_geometry_hints(window, nullptr, &geometry,
                                      static_cast<GdkWindowHints>(hints));
    }
    if (record.x && record.y)
        gtk_window_move(window, static_cast<int>(*record.x), static_cast<int>(*record.y));
    else if (record.center)
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(window, record.resizable);
    gtk_window_set_deletable(window, record.closable);
    gtk_window_set_decorated(window, record.decorations);
    gtk_window_set_focus_on_map(window, record.focus);
    gtk_window_set_accept_focus(window, record.focusable);
    gtk_window_set_keep_above(window, record.always_on_top);
    gtk_window_set_keep_below(window, record.always_on_bottom);
    gtk_window_set_skip_taskbar_hint(window, record.skip_taskbar);
    if (record.visible_on_all_workspaces)
        gtk_window_stick(window);
    if (record.theme)
        theme.fix(*record.theme == context::Theme::Dark ? platform::Theme::Dark
                                                        : platform::Theme::Light);
    if (record.maximized)
        gtk_window_maximize(window);
    if (record.fullscreen)
        gtk_window_fullscreen(window);
}

// WebKit names its editing commands by text; nothing for the other roles.
const char* editing_command(platform::PredefinedRole role) {
    using enum platform::PredefinedRole;
    switch (role) {
    case Copy:
        return WEBKIT_EDITING_COMMAND_COPY;
    case Cut:
        return WEBKIT_EDITING_COMMAND_CUT;
    case Paste:
        return WEBKIT_EDITING_COMMAND_PASTE;
    case SelectAll:
        return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    case Undo:
        return WEBKIT_EDITING_COMMAND_UNDO;
    case Redo:
        return WEBKIT_EDITING_COMMAND_REDO;
    default:
        return nullptr;
    }
}

} // namespace

Result<std::unique_ptr<GtkShell>> GtkShell::create(ShellSettings settings) {
    g_set_prgname(settings.application_id.c_str());
    if (!gtk_init_check(nullptr, nullptr))
        return Error{"cannot open the display"};
    gdk_set_program_class(settings.application_id.c_str());
    g_set_application_name(settings.menu.package_name.c_str());
    auto icon = icon_pixbuf(settings.default_icon);
    if (!icon)
        return Error{icon.error()};
    gtk_window_set_default_icon(icon->get());

    std::unique_ptr<GtkShell> shell(new GtkShell(std::move(settings)));
    shell->m_application = DesktopApplication::start(
        shell->m_settings.application_id, [raw = shell.get()] { raw->present_window(); });
    // The running process presents its window; this launch ends before it has an engine.
    if (shell->m_application->handed_over())
        std::exit(0);
    // Where no session bus joins the two launches, the lock keeps a second engine off the store.
    auto lock = DataFolderLock::take(website_data_folder(shell->m_settings.web_context));
    if (!lock)
        return Error{lock.error()};
    shell->m_data_folder_lock.emplace(std::move(*lock));
    shell->m_theme = std::make_unique<DesktopThemeFollower>(shell->m_application->session_bus());
    auto web_context = WebContext::create(shell->m_settings.web_context);
    if (!web_context)
        return Error{web_context.error()};
    shell->m_web_context = std::move(*web_context);
    shell->m_settings.menu.app_name = g_get_application_name();
    shell->m_menus =
        std::make_unique<GtkMenus>(shell->m_settings.menu, static_cast<MenuActions&>(*shell));
    shell->m_menus->set_app_menu(platform::build_default_menu(shell->m_settings.menu));
    return shell;
}

GtkShell::GtkShell(ShellSettings settings)
    : m_settings(std::move(settings)),
      m_window_queries([this](std::string_view label) { return find_window(label); },
                       [this] { return window_labels(); }),
      m_displays([this](std::string_view label) { return find_window(label); }) {
    platform::adopt_main_thread();
    m_lifecycle.add_exit_cleanup([this] { m_resources.release_all(); });
}

GtkShell::~GtkShell() = default;

void GtkShell::run() {
    post([this] { set_up(); });
    gtk_main();
    m_lifecycle.exiting();
    close_web_content();
    std::exit(m_exit_code);
}

void GtkShell::close_web_content() {
    // Closing the views and the context ends the website data session, which makes the
    // network process write what the pages stored (local storage commits lazily and
    // would be lost if the process simply ended).
    for (auto& [label, window] : m_windows) {
        g_signal_handlers_disconnect_by_data(window.widget, this);
        gtk_widget_destroy(window.widget);
    }
    m_windows.clear();
    m_web_context.reset();
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
}

void GtkShell::set_up() {
    m_lifecycle.mark_setup_done();
    auto status = success();
    for (const auto& record : m_settings.windows) {
        if (!record.create)
            continue;
        status = create_window(record);
        if (!status)
            break;
    }
    if (status && m_settings.setup_hook)
        status = m_settings.setup_hook();
    if (!status) {
        std::fprintf(stderr, "Failed to setup app: %s\n", status.error().c_str());
        std::exit(101);
    }
    m_lifecycle.ready();
}

Status GtkShell::create_window(const context::WindowRecord& record) {
    if (m_windows.contains(record.label))
        return Error{"a window with the label `" + record.label + "` already exists"};
    auto address = resolve_web_view_start(record, m_settings.frontend_base);
    if (!address)
        return Error{address.error()};
    auto* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* window = GTK_WINDOW(widget);
    if (record.parent)
        if (auto parent = m_windows.find(*record.parent); parent != m_windows.end())
            gtk_window_set_transient_for(window, GTK_WINDOW(parent->second.widget));
    remember_window_controls(window, record.maximizable, record.minimizable);
    if (!record.maximizable || !record.minimizable) {
        // GTK has no switch for these; the window manager is told once the window exists.
        int functions = GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
        if (record.minimizable)
            functions |= GDK_FUNC_MINIMIZE;
        if (record.maximizable)
            functions |= GDK_FUNC_MAXIMIZE;
        g_signal_connect(widget, "realize", G_CALLBACK(+[](GtkWidget* realized, gpointer data) {
                             gdk_window_set_functions(
                                 gtk_widget_get_window(realized),
                                 static_cast<GdkWMFunction>(GPOINTER_TO_INT(data)));
                         }),
                         GINT_TO_POINTER(functions));
    }

    auto* accelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(window, accelerators);
    g_object_unref(accelerators);
    auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    m_menus->add_window(record.label, window, GTK_BOX(box), accelerators);

    const auto origin = address->window_origin;
    SchemeHandler app_scheme{"shell",
                             [this, origin](WebView&, std::unique_ptr<SchemeRequest> request) {
                                 request->respond(m_settings.app_scheme(request->uri(), origin));
                             }};
    WebViewExtensions extensions;
    for (const auto& provider : m_extension_providers) {
        auto more = provider(record.label, address->window_origin);
        std::ranges::move(more.schemes, std::back_inserter(extensions.schemes));
        std::ranges::move(more.message_handlers, std::back_inserter(extensions.message_handlers));
        std::ranges::move(more.scripts, std::back_inserter(extensions.scripts));
        std::ranges::move(more.page_load, std::back_inserter(extensions.page_load));
    }
    auto web_view = GtkWebView::create(*m_web_context, m_web_views, record, *address,
                                       std::move(app_scheme), std::move(extensions));
    if (!web_view) {
        gtk_widget_destroy(widget);
        return Error{web_view.error()};
    }
    gtk_box_pack_start(GTK_BOX(box), (*web_view)->widget(), TRUE, TRUE, 0);
    set_content_area(window, (*web_view)->widget());
    // The menu bar asks for its height only once its items are shown.
    gtk_widget_show_all(box);
    apply_window_record(window, record, chrome_height(window), *m_theme);
    (*web_view)->attach_to_window(window);
    route_keys_to_focus_first(window);
    if (m_page_events)
        m_page_events->web_view_created(record.label);
    if (record.drag_drop_enabled)
        take_file_drags((*web_view)->view(), [this, label = record.label](platform::FileDrag drag) {
            m_lifecycle.window_event({label, platform::WindowEventKind::DragDrop, std::move(drag)});
        });

    g_object_set_data_full(G_OBJECT(widget), "shell-label", g_strdup(record.label.c_str()), g_free);
    g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), this);
    auto& entry = m_windows[record.label];
    entry.widget = widget;
    entry.web_view = std::move(*web_view);
    m_lifecycle.window_opened(record.label);
    if (m_page_events) {
        m_lifecycle.add_window_listener(record.label,
                                        [events = m_page_events](const platform::WindowEvent& event,
                                                                 platform::PreventHandle& prevent) {
                                            events->window_event(event, prevent);
                                        });
        post([events = m_page_events, label = record.label] { events->window_created(label); });
    }
    report_window_changes(window, entry.web_view->widget(), record.label, m_lifecycle);

    entry.web_view->load_start_address();
    if (record.visible) {
        gtk_widget_show_all(widget);
        gtk_widget_grab_focus(entry.web_view->widget());
        if (record.focus)
            gtk_window_present(window);
    }
    return success();
}

gboolean GtkShell::on_delete(GtkWidget* widget, GdkEvent*, gpointer self) {
    // The window never closes by itself: the close sequence decides.
    static_cast<GtkShell*>(self)->close_window(
        static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "shell-label")));
    return TRUE;
}

void GtkShell::on_destroy(GtkWidget* widget, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    std::string label =
        static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "shell-label"));
    self->post([self, label] { self->handle_destroyed(label); });
}

void GtkShell::post(Task task) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run_posted_task, new Task(std::move(task)),
                    [](gpointer data) { delete static_cast<Task*>(data); });
}

void GtkShell::run_on_main_thread(Task task) {
    if (platform::on_main_thread())
        task();
    else
        post(std::move(task));
}

void GtkShell::close_window(std::string label) {
    post([this, label = std::move(label)] { handle_close_requested(label); });
}

void GtkShell::destroy_window(std::string label) {
    post([this, label = std::move(label)] {
        if (auto window = m_windows.find(label); window != m_windows.end())
            gtk_widget_destroy(window->second.widget);
    });
}

void GtkShell::request_exit(int code) {
    post([this, code] {
        if (auto decided = m_lifecycle.exit_requested(code))
            end_loop(*decided);
    });
}

void GtkShell::handle_close_requested(const std::string& label) {
    auto window = m_windows.find(label);
    if (window == m_windows.end() || window->second.closing)
        return;
    if (m_lifecycle.close_requested(label) == Lifecycle::CloseDecision::KeepOpen)
        return;
    // The page is told of the close before its window goes, so a listener of every target
    // still hears it.
    window->second.closing = true;
    window->second.web_view->after_handed_scripts([this, label] {
        if (auto closing = m_windows.find(label); closing != m_windows.end())
            gtk_widget_destroy(closing->second.widget);
    });
}

void GtkShell::handle_destroyed(const std::string& label) {
    if (auto window = m_windows.find(label); window != m_windows.end()) {
        // The window's one web view goes with it; a reload never gets here.
        m_resources.release_web_view(window->second.web_view->id());
        m_menus->remove_window(label);
        m_windows.erase(window);
    }
    m_resources.release_window(label);
    if (auto code = m_lifecycle.window_destroyed(label))
        end_loop(*code);
}

void GtkShell::end_loop(int code) {
    m_exit_code = code;
    gtk_main_quit();
}

GtkWindow* GtkShell::find_window(std::string_view label) const {
    auto window = m_windows.find(std::string(label));
    return window == m_windows.end() ? nullptr : GTK_WINDOW(window->second.widget);
}

std::vector<std::string> GtkShell::window_labels() const {
    std::vector<std::string> labels;
    for (const auto& [label, window] : m_windows)
        labels.push_back(label);
    return labels;
}

GtkWidget* GtkShell::active_window() const {
    for (const auto& [label, window] : m_windows)
        if (gtk_window_is_active(GTK_WINDOW(window.widget)))
            return window.widget;
    return m_windows.empty() ? nullptr : m_windows.begin()->second.widget;
}

std::string GtkShell::active_window_label() const {
    auto* widget = active_window();
    return widget ? static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "shell-label"))
                  : std::string();
}

void GtkShell::present_window() {
    // Another launch of the program: its window comes to the front, restored if minimised.
    if (auto* window = active_window())
        gtk_window_present(GTK_WINDOW(window));
}

void GtkShell::show_about(const platform::MenuItem& item) {
    auto* dialog = gtk_about_dialog_new();
    auto* about = GTK_ABOUT_DIALOG(dialog);
    if (const auto& metadata = item.about()) {
        if (metadata->name)
            gtk_about_dialog_set_program_name(about, metadata->name->c_str());
        if (metadata->version)
            gtk_about_dialog_set_version(about, metadata->version->c_str());
        else if (metadata->short_version)
            gtk_about_dialog_set_version(about, metadata->short_version->c_str());
        if (metadata->copyright)
            gtk_about_dialog_set_copyright(about, metadata->copyright->c_str());
        if (metadata->comments)
            gtk_about_dialog_set_comments(about, metadata->comments->c_str());
        if (metadata->website)
            gtk_about_dialog_set_website(about, metadata->website->c_str());
        if (metadata->website_label)
            gtk_about_dialog_set_website_label(about, metadata->website_label->c_str());
        if (metadata->license)
            gtk_about_dialog_set_license(about, metadata->license->c_str());
        if (metadata->icon)
            if (auto logo = image_pixbuf(*metadata->icon))
                gtk_about_dialog_set_logo(about, logo.get());
        if (metadata->authors && !metadata->authors->empty()) {
            std::vector<const gchar*> authors;
            for (const auto& author : *metadata->authors)
                authors.push_back(author.c_str());
            authors.push_back(nullptr);
            gtk_about_dialog_set_authors(about, authors.data());
        }
    }
    if (auto* parent = active_window())
        gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(parent));
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void GtkShell::perform_role(const platform::MenuItem& item) {
    const auto role = *item.role();
    auto* window = active_window();
    if (auto command = editing_command(role)) {
        auto* focus = window ? gtk_window_get_focus(GTK_WINDOW(window)) : nullptr;
        if (focus && WEBKIT_IS_WEB_VIEW(focus))
            webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(focus), command);
        return;
    }
    using enum platform::PredefinedRole;
    switch (role) {
    case About:
        show_about(item);
        break;
    case Quit:
        // Quitting skips the close sequence; the exit event and clean-up still run.
        end_loop(0);
        break;
    case CloseWindow:
        if (window)
            close_window(active_window_label());
        break;
    case Minimize:
        if (window)
            gtk_window_iconify(GTK_WINDOW(window));
        break;
    case Maximize:
        if (window) {
            if (gtk_window_is_maximized(GTK_WINDOW(window)))
                gtk_window_unmaximize(GTK_WINDOW(window));
            else
                gtk_window_maximize(GTK_WINDOW(window));
        }
        break;
    case Fullscreen:
        if (auto* gdk = window ? gtk_widget_get_window(window) : nullptr) {
            if (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN)
                gtk_window_unfullscreen(GTK_WINDOW(window));
            else
                gtk_window_fullscreen(GTK_WINDOW(window));
        }
        break;
    case Hide:
        for (const auto& [label, entry] : m_windows)
            gtk_window_iconify(GTK_WINDOW(entry.widget));
        break;
    default:
        break;
    }
}

void GtkShell::raise_menu_event(const platform::MenuItem& item) {
    post([this, id = item.id()] { m_lifecycle.menu_activated(id); });
}

} // namespace studio::shell::gtk
