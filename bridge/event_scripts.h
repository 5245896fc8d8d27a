#pragma once

#include "bridge/event_target.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio::bridge {

// The scripts the shell runs in a page for events. Event names reach them only after the
// event-name rule passed (letters, digits, "-", "/", ":" and "_"), so a name can stand between
// single quotes as it is; every other value is JSON the shell wrote itself.

// Makes the page call the dispatch function, if it has one, with the envelope of event `event`
// and `payload_json`, for the listeners `ids` in that order.
std::string delivery_script(std::string_view event, std::string_view payload_json,
                            const std::vector<std::uint32_t>& ids);

// Makes the page record listener `id` of `event` with its target and handler callback, only in
// the document whose scripts drew `token`: a document that a navigation put in the asker's
// place records nothing, so no delivery meant for the asker finds a record there.
std::string registration_script(std::string_view token, std::string_view event, std::uint32_t id,
                                const EventTarget& target, std::uint32_t handler);

} // namespace studio::bridge
