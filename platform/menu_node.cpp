#include "platform/menu_node.h"

#include "platform/menu_item.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace studio::platform {

std::string next_menu_id() {
    static std::atomic<std::uint64_t> counter{1};
    return std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

MenuNode::MenuNode(std::optional<std::string> id) : m_id(id ? std::move(*id) : next_menu_id()) {}

bool MenuNode::can_hold(const MenuItem& item) const {
    // Most items hold nothing: only the item itself could be this node.
    if (item.children().empty())
        return static_cast<const MenuNode*>(&item) != this;
    // Submenus may share children, so each node is looked at once however often it is held.
    std::unordered_set<const MenuNode*> seen;
    std::vector<const MenuNode*> todo{&item};
    while (!todo.empty()) {
        const MenuNode* node = todo.back();
        todo.pop_back();
        if (node == this)
            return false;
        if (!seen.insert(node).second)
            continue;
        for (const auto& child : node->children())
            todo.push_back(child.get());
    }
    return true;
}

void MenuNode::insert(std::size_t position, std::shared_ptr<MenuItem> item) {
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    notify(MenuChange::Children);
}

std::shared_ptr<MenuItem> MenuNode::remove_at(std::size_t position) {
    auto place = m_children.begin() + static_cast<std::ptrdiff_t>(position);
    auto removed = std::move(*place);
    m_children.erase(place);
    notify(MenuChange::Children);
    return removed;
}

bool MenuNode::remove(const MenuItem& item) {
    auto found = std::ranges::find_if(m_children, [&item](const std::shared_ptr<MenuItem>& child) {
        return child.get() == &item;
    });
    if (found == m_children.end())
        return false;
    remove_at(static_cast<std::size_t>(found - m_children.begin()));
    return true;
}

void MenuNode::add_observer(MenuObserver& observer) {
    m_observers.push_back(&observer);
}

void MenuNode::remove_observer(MenuObserver& observer) {
    std::erase(m_observers, &observer);
}

void MenuNode::notify(MenuChange change) {
    if (change == MenuChange::Children && m_batch_depth > 0) {
        m_children_changed = true;
        return;
    }
    // An observer may stop observing (its widget destroyed) while others are told.
    const auto observers = m_observers;
    for (MenuObserver* observer : observers)
        if (std::ranges::find(m_observers, observer) != m_observers.end())
            observer->menu_changed(change);
}

MenuNode::ChangeBatch::~ChangeBatch() {
    if (--m_node.m_batch_depth == 0 && std::exchange(m_node.m_children_changed, false))
        m_node.notify(MenuChange::Children);
}

} // namespace studio::platform
