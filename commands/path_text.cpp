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

// Hands `visit` the components of a path as the system sees them: repeated and trailing
// separators and inner "." components vanish; a leading "." of a relative path stays. The
// walks below visit them in place, so a long path never needs a list of its components.
template <typename Visit> void for_each_component(std::string_view path, Visit visit) {
    std::size_t position = 0;
    if (path.starts_with('/')) {
        visit(Component{ComponentKind::Root, path.substr(0, 1), 1});
        position = 1;
    }
    while (position < path.size()) {
        std::size_t stop = path.find('/', position);
        if (stop == std::string_view::npos) {
            stop = path.size();
        }
        std::string_view part = path.substr(position, stop - position);
        if (part == "..") {
            visit(Component{ComponentKind::Parent, part, stop});
        } else if (part == ".") {
            if (position == 0) {
                visit(Component{ComponentKind::Current, part, stop});
            }
        } else if (!part.empty()) {
            visit(Component{ComponentKind::Normal, part, stop});
        }
        position = stop + 1;
    }
}

std::vector<Component> components(std::string_view path) {
    std::vector<Component> out;
    for_each_component(path, [&out](const Component& part) { out.push_back(part); });
    return out;
}

bool ends_with_separator(std::string_view path) {
    return path.ends_with('/') || path.ends_with('\\');
}

// Appends `path` to `base` in place, by the rule append_path states.
void append_in_place(std::string& base, std::string_view path) {
    if (path.starts_with('/')) {
        base.assign(path);
        return;
    }
    if (!base.empty() && !base.ends_with('/')) {
        base += '/';
    }
    base += path;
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
    // Where each component of `result` starts, as `parent` would split `result`: a part
    // appended after a backslash joins the component before it, so ".." then removes both.
    // Keeping the starts makes each ".." cost the length it removes, not the length of
    // `result`.
    std::vector<std::size_t> starts;
    for_each_component(path, [&](const Component& part) {
        switch (part.kind) {
        case ComponentKind::Root:
            result.assign(1, '/');
            starts.clear();
            break;
        case ComponentKind::Current:
            break;
        case ComponentKind::Parent:
            if (!starts.empty()) {
                const std::size_t last = starts.back();
                starts.pop_back();
                // Dropping the last component also drops the "/" before it, but never the root.
                result.resize(starts.empty() ? last : last - 1);
            }
            break;
        case ComponentKind::Normal:
            if (result.empty() || result.ends_with('/')) {
                starts.push_back(result.size());
            } else if (!result.ends_with('\\')) {
                result += '/';
                starts.push_back(result.size());
            }
            result += part.text;
            break;
        }
    });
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
    std::string result(base);
    append_in_place(result, path);
    return result;
}

std::string resolve_from(std::string_view start, const std::vector<std::string>& paths) {
    std::string built(start);
    for (const std::string& element : paths) {
        append_in_place(built, element);
    }
    return normalize_without_climbing(built);
}

std::string confine_path(std::string_view base, std::string_view path) {
    std::string inside;
    for_each_component(path, [&inside](const Component& part) {
        switch (part.kind) {
        case ComponentKind::Root:
            append_in_place(inside, "_root_");
            break;
        case ComponentKind::Current:
            break;
        case ComponentKind::Parent:
            append_in_place(inside, "_up_");
            break;
        case ComponentKind::Normal:
            append_in_place(inside, part.text);
            break;
        }
    });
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
