#pragma once

#include "context/identity.h"
#include "context/window_record.h"
#include "support/result.h"
#include "support/url.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace studio::context {

// Pages are served over the direct pattern; the isolation pattern is not supported.
enum class Pattern { Brownfield };
std::string_view pattern_name(Pattern pattern);

struct AssetProtocol {
    bool enabled = false;
    std::vector<std::string> allowed_paths;
};

// Either one switch for every policy, or the list of policy directives the shell leaves alone.
using AssetCspModification = std::variant<bool, std::vector<std::string>>;

struct SecuritySettings {
    std::optional<std::string> content_security_policy;
    std::optional<std::string> development_content_security_policy;
    bool freeze_prototype = false;
    // Off: the shell may modify policies.
    AssetCspModification disable_asset_csp_modification = false;
    AssetProtocol asset_protocol;
    Pattern pattern = Pattern::Brownfield;
    std::vector<std::string> capabilities;
    // Extra headers for app-scheme responses, in order.
    std::optional<std::vector<std::pair<std::string, std::string>>> response_headers;
};

struct TrayIconSettings {
    std::filesystem::path icon_path;
    std::optional<std::string> title;
    std::optional<std::string> tooltip;
};

struct AppSection {
    std::vector<WindowRecord> windows;
    SecuritySettings security;
    std::optional<TrayIconSettings> tray_icon;
    bool macos_private_api = false;
    bool global_bridge_object = false;
    bool gtk_application_id = false;
};

// Where the pages come from: a remote address (the only form that loads remote pages),
// a directory, or a list of files.
using FrontendLocation =
    std::variant<support::Url, std::filesystem::path, std::vector<std::filesystem::path>>;

struct BuildSection {
    std::optional<support::Url> development_address{};
    FrontendLocation frontend_location;
    std::optional<std::vector<std::string>> features{};
    std::optional<std::string> before_dev_command{};
    std::optional<std::string> before_build_command{};
    std::optional<std::string> before_bundle_command{};
    std::optional<std::string> runner{};
    std::vector<std::filesystem::path> additional_watch_folders{};
    bool remove_unused_commands = false;
};

enum class PackageTargets { All };

struct WindowsPackaging {
    std::optional<std::string> certificate_thumbprint;
    std::optional<std::string> timestamp_url;
    bool allow_downgrades = true;
};

struct DebianPackaging {
    std::optional<std::vector<std::string>> depends;
};
struct RpmPackaging {
    std::string release = "1";
    std::optional<std::vector<std::string>> depends;
};
struct AppImagePackaging {
    bool bundle_media_framework = false;
};
struct LinuxPackaging {
    DebianPackaging deb;
    RpmPackaging rpm;
    AppImagePackaging appimage;
};

struct MacosPackaging {
    std::string minimum_system_version = "10.13";
    std::optional<std::string> signing_identity;
};

struct IosPackaging {
    std::string minimum_system_version = "14.0";
    std::optional<std::string> development_team;
};

struct PackagingSection {
    bool active = true;
    PackageTargets targets = PackageTargets::All;
    std::vector<std::string> icons;
    std::optional<std::vector<std::string>> resources;
    std::optional<std::vector<std::string>> file_associations;
    std::optional<std::vector<std::string>> external_programs;
    std::optional<std::string> publisher;
    std::optional<std::string> copyright;
    std::optional<std::string> category;
    std::optional<std::string> short_description;
    std::optional<std::string> long_description;
    std::optional<std::string> homepage;
    std::optional<std::string> license;
    WindowsPackaging windows;
    LinuxPackaging linux_packages;
    MacosPackaging macos;
    IosPackaging ios;
};

// Plug-in name to that plug-in's settings.
using PluginSettings = std::map<std::string, nlohmann::json, std::less<>>;

// The program's complete settings. Built once by build_configuration and read-only from
// then on: there is no way to change a value or load another record.
class Configuration {
  public:
    const Identity& identity() const { return m_identity; }
    const AppSection& app() const { return m_app; }
    const BuildSection& build() const { return m_build; }
    const PackagingSection& packaging() const { return m_packaging; }
    const PluginSettings& plugins() const { return m_plugins; }

  private:
    Configuration(Identity identity, AppSection app, BuildSection build, PackagingSection packaging,
                  PluginSettings plugins);
    friend Result<Configuration> build_configuration();

    Identity m_identity;
    AppSection m_app;
    BuildSection m_build;
    PackagingSection m_packaging;
    PluginSettings m_plugins;
};

// The compiled-in record. Fails only if a compiled-in address does not parse.
Result<Configuration> build_configuration();

} // namespace studio::context
