#include "platform/menu_node.h"

#include "platform/menu_item.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace studio::platform {

std::string next_menu_id() {
    static std::uint64_t counter = 1;
    return std::to_string(counter++);
}

namespace {

// Heights are counted only as far as the limit allows them to be told apart: beyond it every
// chain is simply too deep.
std::size_t bounded_height(std::size_t height) {
    return std::min(height, menu_depth_limit + 1);
}

} // namespace

MenuNode::MenuNode(std::optional<std::string> id, NestingLevel level)
    : m_id(id ? std::move(*id) : next_menu_id()), m_own_level(level == NestingLevel::Own ? 1 : 0),
      m_height(m_own_level) {}

MenuNode::~MenuNode() {
    // Releasing a child that nobody else holds would release its own children from inside its
    // destructor, and so on down: a long enough chain would exhaust the stack. Such children
    // are emptied here first, one after another, so that each of them dies holding nothing.
    std::vector<std::shared_ptr<MenuItem>> released = take_children();
    while (!released.empty()) {
        std::shared_ptr<MenuItem> item = std::move(released.back());
        released.pop_back();
        if (item.use_count() != 1)
            continue;
        auto children = item->take_children();
        released.insert(released.end(), std::make_move_iterator(children.begin()),
                        std::make_move_iterator(children.end()));
    }
}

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

template <typename Node>
std::unordered_map<Node*, std::size_t> MenuNode::risen_heights(Node& start, std::size_t height) {
    // Only the holders whose heights rise are visited, each at most once per height it takes;
    // adding an item that deepens nothing visits no one.
    std::unordered_map<Node*, std::size_t> risen;
    if (bounded_height(height) <= start.m_height)
        return risen;
    std::vector<std::pair<Node*, std::size_t>> todo{{&start, bounded_height(height)}};
    while (!todo.empty()) {
        const auto [node, candidate] = todo.back();
        todo.pop_back();
        const auto found = risen.find(node);
        if (candidate <= (found != risen.end() ? found->second : node->m_height))
            continue;
        risen[node] = candidate;
        for (MenuNode* parent : node->m_parents)
            todo.emplace_back(parent, bounded_height(parent->m_own_level + candidate));
    }
    return risen;
}

bool MenuNode::can_hold_within_depth_limit(const MenuItem& item) const {
    return std::ranges::none_of(risen_heights(*this, m_own_level + item.height()),
                                [](const auto& risen) { return risen.second > menu_depth_limit; });
}

std::size_t MenuNode::height_from_children() const {
    std::size_t tallest = 0;
    for (const auto& child : m_children)
        tallest = std::max(tallest, child->m_height);
    return bounded_height(m_own_level + tallest);
}

void MenuNode::lower_heights() {
    std::vector<MenuNode*> todo{this};
    while (!todo.empty()) {
        MenuNode* node = todo.back();
        todo.pop_back();
        const std::size_t height = node->height_from_children();
        if (height == node->m_height)
            continue;
        node->m_height = height;
        todo.insert(todo.end(), node->m_parents.begin(), node->m_parents.end());
    }
}

std::vector<std::shared_ptr<MenuItem>> MenuNode::take_children() {
    for (const auto& child : m_children)
        child->m_parents.erase(std::ranges::find(child->m_parents, this));
    m_height = m_own_level;
    return std::exchange(m_children, {});
}

void MenuNode::insert(std::size_t position, std::shared_ptr<MenuItem> item) {
    for (const auto& [node, height] : risen_heights(*this, m_own_level + item->m_height))
        node->m_height = height;
    item->m_parents.push_back(this);
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    notify(MenuChange::Children);
}

std::shared_ptr<MenuItem> MenuNode::remove_at(std::size_t position) {
    auto place = m_children.begin() + static_cast<std::ptrdiff_t>(position);
    auto removed = std::move(*place);
    m_children.erase(place);
    removed->m_parents.erase(std::ranges::find(removed->m_parents, this));
    // Only the tallest child holds a node's height up, and nothing can fall below the node's
    // own level.
    if (m_height > m_own_level && bounded_height(m_own_level + removed->m_height) >= m_height)
        lower_heights();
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
