#include "shell/gtk/rendered_menu.h"

#include "shell/gtk/accelerator_keys.h"
#include "shell/gtk/freedesktop_icons.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/image_pixbuf.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace studio::shell::gtk {

namespace {

using platform::MenuChange;
using platform::MenuItem;
using platform::MenuItemKind;
using platform::PredefinedRole;

constexpr const char* binding_key = "studio-menu-binding";
constexpr int icon_pixels = 16;

bool shown_on_this_desktop(const MenuItem& item) {
    const auto role = item.role();
    return !role || (*role != PredefinedRole::Services && *role != PredefinedRole::HideOthers &&
                     *role != PredefinedRole::ShowAll && *role != PredefinedRole::BringAllToFront);
}

bool is_separator(const MenuItem& item) {
    return item.role() == PredefinedRole::Separator;
}

// The image at menu icon size.
GObjectPtr<GdkPixbuf> icon_pixbuf(const platform::Image& image) {
    auto pixbuf = image_pixbuf(image);
    if (!pixbuf || (image.width() == icon_pixels && image.height() == icon_pixels))
        return pixbuf;
    return GObjectPtr<GdkPixbuf>(
        gdk_pixbuf_scale_simple(pixbuf.get(), icon_pixels, icon_pixels, GDK_INTERP_BILINEAR));
}

// When a menu's items become widgets: at once, or (for a submenu) when it is first shown.
enum class Rendering { Now, WhenShown };

// A menu bar or menu showing the children of one node.
//
// A submenu's items are made when the submenu first opens, unless an item anywhere below it
// has a shortcut: GTK finds shortcuts through the widgets, so those submenus are made at once.
// Until then the binding watches every node below it, and makes the items as soon as one of
// them gains a shortcut.
class ShellBinding final : public platform::MenuObserver {
  public:
    ShellBinding(GtkWidget* shell, std::shared_ptr<platform::MenuNode> node,
                 GtkAccelGroup* accelerators, MenuActions& actions, Rendering rendering)
        : m_shell(shell), m_node(std::move(node)), m_accelerators(accelerators),
          m_actions(actions) {
        m_node->add_observer(*this);
        if (rendering == Rendering::WhenShown) {
            m_shown = g_signal_connect(shell, "show", G_CALLBACK(on_show), this);
            watch();
        } else {
            render();
        }
    }
    ~ShellBinding() {
        unwatch();
        if (m_shown != 0)
            g_signal_handler_disconnect(m_shell, m_shown);
        m_node->remove_observer(*this);
    }

    void menu_changed(MenuChange change) override {
        if (m_rendered) {
            if (change == MenuChange::Children)
                render();
            return;
        }
        // Something below changed: the nodes to watch, or whether a shortcut needs the items.
        unwatch();
        watch();
    }

  private:
    static void on_show(GtkWidget*, gpointer data) {
        auto* self = static_cast<ShellBinding*>(data);
        if (!self->m_rendered)
            self->render();
    }

    // Watches every node below this one; renders at once if one of them has a shortcut.
    void watch() {
        std::unordered_set<const platform::MenuNode*> seen;
        std::vector<const platform::MenuNode*> todo{m_node.get()};
        bool shortcut = false;
        while (!todo.empty()) {
            const platform::MenuNode* node = todo.back();
            todo.pop_back();
            for (const auto& child : node->children()) {
                if (!seen.insert(child.get()).second)
                    continue;
                child->add_observer(*this);
                m_watched.push_back(child);
                if (child->kind() != MenuItemKind::Submenu && child->accelerator())
                    shortcut = true;
                todo.push_back(child.get());
            }
        }
        if (shortcut)
            render();
    }
    void unwatch() {
        for (const auto& node : std::exchange(m_watched, {}))
            node->remove_observer(*this);
    }

    void render();

    GtkWidget* m_shell;
    std::shared_ptr<platform::MenuNode> m_node;
    GtkAccelGroup* m_accelerators;
    MenuActions& m_actions;
    bool m_rendered = false;
    gulong m_shown = 0;
    std::vector<std::shared_ptr<MenuItem>> m_watched;
};

// Ties a menu bar or menu to the binding that renders it, for as long as both live: the
// widget drops the binding when it is destroyed, and a widget that is given another binding
// (a menu bar showing another menu) drops the one before.
void attach(GtkWidget* shell, ShellBinding* binding) {
    const bool first = g_object_get_data(G_OBJECT(shell), binding_key) == nullptr;
    g_object_set_data_full(G_OBJECT(shell), binding_key, binding,
                           [](gpointer data) { delete static_cast<ShellBinding*>(data); });
    if (first)
        g_signal_connect(shell, "destroy", G_CALLBACK(+[](GtkWidget* destroyed, gpointer) {
                             g_object_set_data(G_OBJECT(destroyed), binding_key, nullptr);
                         }),
                         nullptr);
}

// One rendered item: its text, state, shortcut and icon follow the model.
class ItemBinding final : public platform::MenuObserver {
  public:
    ItemBinding(std::shared_ptr<MenuItem> item, GtkAccelGroup* accelerators, MenuActions& actions)
        : m_item(std::move(item)), m_accelerators(accelerators), m_actions(actions) {
        const char* text = m_item->text().c_str();
        const bool has_icon =
            m_item->kind() == MenuItemKind::Icon || m_item->kind() == MenuItemKind::Submenu;
        if (!has_icon) {
            // Most items have text alone: GTK's own item with a label is the cheapest.
            m_widget = m_item->kind() == MenuItemKind::Check
                           ? gtk_check_menu_item_new_with_label(text)
                           : gtk_menu_item_new_with_label(text);
            m_label = gtk_bin_get_child(GTK_BIN(m_widget));
        } else {
            m_widget = gtk_menu_item_new();
            auto* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
            m_image = gtk_image_new();
            gtk_widget_set_no_show_all(m_image, TRUE);
            gtk_box_pack_start(GTK_BOX(box), m_image, FALSE, FALSE, 0);
            m_label = gtk_accel_label_new(text);
            gtk_label_set_xalign(GTK_LABEL(m_label), 0);
            gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(m_label), m_widget);
            gtk_box_pack_start(GTK_BOX(box), m_label, TRUE, TRUE, 0);
            gtk_container_add(GTK_CONTAINER(m_widget), box);
        }
        if (m_item->kind() == MenuItemKind::Submenu) {
            auto* submenu = gtk_menu_new();
            gtk_menu_set_accel_group(GTK_MENU(submenu), accelerators);
            attach(submenu,
                   new ShellBinding(submenu, m_item, accelerators, actions, Rendering::WhenShown));
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(m_widget), submenu);
        }
        // The widget owns the binding through this handler: GTK drops a widget's handlers
        // when it is destroyed, or after the activation that destroyed it has returned. One
        // handler per item, rather than a destroy handler and object data as well, keeps
        // rendering a menu of hundreds of items cheap.
        m_activate = g_signal_connect_data(
            m_widget, "activate", G_CALLBACK(on_activate), this,
            [](gpointer data, GClosure*) { delete static_cast<ItemBinding*>(data); },
            GConnectFlags{});
        m_item->add_observer(*this);
        update();
    }
    ~ItemBinding() { m_item->remove_observer(*this); }

    GtkWidget* widget() const { return m_widget; }

    void menu_changed(MenuChange change) override {
        if (change == MenuChange::Properties)
            update();
    }

  private:
    static void on_activate(GtkMenuItem*, gpointer data) {
        auto* self = static_cast<ItemBinding*>(data);
        const std::shared_ptr<MenuItem> item = self->m_item;
        MenuActions& actions = self->m_actions;
        switch (item->kind()) {
        case MenuItemKind::Predefined:
            actions.perform_role(*item);
            break;
        case MenuItemKind::Check:
            // GTK has flipped this widget already; the model flips every other rendering.
            item->set_checked(!item->checked());
            actions.raise_menu_event(*item);
            break;
        case MenuItemKind::Normal:
        case MenuItemKind::Icon:
            actions.raise_menu_event(*item);
            break;
        case MenuItemKind::Submenu:
            break;
        }
    }

    void update() {
        if (m_item->text() != gtk_label_get_text(GTK_LABEL(m_label)))
            gtk_label_set_text(GTK_LABEL(m_label), m_item->text().c_str());
        gtk_widget_set_sensitive(m_widget, m_item->enabled());
        if (m_item->kind() == MenuItemKind::Check) {
            // Setting the state programmatically activates a GTK check item; that is no choice
            // of the user's.
            g_signal_handler_block(m_widget, m_activate);
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(m_widget), m_item->checked());
            g_signal_handler_unblock(m_widget, m_activate);
        }
        update_accelerator();
        update_icon();
    }

    void update_accelerator() {
        std::optional<GtkAccelerator> wanted;
        if (m_item->kind() != MenuItemKind::Submenu && m_item->accelerator())
            wanted = gtk_accelerator(*m_item->accelerator());
        if (wanted == m_shortcut)
            return;
        if (m_shortcut)
            gtk_widget_remove_accelerator(m_widget, m_accelerators, m_shortcut->key,
                                          m_shortcut->modifiers);
        if (wanted)
            gtk_widget_add_accelerator(m_widget, "activate", m_accelerators, wanted->key,
                                       wanted->modifiers, GTK_ACCEL_VISIBLE);
        m_shortcut = wanted;
        gtk_accel_label_refetch(GTK_ACCEL_LABEL(m_label));
    }

    void update_icon() {
        if (!m_image)
            return;
        const auto& icon = m_item->icon();
        if (!icon) {
            gtk_widget_hide(m_image);
            return;
        }
        if (const auto* native = std::get_if<platform::NativeIcon>(&*icon)) {
            gtk_image_set_from_icon_name(GTK_IMAGE(m_image),
                                         std::string(freedesktop_icon_name(native->name)).c_str(),
                                         GTK_ICON_SIZE_MENU);
        } else {
            auto pixbuf = icon_pixbuf(*std::get<std::shared_ptr<const platform::Image>>(*icon));
            if (!pixbuf) {
                gtk_widget_hide(m_image);
                return;
            }
            gtk_image_set_from_pixbuf(GTK_IMAGE(m_image), pixbuf.get());
        }
        gtk_widget_show(m_image);
    }

    std::shared_ptr<MenuItem> m_item;
    GtkAccelGroup* m_accelerators;
    MenuActions& m_actions;
    GtkWidget* m_widget = nullptr;
    GtkWidget* m_label = nullptr;
    GtkWidget* m_image = nullptr;
    gulong m_activate = 0;
    std::optional<GtkAccelerator> m_shortcut;
};

GtkWidget* render_item(const std::shared_ptr<MenuItem>& item, GtkAccelGroup* accelerators,
                       MenuActions& actions) {
    if (is_separator(*item))
        return gtk_separator_menu_item_new();
    return (new ItemBinding(item, accelerators, actions))->widget();
}

void ShellBinding::render() {
    m_rendered = true;
    unwatch();
    GList* old = gtk_container_get_children(GTK_CONTAINER(m_shell));
    for (GList* child = old; child != nullptr; child = child->next)
        gtk_widget_destroy(GTK_WIDGET(child->data));
    g_list_free(old);

    bool last_was_separator = true;
    GtkWidget* trailing_separator = nullptr;
    for (const auto& item : m_node->children()) {
        if (!shown_on_this_desktop(*item))
            continue;
        if (is_separator(*item) && last_was_separator)
            continue;
        auto* widget = render_item(item, m_accelerators, m_actions);
        gtk_menu_shell_append(GTK_MENU_SHELL(m_shell), widget);
        gtk_widget_show_all(widget);
        last_was_separator = is_separator(*item);
        trailing_separator = last_was_separator ? widget : nullptr;
    }
    if (trailing_separator)
        gtk_widget_destroy(trailing_separator);
}

} // namespace

void show_menu(GtkWidget* shell, std::shared_ptr<platform::MenuNode> node,
               GtkAccelGroup* accelerators, MenuActions& actions) {
    attach(shell, new ShellBinding(shell, std::move(node), accelerators, actions, Rendering::Now));
}

} // namespace studio::shell::gtk
