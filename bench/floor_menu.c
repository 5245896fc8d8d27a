/* The floor for the menu benchmark (menu_bench.py): the least a page-built menu costs in a
 * WebKitGTK 4.1 program. The page's script message "build N" makes the program fill its menu
 * bar with the same GTK menus the benchmark page describes (a submenu holding one item "Key"
 * with the shortcut Ctrl+Shift+K, and a submenu of N items, 500 or 10 000, the larger with one
 * more item with a shortcut) and answer with one evaluated script;
 * activating "Key" evaluates one script that calls the page's `__floorActivated`, as a channel
 * message would.
 *
 * Usage: floor_menu [ADDRESS CERTIFICATE HOST] (see floor_start). */
#include "floor_studio.h"

#include <stdlib.h>
#include <string.h>

enum { large_items = 10000 };

struct Floor {
    GtkWidget* bar;
    GtkAccelGroup* accelerators;
    WebKitWebView* view;
};

static void evaluate(WebKitWebView* view, const char* script) {
    webkit_web_view_evaluate_javascript(view, script, -1, NULL, NULL, NULL, NULL, NULL);
}

static void on_key_item(GtkMenuItem* item, gpointer data) {
    (void)item;
    evaluate(((struct Floor*)data)->view, "window.__floorActivated(\"key\")");
}

static void build(struct Floor* floor, int items) {
    GList* old = gtk_container_get_children(GTK_CONTAINER(floor->bar));
    for (GList* child = old; child; child = child->next)
        gtk_widget_destroy(GTK_WIDGET(child->data));
    g_list_free(old);

    GtkWidget* keys = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(keys), floor->accelerators);
    GtkWidget* key = gtk_menu_item_new_with_label("Key");
    gtk_widget_add_accelerator(key, "activate", floor->accelerators, GDK_KEY_k,
                               GDK_CONTROL_MASK | GDK_SHIFT_MASK, GTK_ACCEL_VISIBLE);
    g_signal_connect(key, "activate", G_CALLBACK(on_key_item), floor);
    gtk_menu_shell_append(GTK_MENU_SHELL(keys), key);
    GtkWidget* keys_item = gtk_menu_item_new_with_label("Keys");
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(keys_item), keys);
    gtk_menu_shell_append(GTK_MENU_SHELL(floor->bar), keys_item);

    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), floor->accelerators);
    /* Items go in first, last to first: adding one at the end walks GTK's whole list. */
    if (items == large_items) {
        GtkWidget* shortcut = gtk_menu_item_new_with_label("Shortcut");
        gtk_widget_add_accelerator(shortcut, "activate", floor->accelerators, GDK_KEY_l,
                                   GDK_CONTROL_MASK | GDK_SHIFT_MASK, GTK_ACCEL_VISIBLE);
        gtk_menu_shell_prepend(GTK_MENU_SHELL(menu), shortcut);
    }
    char text[32];
    for (int i = items - 1; i >= 0; i--) {
        g_snprintf(text, sizeof text, "Item %d", i);
        gtk_menu_shell_prepend(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(text));
    }
    GtkWidget* top = gtk_menu_item_new_with_label("Bench");
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(floor->bar), top);
    gtk_widget_show_all(floor->bar);
}

static void on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                              gpointer data) {
    (void)manager;
    struct Floor* floor = data;
    char* message = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    build(floor, atoi(message + strlen("build ")));
    g_free(message);
    evaluate(floor->view, "window.__floorBuilt()");
}

int main(int argc, char** argv) {
    int status = 0;
    const char* address = floor_start(&argc, &argv, &status);
    if (!address)
        return status;
    WebKitWebContext* context = webkit_web_context_get_default();

    struct Floor floor;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Tolvenique");
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    floor.accelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window), floor.accelerators);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    floor.bar = gtk_menu_bar_new();
    gtk_box_pack_start(GTK_BOX(box), floor.bar, FALSE, FALSE, 0);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    floor.view = WEBKIT_WEB_VIEW(view);
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(floor.view);
    webkit_user_content_manager_register_script_message_handler(content, "ipc");
    g_signal_connect(content, "script-message-received::ipc", G_CALLBACK(on_script_message),
                     &floor);
    gtk_box_pack_start(GTK_BOX(box), view, TRUE, TRUE, 0);
    g_signal_connect(window, "delete-event", G_CALLBACK(floor_on_delete), NULL);
    webkit_web_view_load_uri(floor.view, address);
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(view);
    gtk_main();
    return 0;
}
