#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace studio::platform {

class MenuItem;

enum class MenuChange {
    // Text, enabled or checked state, shortcut or icon.
    Properties,
    // Items added or removed.
    Children,
};

// Whatever shows a menu object (a rendered menu bar, an open pop-up) hears every change, so
// that one item held by several menus looks the same everywhere, at once.
class MenuObserver {
  public:
    virtual void menu_changed(MenuChange change) = 0;

  protected:
    ~MenuObserver() = default;
};

// The most submenus a page may nest one inside another. No real menu goes deeper than a few
// levels; the bound keeps every walk over a menu short and every chain cheap to show.
inline constexpr std::size_t menu_depth_limit = 32;

// Whether a node opens a level of nesting of its own: a submenu does, a menu or a leaf item does
// not.
enum class NestingLevel { None, Own };

// The next identifier of the process-wide counter shared by every menu and item, written in
// decimal. The first value is "1".
std::string next_menu_id();

// What menus and submenus have in common: an identifier, ordered children and observers.
class MenuNode {
  public:
    MenuNode(const MenuNode&) = delete;
    MenuNode& operator=(const MenuNode&) = delete;
    virtual ~MenuNode();

    const std::string& id() const { return m_id; }
    const std::vector<std::shared_ptr<MenuItem>>& children() const { return m_children; }

    // False when `item` is this node or holds it at any depth: such a menu would never end.
    bool can_hold(const MenuItem& item) const;
    // The longest chain of submenus from this node down, itself included when it is a submenu,
    // counted up to one past `menu_depth_limit`.
    std::size_t height() const { return m_height; }
    // False when holding `item` here would make a chain of submenus, from any menu that holds
    // this node down through `item`, longer than `menu_depth_limit`.
    bool can_hold_within_depth_limit(const MenuItem& item) const;
    // `position` is at most the number of children.
    void insert(std::size_t position, std::shared_ptr<MenuItem> item);
    void append(std::shared_ptr<MenuItem> item) { insert(m_children.size(), std::move(item)); }
    // `position` is smaller than the number of children.
    std::shared_ptr<MenuItem> remove_at(std::size_t position);
    // Removes the first place that holds `item`; false when none does.
    bool remove(const MenuItem& item);

    void add_observer(MenuObserver& observer);
    void remove_observer(MenuObserver& observer);

    // Many additions in one command are shown once, when the batch ends, rather than rendered
    // again for each item.
    class ChangeBatch {
      public:
        explicit ChangeBatch(MenuNode& node) : m_node(node) { ++m_node.m_batch_depth; }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;
        ~ChangeBatch();

      private:
        MenuNode& m_node;
    };

  protected:
    MenuNode(std::optional<std::string> id, NestingLevel level);
    void notify(MenuChange change);

  private:
    // The nodes whose heights would rise if `start`'s height became `height`, each with its new
    // height.
    template <typename Node>
    static std::unordered_map<Node*, std::size_t> risen_heights(Node& start, std::size_t height);
    // After a child has gone: lowers this node's height and its holders' where they were owed
    // to that child.
    void lower_heights();
    // The own level plus the tallest child's height.
    std::size_t height_from_children() const;
    // Empties this node, telling each child that this node no longer holds it.
    std::vector<std::shared_ptr<MenuItem>> take_children();

    std::string m_id;
    std::size_t m_own_level;
    std::size_t m_height;
    std::vector<std::shared_ptr<MenuItem>> m_children;
    // Every node that holds this one, once for each place it holds it. Items are shared, so
    // their depth depends on all of them.
    std::vector<MenuNode*> m_parents;
    std::vector<MenuObserver*> m_observers;
    int m_batch_depth = 0;
    bool m_children_changed = false;
};

} // namespace studio::platform
