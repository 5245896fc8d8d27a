/*
 * Builds the texts for commands that are not run, each by passing its fixed start and end to one
 * joining helper.
 */
#include "authority/refusal.h"

namespace studio::authority {

namespace {

// Reserving the summed length first spares the appends from reallocating; the value goes in
// unescaped.
std::string fill(std::string_view before, std::string_view value, std::string_view after) {
    std::string text;
    text.reserve(before.size() + value.size() + after.size());
    text += before;
    text += value;
    text += after;
    return text;
}

} // namespace

std::string not_allowed_by_acl(std::string_view name) {
    return fill("Command ", name, " not allowed by ACL");
}

std::string plugin_not_found(std::string_view family) {
    return fill("plugin ", family, " not found");
}

std::string command_not_found(std::string_view command) {
    return fill("Command ", command, " not found");
}

} // namespace studio::authority
