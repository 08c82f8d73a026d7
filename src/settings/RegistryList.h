#pragma once

// A numbered list in the settings: a list key holding "Count" and the item keys
// prefix + 1 ... prefix + Count, without gaps.

#include "settings/SafeRegIniFile.h"

class TRegistryList final : public TSafeRegIniFile
{
public:
    // listKey is the full key path of the list ("Software\...\Connections"). A keep-one list that
    // counts 0 items gets one.
    TRegistryList(const QString &listKey, bool keepOne, const QString &itemPrefix);

    qint32 Count();
    void SetCount(qint32 count);
    bool ValidIndex(qint32 n);
    QString ItemName(qint32 n);    // the item's key name below the list key; empty when not valid
    QString ItemSection(qint32 n); // the item's section relative to this accessor's root
    QString ListName() const { return m_listName; }
    QString Prefix() const { return m_prefix; }

    qint32 Add();          // the new count, which is the new item's number; writes no item values
    void Delete(qint32 n); // later items move down by one
    void Clear();

private:
    QString NumberedSection(qint32 n) const;

    QString m_prefix;
    QString m_listName;
};
