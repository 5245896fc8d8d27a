/*
 * Connects page commands to the event bus. Each command reads its arguments one by one and returns
 * the first error, so the bus is used only once all of them have been accepted. Listening has two
 * halves, a record in the page's document and an entry on the bus, joined by one id. The two
 * emitting commands share a single sending function and differ only in the audience they pass.
 */
#include "commands/event_family.h"

#include "bridge/event_globals.h"
#include "bridge/event_scripts.h"
#include "bridge/script_template.h"
#include "bridge/table_family.h"
#include "commands/embedded_scripts.h"
#include "context/label.h"

namespace studio::commands {

namespace {

using bridge::Invocation;
using nlohmann::json;

// Event names follow the same rule as labels, the empty name included.
Result<std::string> event_name(const bridge::CommandArguments& arguments) {
    Result<std::string> name = arguments.required<std::string>("event");
    // The test of `name` comes first, so a failed read skips the label check and returns its own
    // error below.
    if (name && !context::is_valid_label(*name)) {
        return arguments.invalid("event", invalid_event_name_message);
    }
    return name;
}

// The payload's JSON text; an absent payload is null.
Result<std::string> payload_text(const bridge::CommandArguments& arguments) {
    std::optional<json> payload = TRY(arguments.optional<json>("payload"));
    // The text is compact, on one line. With the replace handler, invalid UTF-8 in a string
    // becomes the replacement character; the default handler would throw.
    return payload ? payload->dump(-1, ' ', false, json::error_handler_t::replace)
                   : std::string("null");
}

Result<bridge::InvokeResponse> listen(bridge::EventBus& events, const Invocation& invocation) {
    bridge::CommandArguments arguments = invocation.arguments();
    std::string event = TRY(event_name(arguments));
    bridge::EventTarget target = TRY(arguments.required<bridge::EventTarget>("target"));
    std::uint32_t handler = TRY(arguments.required<std::uint32_t>("handler"));
    // The id is needed before the script is built, because the document's record and the bus entry
    // must carry the same one. It is also the reply, and the number `unlisten` expects back as
    // "eventId".
    const std::uint32_t id = events.next_listener_id();
    // The listener belongs to the document that asked, and only once that document holds its
    // record: a document that is already gone registers nothing.
    if (!invocation.source.page.evaluate(bridge::registration_script(invocation.source.page.token(),
                                                                     event, id, target, handler))) {
        return bridge::error_reply(std::string(listener_document_gone_message));
    }
    // `target` may be moved only here, since the registration script above still reads it.
    events.add_page_listener(invocation.source.page.document(), event, std::move(target), id);
    return bridge::json_reply(id);
}

// Needs both the event name and the id given by `listen`. The reply is null and does not tell
// whether a listener was removed.
Result<bridge::InvokeResponse> unlisten(bridge::EventBus& events, const Invocation& invocation) {
    bridge::CommandArguments arguments = invocation.arguments();
    std::string event = TRY(event_name(arguments));
    std::uint32_t id = TRY(arguments.required<std::uint32_t>("eventId"));
    events.remove_page_listener(event, id);
    return bridge::json_reply(nullptr);
}

// Sends the emission named by the arguments `event` and `payload` to `audience`.
Result<bridge::InvokeResponse> send(bridge::EventBus& events,
                                    const bridge::CommandArguments& arguments,
                                    const bridge::EventAudience& audience) {
    std::string event = TRY(event_name(arguments));
    std::string payload = TRY(payload_text(arguments));
    events.emit(event, audience, payload);
    return bridge::json_reply(nullptr);
}

Result<bridge::InvokeResponse> emit(bridge::EventBus& events, const Invocation& invocation) {
    return send(events, invocation.arguments(), bridge::everyone());
}

Result<bridge::InvokeResponse> emit_to(bridge::EventBus& events, const Invocation& invocation) {
    bridge::CommandArguments arguments = invocation.arguments();
    // The target is read before `send` reads the event name, so a call with both wrong reports the
    // target.
    bridge::EventTarget target = TRY(arguments.required<bridge::EventTarget>("target"));
    return send(events, arguments, bridge::aimed_at(std::move(target)));
}

// Adapts a plain function to the one-argument form the table stores. The bus is captured by
// reference, so it must outlive the family and every copy of its commands.
bridge::TableFamily::Command
on_events(bridge::EventBus& events,
          Result<bridge::InvokeResponse> (*command)(bridge::EventBus&, const Invocation&)) {
    return [&events, command](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
        return command(events, invocation);
    };
}

} // namespace

// The page script is filled in once, when the family is made. It takes the listeners object's name
// from the shared constant, so the name is not repeated in the template.
std::unique_ptr<bridge::CommandFamily> make_event_family(bridge::EventBus& events) {
    return std::make_unique<bridge::TableFamily>(
        "event",
        std::vector<std::pair<std::string, bridge::TableFamily::Command>>{
            {"listen", on_events(events, listen)},
            {"unlisten", on_events(events, unlisten)},
            {"emit", on_events(events, emit)},
            {"emit_to", on_events(events, emit_to)},
        },
        bridge::TableFamilyOptions{
            .scope = bridge::CommandScope::Plugin,
            .page_script = bridge::fill_template(
                scripts::event,
                {.values = {{"listeners_object_name", bridge::listeners_object_name}}})});
}

} // namespace studio::commands
