#pragma once

#include "bridge/command_family.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace studio::bridge {

// A command that answers later, through its responder, exactly once (a pop-up menu answers
// once it has closed).
using LaterCommand = std::function<void(const Invocation&, Responder)>;

struct TableFamilyOptions {
    CommandScope scope = CommandScope::Plugin;
    std::string page_script;
    // The family's commands that answer later.
    std::vector<std::pair<std::string, LaterCommand>> later_commands = {};
};

// A family as a table of named commands. Most answer at once from their invocation, a command's
// error answering as its error text; those in the options' later_commands answer later.
// Families with an event hook derive from it.
class TableFamily : public CommandFamily {
  public:
    using Command = std::function<Result<InvokeResponse>(const Invocation&)>;

    TableFamily(std::string name, std::vector<std::pair<std::string, Command>> commands,
                TableFamilyOptions options = {});

    std::string_view name() const override { return m_name; }
    CommandScope scope() const override { return m_options.scope; }
    std::string page_script() const override { return m_options.page_script; }
    bool serves(std::string_view command) const override;
    std::vector<std::string_view> commands() const override;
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
