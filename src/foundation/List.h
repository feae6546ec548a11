#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

namespace Ulvane {

// A list member of a record: a shared handle that compares by identity, so that an
// observable sees a new list as a change and the same list as none. Copies share elements.
template <typename T>
class List {
public:
    List() : _items(std::make_shared<std::vector<T>>()) {}
    List(std::initializer_list<T> items) : _items(std::make_shared<std::vector<T>>(items)) {}
    explicit List(std::vector<T> items) : _items(std::make_shared<std::vector<T>>(std::move(items))) {}

    std::vector<T>& Items() const { return *_items; }
    std::size_t size() const { return _items->size(); }
    bool empty() const { return _items->empty(); }
    T& operator[](std::size_t index) const { return (*_items)[index]; }
    auto begin() const { return _items->begin(); }
    auto end() const { return _items->end(); }
    void push_back(T item) const { _items->push_back(std::move(item)); }

    bool operator==(const List& other) const { return _items == other._items; }

private:
    std::shared_ptr<std::vector<T>> _items;
};

}  // namespace Ulvane
