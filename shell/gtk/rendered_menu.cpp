#include "shell/gtk/rendered_menu.h"

#include "platform/predefined_role.h"
#include "shell/gtk/accelerator_keys.h"
#include "shell/gtk/freedesktop_icons.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/image_pixbuf.h"
#include "shell/gtk/owned_callback.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace studio::shell::gtk {

namespace {

using platform::MenuChange;
using platform::MenuItem;
using platform::MenuKind;
using platform::PredefinedRole;

constexpr const char* binding_key = "studio-menu-binding";
constexpr int icon_pixels = 16;
// The most entries a menu bar shows side by side, and the text of the submenu that holds the
// rest.
constexpr std::size_t bar_entries = 20;
constexpr const char* overflow_text = "»";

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

// The shortcut GTK binds for the item: a predefined item gets the desktop's for its role,
// every other item the one the model holds.
std::optional<platform::Accelerator> bound_accelerator(const MenuItem& item) {
    switch (item.kind()) {
    case MenuKind::Menu:
    case MenuKind::Submenu:
        return std::nullopt;
    case MenuKind::Predefined:
        return item.role() ? platform::desktop_role_accelerator(*item.role()) : std::nullopt;
    case MenuKind::MenuItem:
    case MenuKind::Check:
    case MenuKind::Icon:
        return item.accelerator();
    }
    return std::nullopt;
}

// Whether GTK must have the item's widget to find its shortcut.
bool has_shortcut(const MenuItem& item) {
    return bound_accelerator(item).has_value();
}

// The submenus below `node` that hold an item with a shortcut at any depth, found in one walk
// that looks at each node once however many submenus share it.
std::unordered_set<const MenuItem*> submenus_with_shortcuts(const platform::MenuNode& node) {
    std::unordered_set<const MenuItem*> found;
    std::unordered_set<const MenuItem*> seen;
    // Each submenu is judged after everything below it, when it comes off the list again.
    enum class Visit { Enter, Judge };
    std::vector<std::pair<const MenuItem*, Visit>> todo;
    for (const auto& child : node.children())
        todo.emplace_back(child.get(), Visit::Enter);
    while (!todo.empty()) {
        const auto [item, visit] = todo.back();
        todo.pop_back();
        if (visit == Visit::Judge) {
            if (std::ranges::any_of(item->children(), [&found](const auto& child) {
                    return has_shortcut(*child) || found.contains(child.get());
                }))
                found.insert(item);
            continue;
        }
        if (item->children().empty() || !seen.insert(item).second)
            continue;
        todo.emplace_back(item, Visit::Judge);
        for (const auto& child : item->children())
            todo.emplace_back(child.get(), Visit::Enter);
    }
    return found;
}

class ShellBinding;
// Submenus whose items are to be made now. They are made one after another rather than each
// from inside the making of the menu above it, so that a long chain of submenus never nests
// calls as deep as itself.
using RenderQueue = std::vector<ShellBinding*>;

// A menu bar or menu showing the children of one node.
//
// A submenu's items are made when the submenu first opens, unless an item anywhere below it
// has a shortcut: GTK finds shortcuts through the widgets, so those submenus are made at once.
// Until then the binding watches every node below it, and makes the items as soon as one of
// them gains a shortcut. Only submenus whose items are not made watch: the nodes below a
// menu are watched by the nearest such submenu alone, never once for each level above them.
class ShellBinding final : public platform::MenuObserver {
  public:
    ShellBinding(GtkWidget* shell, std::shared_ptr<platform::MenuNode> node,
                 GtkAccelGroup* accelerators, MenuActions& actions)
        : m_shell(shell), m_node(std::move(node)), m_accelerators(accelerators),
          m_actions(actions) {
        m_node->add_observer(*this);
        m_shown = g_signal_connect(shell, "show", G_CALLBACK(on_show), this);
    }
    ~ShellBinding() {
        unwatch();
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

    // Makes the items, and those of every submenu below that holds a shortcut.
    void render() {
        const auto with_shortcuts = submenus_with_shortcuts(*m_node);
        RenderQueue queue{this};
        while (!queue.empty()) {
            ShellBinding* next = queue.back();
            queue.pop_back();
            next->render_items(with_shortcuts, queue);
        }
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
                shortcut = shortcut || has_shortcut(*child);
                todo.push_back(child.get());
            }
        }
        if (shortcut)
            render();
    }

  private:
    static void on_show(GtkWidget*, gpointer data) {
        auto* self = static_cast<ShellBinding*>(data);
        if (!self->m_rendered)
            self->render();
    }

    void unwatch() {
        for (const auto& node : std::exchange(m_watched, {}))
            node->remove_observer(*this);
    }

    // Makes this node's items; the submenus among them whose items are needed now join the
    // queue, and the others watch what is below them.
    void render_items(const std::unordered_set<const MenuItem*>& with_shortcuts,
                      RenderQueue& queue);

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
ShellBinding& attach(GtkWidget* shell, std::unique_ptr<ShellBinding> binding) {
    const bool first = g_object_get_data(G_OBJECT(shell), binding_key) == nullptr;
    ShellBinding& attached = *binding;
    set_owned_data(shell, binding_key, std::move(binding));
    if (first)
        g_signal_connect(shell, "destroy", G_CALLBACK(+[](GtkWidget* destroyed, gpointer) {
                             g_object_set_data(G_OBJECT(destroyed), binding_key, nullptr);
                         }),
                         nullptr);
    return attached;
}

// One rendered item: its text, state, shortcut and icon follow the model.
class ItemBinding final : public platform::MenuObserver {
  public:
    // The item's widget owns the binding through its one handler: GTK drops a widget's handlers
    // when it is destroyed, or after the activation that destroyed it has returned. One handler
    // per item, rather than a destroy handler and object data as well, keeps rendering a menu of
    // hundreds of items cheap.
    static ItemBinding& render(std::shared_ptr<MenuItem> item, GtkAccelGroup* accelerators,
                               MenuActions& actions) {
        auto owned = std::make_unique<ItemBinding>(std::move(item), accelerators, actions);
        ItemBinding& binding = *owned;
        binding.m_activate = connect_signal<void(GtkMenuItem*)>(
            binding.m_widget, "activate",
            [owned = std::move(owned)](GtkMenuItem*) { owned->activate(); });
        binding.update();
        return binding;
    }

    ItemBinding(std::shared_ptr<MenuItem> item, GtkAccelGroup* accelerators, MenuActions& actions)
        : m_item(std::move(item)), m_accelerators(accelerators), m_actions(actions) {
        const char* text = m_item->text().c_str();
        const bool has_icon =
            m_item->kind() == MenuKind::Icon || m_item->kind() == MenuKind::Submenu;
        if (!has_icon) {
            // Most items have text alone: GTK's own item with a label is the cheapest.
            m_widget = m_item->kind() == MenuKind::Check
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
        if (m_item->kind() == MenuKind::Submenu) {
            auto* submenu = gtk_menu_new();
            gtk_menu_set_accel_group(GTK_MENU(submenu), accelerators);
            m_submenu = &attach(
                submenu, std::make_unique<ShellBinding>(submenu, m_item, accelerators, actions));
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(m_widget), submenu);
        }
        m_item->add_observer(*this);
    }
    ~ItemBinding() { m_item->remove_observer(*this); }

    GtkWidget* widget() const { return m_widget; }
    // The binding of the submenu's items; none for other kinds.
    ShellBinding* submenu() const { return m_submenu; }

    void menu_changed(MenuChange change) override {
        if (change == MenuChange::Properties)
            update();
    }

  private:
    void activate() {
        // The activation may destroy the widget, and with it this binding.
        const std::shared_ptr<MenuItem> item = m_item;
        MenuActions& actions = m_actions;
        switch (item->kind()) {
        case MenuKind::Predefined:
            actions.perform_role(*item);
            break;
        case MenuKind::Check:
            // GTK has flipped this widget already; the model flips every other rendering.
            item->set_checked(!item->checked());
            actions.raise_menu_event(*item);
            break;
        case MenuKind::MenuItem:
        case MenuKind::Icon:
            actions.raise_menu_event(*item);
            break;
        case MenuKind::Menu:
        case MenuKind::Submenu:
            break;
        }
    }

    void update() {
        if (m_item->text() != gtk_label_get_text(GTK_LABEL(m_label)))
            gtk_label_set_text(GTK_LABEL(m_label), m_item->text().c_str());
        gtk_widget_set_sensitive(m_widget, m_item->enabled());
        if (m_item->kind() == MenuKind::Check) {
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
        if (const auto accelerator = bound_accelerator(*m_item))
            wanted = gtk_accelerator(*accelerator);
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
    ShellBinding* m_submenu = nullptr;
};

// Puts `widgets` into `shell` in their order. Each goes in first, from the last to the first:
// GTK keeps a shell's children in a linked list, and adding one at the end walks all of it.
void fill(GtkWidget* shell, std::span<GtkWidget* const> widgets) {
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        gtk_widget_show_all(*widget);
        gtk_menu_shell_insert(GTK_MENU_SHELL(shell), *widget, 0);
    }
}

void ShellBinding::render_items(const std::unordered_set<const MenuItem*>& with_shortcuts,
                                RenderQueue& queue) {
    m_rendered = true;
    unwatch();
    GList* old = gtk_container_get_children(GTK_CONTAINER(m_shell));
    for (GList* child = old; child != nullptr; child = child->next)
        gtk_widget_destroy(GTK_WIDGET(child->data));
    g_list_free(old);
    // GTK styles each child of a realized menu from its neighbours as it is added, and all of
    // them again for each one added. A menu shown before gives up its window while it is
    // filled again, and GTK makes it a new one when it next opens.
    if (!GTK_IS_MENU_BAR(m_shell) && gtk_widget_get_realized(m_shell) &&
        !gtk_widget_get_mapped(m_shell))
        gtk_widget_unrealize(m_shell);

    std::vector<const std::shared_ptr<MenuItem>*> shown;
    bool last_was_separator = true;
    for (const auto& item : m_node->children()) {
        if (!shown_on_this_desktop(*item) || (is_separator(*item) && last_was_separator))
            continue;
        shown.push_back(&item);
        last_was_separator = is_separator(*item);
    }
    if (last_was_separator && !shown.empty())
        shown.pop_back();

    std::vector<GtkWidget*> widgets;
    widgets.reserve(shown.size());
    for (const auto* item : shown) {
        if (is_separator(**item)) {
            widgets.push_back(gtk_separator_menu_item_new());
            continue;
        }
        ItemBinding& binding = ItemBinding::render(*item, m_accelerators, m_actions);
        widgets.push_back(binding.widget());
        if (ShellBinding* submenu = binding.submenu()) {
            if (with_shortcuts.contains(item->get()))
                queue.push_back(submenu);
            else
                submenu->watch();
        }
    }

    // GTK works out the style of each item in a menu bar from its neighbours, again for all of
    // them whenever one is added, and a bar is as wide as all its entries together: a bar of
    // thousands of entries would block the loop for seconds and outgrow any screen. Entries
    // beyond what a bar can show go into one last submenu instead.
    std::span<GtkWidget* const> in_shell(widgets);
    if (GTK_IS_MENU_BAR(m_shell) && widgets.size() > bar_entries) {
        in_shell = in_shell.first(bar_entries);
        auto* overflow = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(overflow), m_accelerators);
        fill(overflow, std::span(widgets).subspan(bar_entries));
        auto* more = gtk_menu_item_new_with_label(overflow_text);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(more), overflow);
        fill(m_shell, std::span(&more, 1));
    }
    fill(m_shell, in_shell);
}

} // namespace

void show_menu(GtkWidget* shell, std::shared_ptr<platform::MenuNode> node,
               GtkAccelGroup* accelerators, MenuActions& actions) {
    attach(shell, std::make_unique<ShellBinding>(shell, std::move(node), accelerators, actions))
        .render();
}

} // namespace studio::shell::gtk
