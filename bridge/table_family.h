#pragma once

#include "bridge/command_family.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace studio::bridge {

struct TableFamilyOptions {
    CommandScope scope = CommandScope::Plugin;
    std::string page_script;
};

// A family whose commands each answer at once from their invocation; a command's error answers
// as its error text.
class TableFamily : public CommandFamily {
  public:
    using Command = std::function<Result<InvokeResponse>(const Invocation&)>;

    TableFamily(std::string name, std::vector<std::pair<std::string, Command>> commands,
                TableFamilyOptions options = {});

    std::string_view name() const override { return m_name; }
    CommandScope scope() const override { return m_options.scope; }
    std::string page_script() const override { return m_options.page_script; }
    bool serves(std::string_view command) const override;
    void invoke(Invocation invocation, Responder responder) override;

  private:
    std::string m_name;
    std::vector<std::pair<std::string, Command>> m_commands;
    TableFamilyOptions m_options;
};

// The reply of a command whose result is either a JSON value or an error text.
InvokeResponse reply_from(const Result<nlohmann::json>& result);
InvokeResponse reply_from(const Result<nlohmann::ordered_json>& result);

} // namespace studio::bridge
