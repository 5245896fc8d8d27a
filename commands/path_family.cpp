/*
 * Builds the table of path commands a page can call. A command reads its arguments from the
 * invocation, stops at the first one that fails, passes the text to the path helpers and turns the
 * outcome into a reply with reply_from. Only resolve_directory and resolve depend on the process,
 * through the two sources given to make_path_family, which they call anew for each invocation that
 * gets that far; the others work on text alone.
 */
#include "commands/path_family.h"

#include "bridge/script_template.h"
#include "commands/embedded_scripts.h"
#include "commands/path_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace studio::commands {

namespace {

using bridge::Invocation;
using nlohmann::json;

// An absent text becomes an error worded by `missing`; an empty text is still a success and
// reaches the page as "".
Result<json> text_result(std::optional<std::string> text, std::string_view missing) {
    if (!text) {
        return Error{std::string(missing)};
    }
    return json(std::move(*text));
}

// Lists the accepted numbers with a separator after each but the last: were last_base_directory 3,
// number 0 would give "invalid value: 0, expected one of: 1, 2, 3".
Error out_of_range(const bridge::CommandArguments& arguments, std::uint32_t number) {
    std::string text = "invalid value: " + std::to_string(number) + ", expected one of: ";
    for (std::uint32_t candidate = 1; candidate <= last_base_directory; ++candidate) {
        text += std::to_string(candidate);
        if (candidate != last_base_directory) {
            text += ", ";
        }
    }
    return arguments.invalid("directory", text);
}

Result<json> resolve_directory(const Invocation& invocation,
                               const PathEnvironmentSource& environment) {
    bridge::CommandArguments arguments = invocation.arguments();
    std::uint32_t number = TRY(arguments.required<std::uint32_t>("directory"));
    if (number < 1 || number > last_base_directory) {
        return out_of_range(arguments, number);
    }
    std::optional<std::string> path = TRY(arguments.optional<std::string>("path"));
    std::string base = TRY(base_directory(number, environment()));
    // Only an absent path returns the base untouched; an empty one is still appended, which turns
    // base "/a" into "/a/".
    if (!path) {
        return json(base);
    }
    // Here climbing and root components become ordinary names: under base "/r", "../a" gives
    // "/r/_up_/a" and "/a" gives "/r/_root_/a". The append below keeps ".." as written and lets a
    // path starting with "/" replace the base.
    if (number == resources_directory) {
        return json(confine_path(base, *path));
    }
    return json(append_path(base, *path));
}

// A command over one string argument `path`.
bridge::TableFamily::Command on_path(std::function<Result<json>(const std::string&)> body) {
    return
        [body = std::move(body)](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            std::string path = TRY(invocation.arguments().required<std::string>("path"));
            return bridge::reply_from(body(path));
        };
}

// A command over one string-array argument `paths`.
bridge::TableFamily::Command
on_paths(std::function<Result<json>(const std::vector<std::string>&)> body) {
    return
        [body = std::move(body)](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            std::vector<std::string> paths =
                TRY(invocation.arguments().required<std::vector<std::string>>("paths"));
            return bridge::reply_from(body(paths));
        };
}

} // namespace

Result<std::string> current_working_directory() {
    // Passing an error_code makes current_path report failure through it instead of throwing.
    std::error_code failure;
    std::filesystem::path directory = std::filesystem::current_path(failure);
    if (failure) {
        return Error{"failed to read current dir: " + failure.message()};
    }
    return directory.string();
}

std::unique_ptr<bridge::CommandFamily> make_path_family(PathEnvironmentSource environment,
                                                        WorkingDirectorySource working_directory) {
    std::vector<std::pair<std::string, bridge::TableFamily::Command>> commands;
    commands.emplace_back(
        "resolve_directory",
        [environment](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            return bridge::reply_from(resolve_directory(invocation, environment));
        });
    // Each element is appended to the working directory before normalizing, and one starting with
    // "/" discards what came before: from "/w", ["a", "../b"] gives "/w/b", while ["a", "/b"]
    // gives "/b".
    commands.emplace_back("resolve",
                          on_paths([working_directory](const auto& paths) -> Result<json> {
                              std::string start = TRY(working_directory());
                              return json(resolve_from(start, paths));
                          }));
    commands.emplace_back("normalize", on_path([](const std::string& path) {
                              return Result<json>(json(normalize(path)));
                          }));
    // Unlike resolve, a leading "/" in a later element does not restart the path: ["a", "/b"]
    // gives "a/b". An empty result becomes ".".
    commands.emplace_back("join", on_paths([](const std::vector<std::string>& paths) {
                              return Result<json>(json(join(paths)));
                          }));
    // "/a/b" gives "/a" and "a" gives "", while "/" and "" have no parent and fail.
    commands.emplace_back("dirname", on_path([](const std::string& path) {
                              return text_result(parent(path), "path does not have a parent");
                          }));
    // Takes what follows the last dot of the file name: "a.tar.gz" gives "gz". A name whose only
    // dot comes first, such as ".profile", fails.
    commands.emplace_back("extname", on_path([](const std::string& path) {
                              return text_result(extension(path),
                                                 "path does not have an extension");
                          }));
    commands.emplace_back(
        "basename", [](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            bridge::CommandArguments arguments = invocation.arguments();
            std::string path = TRY(arguments.required<std::string>("path"));
            std::optional<std::string> ext = TRY(arguments.optional<std::string>("ext"));
            std::optional<std::string> name = file_name(path);
            // The suffix is compared as plain text, dot included: "a.txt" with ".txt" keeps 5 - 4
            // = 1 character, "a", while "txt" leaves "a.". A suffix equal to the whole name leaves
            // "", which is still a success.
            if (name && ext && name->ends_with(*ext)) {
                name->resize(name->size() - ext->size());
            }
            return bridge::reply_from(
                text_result(std::move(name), "path does not have a basename"));
        });
    commands.emplace_back("is_absolute", on_path([](const std::string& path) {
                              return Result<json>(json(path.starts_with('/')));
                          }));
    return std::make_unique<bridge::TableFamily>(
        "path", std::move(commands),
        bridge::TableFamilyOptions{
            .scope = bridge::CommandScope::Plugin,
            .page_script = bridge::fill_template(scripts::path,
                                                 {.values = {{"sep", "/"}, {"delimiter", ":"}}})});
}

} // namespace studio::commands
