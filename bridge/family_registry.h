#pragma once

#include "bridge/command_family.h"

#include <memory>
#include <string_view>
#include <vector>

namespace studio::bridge {

// The registered command families. Only families that exist are registered, in the shell's
// registration order.
class FamilyRegistry {
  public:
    void add(std::unique_ptr<CommandFamily> family);

    // Hands a plugin command to its family, or refuses it with "plugin {} not found" or
    // "Command {} not found".
    void dispatch(std::string_view family_name, Invocation invocation, Responder responder);
    // Hands one of the program's own commands to the program's family, or refuses it with
    // "Command {} not found".
    void dispatch_program_command(Invocation invocation, Responder responder);
    // The families' page scripts, in registration order.
    std::vector<std::string> page_scripts() const;
    // Hands a run event to every family's event hook, in registration order.
    void deliver(const platform::RunEvent& event);

  private:
    CommandFamily* find(CommandScope scope, std::string_view name) const;
    void hand_over(CommandFamily* family, Invocation invocation, Responder responder);

    std::vector<std::unique_ptr<CommandFamily>> m_families;
};

} // namespace studio::bridge
