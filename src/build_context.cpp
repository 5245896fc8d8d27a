/*
 * Gathers the application context from its compiled-in pieces, returning the first error met.
 * Package info needs the configuration's identity and the command table needs the manifests, which
 * fixes the order.
 */
#include "context/command_table.h"
#include "context/permission_manifests.h"
#include "src/application_context.h"

namespace studio::app {

Result<ApplicationContext> build_application_context(context::AssetSet assets) {
    auto configuration = context::build_configuration();
    if (!configuration)
        return Error{configuration.error()};
    auto package = context::build_package_info(configuration->identity());
    if (!package)
        return Error{package.error()};
    auto manifests = context::build_manifests();
    auto table = context::build_command_table(manifests);
    if (!table)
        return Error{table.error()};
    // The manifests move into the authority only now, after the table has been built from them;
    // moved earlier, they would leave the table nothing dependable to read.
    auto authority =
        std::make_unique<authority::CommandAuthority>(std::move(manifests), std::move(*table));
    return ApplicationContext{std::move(*configuration), std::move(*package), std::move(authority),
                              context::default_window_icon(), assets};
}

} // namespace studio::app
