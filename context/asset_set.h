#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace studio::context {

// One page of the embedded asset set.
struct AssetEntry {
    std::string_view key;
    std::string_view bytes;
};

// One page's content hashes.
struct PageHashes {
    std::string_view key;
    std::span<const std::string_view> hashes;
};

// The page files compiled into the program, keyed by page path with a leading "/".
// This program carries none: every page comes from the studio. The tables are constant
// data sorted by key.
class AssetSet {
  public:
    AssetSet() = default;
    AssetSet(std::span<const AssetEntry> assets, std::span<const std::string_view> global_hashes,
             std::span<const PageHashes> page_hashes)
        : m_assets(assets), m_global_hashes(global_hashes), m_page_hashes(page_hashes) {}

    // The bytes stored for `key`; an empty table answers without looking at the key.
    std::optional<std::string_view> find(std::string_view key) const;
    std::span<const std::string_view> global_hashes() const { return m_global_hashes; }
    std::span<const std::string_view> page_hashes(std::string_view key) const;

  private:
    std::span<const AssetEntry> m_assets;
    std::span<const std::string_view> m_global_hashes;
    std::span<const PageHashes> m_page_hashes;
};

// The asset key of a page path: a relative path is joined to "/".
std::string asset_key(std::string_view path);

} // namespace studio::context
