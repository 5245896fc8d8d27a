#include "authority/command_authority.h"

#include <algorithm>
#include <utility>

namespace studio::authority {

namespace {

// An entry with a remote context fits only a remote origin whose address it matches; an entry with
// another context fits only a local origin.
bool context_matches(const context::ExecutionContext& context, const context::PageOrigin& origin) {
    if (const auto* remote = std::get_if<context::RemoteContext>(&context)) {
        return origin.kind == context::OriginKind::Remote &&
               remote->address.matches(origin.address);
    }
    return origin.kind == context::OriginKind::Local;
}

// An empty pattern list matches no label.
bool any_matches(const std::vector<support::GlobPattern>& patterns, std::string_view label) {
    return std::any_of(
        patterns.begin(), patterns.end(),
        [label](const support::GlobPattern& pattern) { return pattern.matches(label); });
}

bool entry_matches(const context::ResolvedCommandEntry& entry, std::string_view window_label,
                   std::string_view webview_label, const context::PageOrigin& origin) {
    // One matching label is enough, but an entry with neither web view nor window patterns fits
    // nowhere.
    return context_matches(entry.context, origin) &&
           (any_matches(entry.webviews, webview_label) || any_matches(entry.windows, window_label));
}

} // namespace

CommandAuthority::CommandAuthority(context::ManifestMap manifests,
                                   context::ResolvedCommandTable table)
    : m_manifests(std::move(manifests)), m_table(std::move(table)) {}

Access CommandAuthority::check_access(std::string_view command, std::string_view window_label,
                                      std::string_view webview_label,
                                      const context::PageOrigin& origin) const {
    return Access{look_up(command, window_label, webview_label, origin), m_table.has_app_acl};
}

std::optional<Grant> CommandAuthority::look_up(std::string_view command,
                                               std::string_view window_label,
                                               std::string_view webview_label,
                                               const context::PageOrigin& origin) const {
    // A deny reaches the page whatever else would allow it; only the execution context
    // decides whether a deny entry applies.
    if (auto denied = m_table.denied_commands.find(command);
        denied != m_table.denied_commands.end() &&
        std::any_of(denied->second.begin(), denied->second.end(), [&origin](const auto& entry) {
            // The entry's label patterns are not read, so a deny listing only window "a" also
            // blocks the command in window "b".
            return context_matches(entry.context, origin);
        })) {
        return std::nullopt;
    }
    auto allowed = m_table.allowed_commands.find(command);
    if (allowed == m_table.allowed_commands.end()) {
        return std::nullopt;
    }
    Grant grant;
    for (const auto& entry : allowed->second) {
        if (entry_matches(entry, window_label, webview_label, origin)) {
            grant.push_back(entry);
        }
    }
    // The command can be in the table while none of its entries fit this page; judge tests only
    // the optional, so an empty list must become nullopt.
    if (grant.empty()) {
        return std::nullopt;
    }
    return grant;
}

} // namespace studio::authority
