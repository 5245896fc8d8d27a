#pragma once

#include "bridge/command_family.h"

#include <memory>
#include <string>

namespace studio::commands {

// What the app family reports about the program.
struct AppIdentity {
    std::string name;
    std::string version;
    std::string identifier;
};

// The version of the desktop shell itself, fixed at build time.
inline constexpr std::string_view shell_version = "2.1.0";

// The package format recorded in the program file by a packaging step, or "app".
std::string bundle_type();

// The app family: identity of the program and of the shell.
std::unique_ptr<bridge::CommandFamily> make_app_family(AppIdentity identity);

} // namespace studio::commands
