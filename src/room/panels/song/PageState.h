#pragma once
#include "foundation/List.h"

#include <cstddef>

namespace Ulvane {

// The paging rule that every paged song list follows: one further page at a time; after an
// empty page no further page is asked for until the first page is loaded again (or a further
// page fails, which allows a retry); a page is dropped when the rows changed length while it
// was asked for, or when the list it was asked for is no longer the one shown. Main thread.
class PageState {
public:
    bool IsLoadingMore() const { return _isLoadingMore; }
    bool HasMore() const { return _hasMore; }

    // A first page arrived: further pages may follow.
    void Reset() { _hasMore = true; }
    // No further page exists.
    void Stop() { _hasMore = false; }

    enum class Outcome { Dropped, Ended, Append };

    // Marks a further page as in flight until the returned flight ends. None (false) when one
    // is in flight already or no further page exists; `rows` is the length shown now.
    class [[nodiscard]] Flight {
    public:
        Flight(const Flight&) = delete;
        Flight& operator=(const Flight&) = delete;
        Flight(Flight&& other) noexcept : _state(other._state), _rows(other._rows) { other._state = nullptr; }
        Flight& operator=(Flight&&) = delete;
        ~Flight() {
            if (_state != nullptr) {
                _state->_isLoadingMore = false;
            }
        }
        explicit operator bool() const { return _state != nullptr; }

        // The page arrived for a list that now shows `rows`; `current`: the list it was asked for
        // is still the one shown. An empty page ends paging; a dropped one changes nothing.
        Outcome Accept(std::size_t rows, bool current, bool empty) const {
            if (_state == nullptr || rows != _rows || !current) {
                return Outcome::Dropped;
            }
            if (empty) {
                _state->_hasMore = false;
                return Outcome::Ended;
            }
            return Outcome::Append;
        }
        // The page failed: a later bind may ask again.
        void Fail() const {
            if (_state != nullptr) {
                _state->_hasMore = true;
            }
        }

    private:
        friend class PageState;
        Flight(PageState* state, std::size_t rows) : _state(state), _rows(rows) {}
        PageState* _state;
        std::size_t _rows;
    };
    // The state must outlive the flight.
    Flight Begin(std::size_t rows) {
        if (_isLoadingMore || !_hasMore) {
            return {nullptr, rows};
        }
        _isLoadingMore = true;
        return {this, rows};
    }

    // A new list of `rows` followed by `page`.
    template <typename T>
    static List<T> Appended(const List<T>& rows, const List<T>& page) {
        List<T> joined;
        joined.Items().reserve(rows.size() + page.size());
        for (const auto& row : rows) {
            joined.push_back(row);
        }
        for (const auto& row : page) {
            joined.push_back(row);
        }
        return joined;
    }

private:
    bool _isLoadingMore = false;
    bool _hasMore = true;
};

}  // namespace Ulvane
