#pragma once

#include "shell/window_setup.h"
#include "support/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio::app {

// The one record handed to the shell at start, built on the context-creation thread
// and read-only afterwards.
struct ApplicationContext {
    std::string package_name;
    std::string package_version;
    std::string identifier;
    shell::WindowSetup main_window;
    std::span<const std::uint8_t> default_icon;
};

// The embedded page set; empty in this program.
struct EmbeddedAssets {};

// Builds the application context from the compiled-in data. Runs once, on the
// context-creation thread.
Result<ApplicationContext> build_application_context(EmbeddedAssets assets);

} // namespace studio::app
