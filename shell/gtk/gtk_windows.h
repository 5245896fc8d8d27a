#pragma once

#include "platform/windows.h"

#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <string_view>
#include <vector>

namespace studio::shell::gtk {

// The window controls a window record allows that GTK keeps no switch for.
struct WindowControls {
    bool maximizable = true;
    bool minimizable = true;
};

// The shell's windows as the command families see them, read from GTK and GDK.
class GtkWindows final : public platform::Windows {
  public:
    // `find` gives the window with a label, or null; `labels` every label; `controls` those of
    // a window that `find` gave.
    using Find = std::function<GtkWindow*(std::string_view label)>;
    using Labels = std::function<std::vector<std::string>()>;
    using Controls = std::function<WindowControls(std::string_view label)>;
    GtkWindows(Find find, Labels labels, Controls controls)
        : m_find(std::move(find)), m_labels(std::move(labels)), m_controls(std::move(controls)) {}

    std::vector<std::string> labels() const override { return m_labels(); }
    Result<std::optional<platform::WindowState>>
    state(std::string_view label, platform::WindowPlacement placement) const override;
    Status set_maximized(std::string_view label, bool maximized) override;

  private:
    Find m_find;
    Labels m_labels;
    Controls m_controls;
};

} // namespace studio::shell::gtk
