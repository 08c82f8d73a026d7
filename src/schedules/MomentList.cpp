/*
 * Keeps each moment as its own allocation, so a pointer from AddMoment stays valid while the list
 * grows, until Remove or Clear frees the item.
 */
#include "schedules/MomentList.h"

#include <algorithm>

TMomentListItem *TMomentList::AddMoment(TDateTime value)
{
    m_items.push_back(std::make_unique<TMomentListItem>(value));
    return m_items.back().get();
}

void TMomentList::Clear()
{
    m_items.clear();
}

int TMomentList::Remove(TMomentListItem *item)
{
    // Matched by address, so equal times are told apart.
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [item](const auto &owned) { return owned.get() == item; });
    if (it == m_items.end())
        return -1;
    const int position = static_cast<int>(it - m_items.begin());
    m_items.erase(it);
    return position;
}
