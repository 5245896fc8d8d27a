/*
 * Fills a GTK About dialog from a menu item's optional metadata and shows it without waiting for
 * an answer.
 */
#include "shell/gtk/about_dialog.h"

#include "shell/gtk/image_pixbuf.h"

#include <vector>

namespace studio::shell::gtk {

void show_about_dialog(const platform::MenuItem& item, GtkWindow* parent) {
    auto* dialog = gtk_about_dialog_new();
    auto* about = GTK_ABOUT_DIALOG(dialog);
    if (const auto& metadata = item.about()) {
        if (metadata->name)
            gtk_about_dialog_set_program_name(about, metadata->name->c_str());
        // The full version wins; the short one is shown only when there is no full one.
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
            // GTK expects a null-terminated array of C strings. The pointers borrow from the
            // metadata's strings, which outlive the call, and GTK copies the list, so the vector
            // may go at the end of the block.
            std::vector<const gchar*> authors;
            for (const auto& author : *metadata->authors)
                authors.push_back(author.c_str());
            authors.push_back(nullptr);
            gtk_about_dialog_set_authors(about, authors.data());
        }
    }
    if (parent)
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    // The signal passes the dialog as the first argument, so gtk_widget_destroy can be connected
    // directly; nothing else here destroys the dialog once it is shown.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

} // namespace studio::shell::gtk
