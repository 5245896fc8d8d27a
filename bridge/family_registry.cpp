/*
 * Owns the command families and routes each call to one of them by scope and name. Both dispatch
 * paths end in hand_over, so a call reaches a family's invoke only after its serves accepted the
 * command; otherwise the responder gets an error reply at once.
 */
#include "bridge/family_registry.h"

#include "authority/refusal.h"

#include <algorithm>

namespace studio::bridge {

void FamilyRegistry::add(std::unique_ptr<CommandFamily> family) {
    m_families.push_back(std::move(family));
}

CommandFamily* FamilyRegistry::find(CommandScope scope, std::string_view name) const {
    auto found = std::find_if(m_families.begin(), m_families.end(), [&](const auto& entry) {
        // A program lookup ignores the name, so the first family of that scope wins; among plugin
        // families with equal names, the earliest registered does.
        return entry->scope() == scope && (scope == CommandScope::Program || entry->name() == name);
    });
    return found == m_families.end() ? nullptr : found->get();
}

void FamilyRegistry::hand_over(CommandFamily* family, Invocation invocation, Responder responder) {
    // Null arrives here only from the program path, since dispatch answers a missing plugin family
    // itself with a different error.
    if (family == nullptr || !family->serves(invocation.command)) {
        responder.respond(error_reply(authority::command_not_found(invocation.command)));
        return;
    }
    family->invoke(std::move(invocation), std::move(responder));
}

void FamilyRegistry::dispatch(std::string_view family_name, Invocation invocation,
                              Responder responder) {
    CommandFamily* family = find(CommandScope::Plugin, family_name);
    if (family == nullptr) {
        responder.respond(error_reply(authority::plugin_not_found(family_name)));
        return;
    }
    hand_over(family, std::move(invocation), std::move(responder));
}

void FamilyRegistry::dispatch_program_command(Invocation invocation, Responder responder) {
    hand_over(find(CommandScope::Program, {}), std::move(invocation), std::move(responder));
}

void FamilyRegistry::deliver(const platform::RunEvent& event) {
    for (const auto& family : m_families) {
        family->on_run_event(event);
    }
}

std::vector<std::string> FamilyRegistry::page_scripts() const {
    std::vector<std::string> out;
    for (const auto& family : m_families) {
        // Families without a script leave no entry, so positions in the result need not match
        // those in m_families.
        if (std::string script = family->page_script(); !script.empty()) {
            out.push_back(std::move(script));
        }
    }
    return out;
}

} // namespace studio::bridge
