#include "context/asset_set.h"

#include <algorithm>

namespace studio::context {
namespace {

// Binary search over a table sorted by key; an empty table is answered before the key
// is looked at.
template <typename Entry>
const Entry* find_entry(std::span<const Entry> table, std::string_view key) {
    if (table.empty()) {
        return nullptr;
    }
    const auto it = std::lower_bound(
        table.begin(), table.end(), key,
        [](const Entry& entry, std::string_view wanted) { return entry.key < wanted; });
    return it != table.end() && it->key == key ? &*it : nullptr;
}

} // namespace

std::optional<std::string_view> AssetSet::find(std::string_view key) const {
    if (const auto* entry = find_entry(m_assets, key)) {
        return entry->bytes;
    }
    return std::nullopt;
}

std::span<const std::string_view> AssetSet::page_hashes(std::string_view key) const {
    if (const auto* entry = find_entry(m_page_hashes, key)) {
        return entry->hashes;
    }
    return {};
}

std::string asset_key(std::string_view path) {
    if (path.starts_with('/')) {
        return std::string(path);
    }
    std::string key = "/";
    key += path;
    return key;
}

} // namespace studio::context
