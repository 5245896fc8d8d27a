#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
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

// The next identifier of the process-wide counter shared by every menu and item, written in
// decimal. The first value is "1".
std::string next_menu_id();

// What menus and submenus have in common: an identifier, ordered children and observers. Main
// thread only, like everything that renders it.
class MenuNode {
  public:
    MenuNode(const MenuNode&) = delete;
    MenuNode& operator=(const MenuNode&) = delete;
    virtual ~MenuNode() = default;

    const std::string& id() const { return m_id; }
    const std::vector<std::shared_ptr<MenuItem>>& children() const { return m_children; }

    // False when `item` is this node or holds it at any depth: such a menu would never end.
    bool can_hold(const MenuItem& item) const;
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
    explicit MenuNode(std::optional<std::string> id);
    void notify(MenuChange change);

  private:
    std::string m_id;
    std::vector<std::shared_ptr<MenuItem>> m_children;
    std::vector<MenuObserver*> m_observers;
    int m_batch_depth = 0;
    bool m_children_changed = false;
};

} // namespace studio::platform
