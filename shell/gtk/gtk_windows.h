#pragma once

#include "platform/windows.h"

#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <string_view>
#include <vector>

namespace studio::shell::gtk {

// The window controls a window record allows that GTK keeps no switch for; the shell records
// them on the window when it creates it.
void remember_window_controls(GtkWindow* window, bool maximizable, bool minimizable);

// The shell's windows as the command families see them, read from GTK and GDK.
class GtkWindows final : public platform::Windows {
  public:
    // `find` gives the window with a label, or null; `labels` every label.
    using Find = std::function<GtkWindow*(std::string_view label)>;
    using Labels = std::function<std::vector<std::string>()>;
    GtkWindows(Find find, Labels labels) : m_find(std::move(find)), m_labels(std::move(labels)) {}

    std::vector<std::string> labels() const override { return m_labels(); }
    Result<std::optional<platform::WindowState>>
    state(std::string_view label, platform::WindowPlacement placement) const override;
    Status set_maximized(std::string_view label, bool maximized) override;

  private:
    Find m_find;
    Labels m_labels;
};

} // namespace studio::shell::gtk
