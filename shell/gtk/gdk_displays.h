#pragma once

#include "platform/displays.h"
#include "shell/gtk/gtk_windows.h"

namespace studio::shell::gtk {

// The displays and the pointer from GDK. Physical pixels are logical pixels times the
// display's scale factor.
class GdkDisplays final : public platform::Displays {
  public:
    explicit GdkDisplays(GtkWindows::Find find) : m_find(std::move(find)) {}

    Result<std::vector<platform::Monitor>> monitors() const override;
    Result<std::optional<platform::Monitor>> primary() const override;
    Result<std::optional<platform::Monitor>> of_window(std::string_view label) const override;
    Result<platform::CursorPosition> pointer(std::string_view label) const override;

  private:
    GtkWindows::Find m_find;
};

} // namespace studio::shell::gtk
