#pragma once

// The times of day that the editor and the time-selection dialog pass around.

#include "platform/DateTime.h"

#include <memory>
#include <vector>

class TMomentListItem final
{
public:
    explicit TMomentListItem(TDateTime value)
        : Value(value)
    {
    }

    TDateTime Value; // a time of day, date part 0
};

// An ordered list that owns its items; no sorting, no duplicate test.
class TMomentList final
{
public:
    TMomentListItem *AddMoment(TDateTime value);
    void Clear();
    // Frees the item and returns the position it had, or -1 when it is not in the list.
    int Remove(TMomentListItem *item);

    int Count() const { return static_cast<int>(m_items.size()); }
    TMomentListItem *Item(int index) const { return m_items.at(index).get(); }

private:
    std::vector<std::unique_ptr<TMomentListItem>> m_items;
};
