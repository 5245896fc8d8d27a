#pragma once

#include "context/permission_manifests.h"
#include "support/glob.h"
#include "support/result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace studio::context {

// Entries for the application's own (local) pages.
struct LocalContext {};
// Entries for remote pages whose full address matches the pattern.
struct RemoteContext {
    support::GlobPattern address;
};
using ExecutionContext = std::variant<LocalContext, RemoteContext>;

// Where one granted (or denied) command may be used.
struct ResolvedCommandEntry {
    ExecutionContext context;
    std::vector<support::GlobPattern> windows;
    std::vector<support::GlobPattern> webviews;
    std::optional<std::uint64_t> scope_id;
};

struct ScopeValues {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
};

// Full bridge command name ("plugin:window|title") to its entries, in byte order.
using CommandEntries = std::map<std::string, std::vector<ResolvedCommandEntry>, std::less<>>;

// The program's grant in expanded form: the whole answer to which commands a page may
// invoke. Built once and never changed.
struct ResolvedCommandTable {
    CommandEntries allowed_commands;
    CommandEntries denied_commands;
    std::map<std::uint64_t, ScopeValues> command_scopes;
    std::map<std::string, ScopeValues, std::less<>> global_scopes;
    // Whether the program declares an access manifest for its own (non-"plugin:")
    // commands.
    bool has_app_acl = false;
};

// Expands the program's one capability (`core:default`, window "main", local pages)
// over the manifests. Fails only if the manifests lack a referenced permission or set.
Result<ResolvedCommandTable> build_command_table(const ManifestMap& manifests);

} // namespace studio::context
