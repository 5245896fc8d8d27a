/*
 * Finds a command's arguments in its request body and words the failures. A lookup returns a
 * pointer into the body, which this object refers to without owning, so the body must outlive
 * both.
 */
#include "bridge/command_arguments.h"

namespace studio::bridge {

CommandArguments::CommandArguments(std::string_view command, const Body& body)
    : m_command(command), m_body(body) {}

Error CommandArguments::invalid(std::string_view key, std::string_view reason) const {
    return Error{"invalid args `" + std::string(key) + "` for command `" + m_command +
                 "`: " + std::string(reason)};
}

Result<const nlohmann::json*> CommandArguments::lookup(std::string_view key,
                                                       Presence presence) const {
    if (key.empty() && presence == Presence::Required) {
        return invalid(key, "command " + m_command +
                                " has an argument with no name with a non-optional value");
    }
    // A bytes payload fails for optional arguments as well; they are not treated as missing.
    const auto* json = std::get_if<nlohmann::json>(&m_body);
    if (json == nullptr) {
        return invalid(key, "command " + m_command + " expected a value for key " +
                                std::string(key) + " but the IPC call used a bytes payload");
    }
    // JSON that is not an object, such as null or an array, counts as having no members, so it
    // fails for required keys but not for optional ones.
    if (json->is_object()) {
        auto found = json->find(key);
        if (found != json->end()) {
            return &*found;
        }
    }
    if (presence == Presence::Optional) {
        return static_cast<const nlohmann::json*>(nullptr);
    }
    return invalid(key, "command " + m_command + " missing required key " + std::string(key));
}

} // namespace studio::bridge
