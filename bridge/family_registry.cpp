#include "bridge/family_registry.h"

#include "authority/refusal.h"

#include <algorithm>

namespace studio::bridge {

void FamilyRegistry::add(std::unique_ptr<CommandFamily> family) {
    std::lock_guard lock(m_mutex);
    m_families.push_back(std::move(family));
}

void FamilyRegistry::dispatch(std::string_view family_name, Invocation invocation,
                              Responder responder) {
    CommandFamily* family = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_families.begin(), m_families.end(),
                                  [&](const auto& entry) { return entry->name() == family_name; });
        if (found != m_families.end()) {
            family = found->get();
        }
    }
    if (family == nullptr) {
        responder.respond(error_reply(authority::plugin_not_found(family_name)));
        return;
    }
    if (!family->serves(invocation.command)) {
        responder.respond(error_reply(authority::command_not_found(invocation.command)));
        return;
    }
    family->invoke(std::move(invocation), std::move(responder));
}

std::vector<std::string_view> FamilyRegistry::names() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string_view> out;
    for (const auto& family : m_families) {
        out.push_back(family->name());
    }
    return out;
}

} // namespace studio::bridge
