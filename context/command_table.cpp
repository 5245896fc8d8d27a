/*
 * Expands the single built-in grant into a lookup from bridge command name to the windows and
 * pages that may use it. build_command_table prepares one shared entry and an empty table, then
 * starts an Expansion at core:default. From there sets lead to further sets and finally to
 * permissions, whose commands are written into the table. A reference that resolves to nothing
 * stops the walk, and the partly filled table is then dropped.
 */
#include "context/command_table.h"

#include <set>
#include <string_view>

namespace studio::context {

namespace {

// The one capability the program grants its pages.
constexpr std::string_view granted_permission = "core:default";
constexpr std::string_view granted_window = "main";

// Follows permission references depth first, appending an entry for every command that
// a reached permission allows or denies.
class Expansion {
  public:
    Expansion(const ManifestMap& manifests, const ResolvedCommandEntry& entry,
              ResolvedCommandTable& table)
        : m_manifests(manifests), m_entry(entry), m_table(table) {}

    // A reference is "manifest:identifier"; without a ":" it is read inside
    // `current_key`'s manifest.
    Status expand(std::string_view reference, std::string_view current_key) {
        std::string_view key = current_key;
        std::string_view identifier = reference;
        // The last colon splits the reference because manifest keys can contain one:
        // core:path:default gives key core:path and identifier default.
        if (auto colon = reference.rfind(':'); colon != std::string_view::npos) {
            key = reference.substr(0, colon);
            identifier = reference.substr(colon + 1);
        }
        // Each permission and set is expanded once, which also ends any cycle.
        if (!m_visited.insert(std::string(key) + ":" + std::string(identifier)).second) {
            return success();
        }
        if (const PermissionSet* set = find_set(key, identifier)) {
            for (const std::string& member : set->permissions) {
                // Members without a colon belong to this set's manifest, so key is passed on
                // rather than current_key: allow-join in core:path:default resolves within
                // core:path.
                if (auto status = expand(member, key); !status) {
                    return status;
                }
            }
            return success();
        }
        if (const Permission* permission = find_permission(m_manifests, key, identifier)) {
            add(m_table.allowed_commands, key, permission->commands_allow);
            add(m_table.denied_commands, key, permission->commands_deny);
            return success();
        }
        return Error{"unknown permission " + std::string(key) + ":" + std::string(identifier)};
    }

  private:
    const PermissionSet* find_set(std::string_view key, std::string_view identifier) const {
        // The default set lives in its own field, so an entry of that name in permission_sets
        // would not be found.
        if (identifier == "default") {
            return find_default_set(m_manifests, key);
        }
        const Manifest* manifest = find_manifest(m_manifests, key);
        if (manifest == nullptr) {
            return nullptr;
        }
        auto found = manifest->permission_sets.find(identifier);
        return found == manifest->permission_sets.end() ? nullptr : &found->second;
    }

    void add(CommandEntries& map, std::string_view key, const std::vector<std::string>& commands) {
        for (const std::string& command : commands) {
            // Each command gets its own copy of the entry, under a name such as
            // plugin:path|resolve_directory.
            std::string name = "plugin:";
            name += family_of_manifest(key);
            name += '|';
            name += command;
            map[name].push_back(m_entry);
        }
    }

    // Borrowed from the caller, which must keep all three alive while expand runs.
    const ManifestMap& m_manifests;
    const ResolvedCommandEntry& m_entry;
    ResolvedCommandTable& m_table;
    std::set<std::string, std::less<>> m_visited;
};

} // namespace

Result<ResolvedCommandTable> build_command_table(const ManifestMap& manifests) {
    auto window = support::GlobPattern::compile(granted_window);
    if (!window) {
        return Error{window.error()};
    }
    ResolvedCommandEntry entry{LocalContext{}, {std::move(*window)}, {}, std::nullopt};
    ResolvedCommandTable table;
    if (auto status = Expansion(manifests, entry, table).expand(granted_permission, ""); !status) {
        return Error{status.error()};
    }
    return table;
}

} // namespace studio::context
