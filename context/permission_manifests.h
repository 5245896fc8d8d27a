#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::context {

enum class TargetPlatform { MacOS, Linux, Windows, Android, IOS };

// One permission of a command family: it allows or denies commands, named by their
// part after the family's bar ("title" for "plugin:window|title").
struct Permission {
    std::string identifier;
    std::optional<std::string> description;
    std::vector<std::string> commands_allow;
    std::vector<std::string> commands_deny;
    std::optional<std::vector<nlohmann::json>> scope_allow;
    std::optional<std::vector<nlohmann::json>> scope_deny;
    std::optional<std::vector<TargetPlatform>> platforms;
    // Positive when present.
    std::optional<std::uint64_t> version;
};

// A named group of permission references.
struct PermissionSet {
    std::string identifier;
    std::string description;
    std::vector<std::string> permissions;
};

// Everything that exists for one command family (or, for "core", the umbrella set).
struct Manifest {
    std::optional<PermissionSet> default_set;
    std::map<std::string, Permission, std::less<>> permissions;
    std::map<std::string, PermissionSet, std::less<>> permission_sets;
    std::optional<nlohmann::json> global_scope_schema;
};

// Keyed by manifest key ("core", "core:window", "log"), in byte order.
using ManifestMap = std::map<std::string, Manifest, std::less<>>;

// Builds the eleven manifests the program's grant is written in.
ManifestMap build_manifests();

// Plain look-ups by exact, case-sensitive text; nothing when absent.
const Manifest* find_manifest(const ManifestMap& manifests, std::string_view key);
const Permission* find_permission(const ManifestMap& manifests, std::string_view key,
                                  std::string_view identifier);
const PermissionSet* find_default_set(const ManifestMap& manifests, std::string_view key);

// The family a manifest governs: its key without a leading "core:".
std::string_view family_of_manifest(std::string_view key);

} // namespace studio::context
