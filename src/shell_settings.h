#pragma once

#include "shell/gtk/gtk_shell.h"
#include "src/application_context.h"

namespace studio::app {

// What the GTK shell is built from. `context` must outlive the shell.
Result<shell::gtk::ShellSettings> shell_settings(const ApplicationContext& context);

} // namespace studio::app
