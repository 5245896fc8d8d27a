#include "commands/path_text.h"

#include <vector>

namespace studio::commands {

namespace {

enum class ComponentKind { Root, Current, Parent, Normal };

struct Component {
    ComponentKind kind;
    std::string_view text;
    // Offset just past the component in the path it came from.
    std::size_t end;
};

// The components of a path as the system sees them: repeated and trailing separators and
// inner "." components vanish; a leading "." of a relative path stays.
std::vector<Component> components(std::string_view path) {
    std::vector<Component> out;
    std::size_t position = 0;
    if (path.starts_with('/')) {
        out.push_back({ComponentKind::Root, path.substr(0, 1), 1});
        position = 1;
    }
    while (position < path.size()) {
        std::size_t stop = path.find('/', position);
        if (stop == std::string_view::npos) {
            stop = path.size();
        }
        std::string_view part = path.substr(position, stop - position);
        if (part == "..") {
            out.push_back({ComponentKind::Parent, part, stop});
        } else if (part == ".") {
            if (position == 0) {
                out.push_back({ComponentKind::Current, part, stop});
            }
        } else if (!part.empty()) {
            out.push_back({ComponentKind::Normal, part, stop});
        }
        position = stop + 1;
    }
    return out;
}

bool ends_with_separator(std::string_view path) {
    return path.ends_with('/') || path.ends_with('\\');
}

// The path without its last component, the way the walk below removes one.
void pop(std::string& path) {
    if (std::optional<std::string> up = parent(path)) {
        path = std::move(*up);
    }
}

} // namespace

std::optional<std::string> parent(std::string_view path) {
    std::vector<Component> parts = components(path);
    if (parts.empty() || parts.back().kind == ComponentKind::Root) {
        return std::nullopt;
    }
    if (parts.size() == 1) {
        return std::string();
    }
    return std::string(path.substr(0, parts[parts.size() - 2].end));
}

std::string normalize_without_climbing(std::string_view path) {
    std::string result;
    for (const Component& part : components(path)) {
        switch (part.kind) {
        case ComponentKind::Root:
            result.assign(1, '/');
            break;
        case ComponentKind::Current:
            break;
        case ComponentKind::Parent:
            pop(result);
            break;
        case ComponentKind::Normal:
            if (!result.empty() && !ends_with_separator(result)) {
                result += '/';
            }
            result += part.text;
            break;
        }
    }
    return result;
}

std::string normalize(std::string_view path) {
    std::string result = normalize_without_climbing(path);
    if (result.empty() && (path == ".." || path == ".")) {
        return std::string(path);
    }
    if (ends_with_separator(path)) {
        result += '/';
    }
    return result;
}

std::string join(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& element : paths) {
        joined += element;
        if (!element.empty() && !ends_with_separator(element)) {
            joined += '/';
        }
    }
    std::string result = normalize_without_climbing(joined);
    return result.empty() ? "." : result;
}

std::string append_path(std::string_view base, std::string_view path) {
    if (path.starts_with('/')) {
        return std::string(path);
    }
    std::string result(base);
    if (!result.empty() && !result.ends_with('/')) {
        result += '/';
    }
    result += path;
    return result;
}

std::string resolve_from(std::string_view start, const std::vector<std::string>& paths) {
    std::string built(start);
    for (const std::string& element : paths) {
        built = append_path(built, element);
    }
    return normalize_without_climbing(built);
}

std::string confine_path(std::string_view base, std::string_view path) {
    std::string inside;
    for (const Component& part : components(path)) {
        switch (part.kind) {
        case ComponentKind::Root:
            inside = append_path(inside, "_root_");
            break;
        case ComponentKind::Current:
            break;
        case ComponentKind::Parent:
            inside = append_path(inside, "_up_");
            break;
        case ComponentKind::Normal:
            inside = append_path(inside, part.text);
            break;
        }
    }
    return append_path(base, inside);
}

std::optional<std::string> file_name(std::string_view path) {
    std::vector<Component> parts = components(path);
    if (parts.empty() || parts.back().kind != ComponentKind::Normal) {
        return std::nullopt;
    }
    return std::string(parts.back().text);
}

std::optional<std::string> extension(std::string_view path) {
    std::optional<std::string> name = file_name(path);
    if (!name) {
        return std::nullopt;
    }
    std::size_t dot = name->rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return std::nullopt;
    }
    return name->substr(dot + 1);
}

} // namespace studio::commands
