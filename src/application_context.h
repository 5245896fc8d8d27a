#pragma once

#include "authority/command_authority.h"
#include "context/asset_set.h"
#include "context/configuration.h"
#include "context/default_icon.h"
#include "context/package_info.h"
#include "support/result.h"

#include <memory>

namespace studio::app {

// The one record handed to the shell at start, built on the context-creation thread
// and read-only afterwards.
struct ApplicationContext {
    context::Configuration configuration;
    context::PackageInfo package;
    // Its tables are const, so moving it would copy them; the pointer moves instead.
    std::unique_ptr<authority::CommandAuthority> authority;
    context::Icon default_icon;
    context::AssetSet assets;
};

// Builds the application context from the compiled-in data and the embedded page set.
// Runs once, on the context-creation thread.
Result<ApplicationContext> build_application_context(context::AssetSet assets);

} // namespace studio::app
