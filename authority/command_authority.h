#pragma once

#include "context/command_table.h"
#include "context/page_origin.h"
#include "context/permission_manifests.h"

#include <optional>
#include <string_view>
#include <vector>

namespace studio::authority {

// The resolved entries that let one request through, in table order. They travel with
// the invocation to its command family (they would carry scope references).
using Grant = std::vector<context::ResolvedCommandEntry>;

// What one look-up learns: the grant, if any, and the app ACL flag read with it.
struct Access {
    std::optional<Grant> grant;
    bool has_app_acl = false;
};

// Decides which commands pages may invoke. Owns the manifests and the resolved command
// table for the life of the process, and never changes them.
class CommandAuthority {
  public:
    CommandAuthority(context::ManifestMap manifests, context::ResolvedCommandTable table);

    CommandAuthority(const CommandAuthority&) = delete;
    CommandAuthority& operator=(const CommandAuthority&) = delete;

    // The grant for `command` sent from a page with `origin` in the given window and web view
    // (nothing when the command is denied there or not allowed at all), and the app ACL flag.
    Access check_access(std::string_view command, std::string_view window_label,
                        std::string_view webview_label, const context::PageOrigin& origin) const;

  private:
    // The grant part of check_access.
    std::optional<Grant> look_up(std::string_view command, std::string_view window_label,
                                 std::string_view webview_label,
                                 const context::PageOrigin& origin) const;

    const context::ManifestMap m_manifests;
    const context::ResolvedCommandTable m_table;
};

} // namespace studio::authority
