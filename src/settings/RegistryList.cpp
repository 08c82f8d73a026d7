/*
 * Keeps a gapless, 1-based list of numbered keys below one list key, with the number of items in a
 * value beside them. The accessor is rooted at the list key's parent, so sections start with the
 * list's own name. Adding only raises the count; deleting closes the gap by renaming the later
 * keys.
 */
#include "settings/RegistryList.h"

namespace {

const QString CountIdent = QStringLiteral("Count");

QString ParentPath(const QString &listKey)
{
    return listKey.left(listKey.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace

TRegistryList::TRegistryList(const QString &listKey, bool keepOne, const QString &itemPrefix)
    : TSafeRegIniFile(ParentPath(listKey))
    , m_prefix(itemPrefix)
    , m_listName(listKey.mid(listKey.lastIndexOf(QLatin1Char('\\')) + 1))
{
    // The list key is made at once, even for a list that stays empty.
    if (!SectionExists(m_listName))
        CreateKey(m_listName);
    if (keepOne && Count() == 0)
        Add();
}

qint32 TRegistryList::Count()
{
    return ReadInteger(m_listName, CountIdent, 0);
}

void TRegistryList::SetCount(qint32 count)
{
    WriteInteger(m_listName, CountIdent, count);
}

bool TRegistryList::ValidIndex(qint32 n)
{
    return n >= 1 && n <= Count();
}

QString TRegistryList::ItemName(qint32 n)
{
    return ValidIndex(n) ? m_prefix + QString::number(n) : QString();
}

QString TRegistryList::ItemSection(qint32 n)
{
    // For a number out of range the item name is empty and just the list name with a "\" remains;
    // check ValidIndex first.
    return m_listName + QLatin1Char('\\') + ItemName(n);
}

QString TRegistryList::NumberedSection(qint32 n) const
{
    return m_listName + QLatin1Char('\\') + m_prefix + QString::number(n);
}

qint32 TRegistryList::Add()
{
    const qint32 count = Count() + 1;
    SetCount(count);
    return count;
}

void TRegistryList::Delete(qint32 n)
{
    const qint32 count = Count();
    if (n < 1 || n > count)
        return;
    EraseSection(NumberedSection(n));
    // Must go upwards: MoveKey does nothing when its destination exists, and each move frees the
    // next one. Deleting 2 of 4 moves 3 to 2, then 4 to 3.
    for (qint32 k = n + 1; k <= count; ++k)
        MoveKey(NumberedSection(k), NumberedSection(k - 1), true);
    SetCount(count - 1);
}

void TRegistryList::Clear()
{
    const qint32 count = Count();
    for (qint32 k = 1; k <= count; ++k)
        EraseSection(NumberedSection(k));
    SetCount(0);
}
