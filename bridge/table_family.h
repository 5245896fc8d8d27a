#pragma once

#include "bridge/command_family.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace studio::bridge {

// A family whose commands each answer at once from their invocation.
class TableFamily : public CommandFamily {
  public:
    using Command = std::function<InvokeResponse(const Invocation&)>;

    TableFamily(std::string name, std::vector<std::pair<std::string, Command>> commands);

    std::string_view name() const override { return m_name; }
    bool serves(std::string_view command) const override;
    void invoke(Invocation invocation, Responder responder) override;

  private:
    std::string m_name;
    std::vector<std::pair<std::string, Command>> m_commands;
};

// The reply of a command whose result is either a JSON value or an error text.
InvokeResponse reply_from(const Result<nlohmann::json>& result);

} // namespace studio::bridge
