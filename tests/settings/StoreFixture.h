#pragma once

// Direct looks at the settings store beneath the accessors under test.

#include "platform/Registry.h"

#include <QString>

namespace storefixture {

struct RawValue
{
    bool exists = false;
    TRegDataType type = TRegDataType::Unknown;
    QString text; // REG_SZ only
};

// key is a full path below the root HKEY, "Software\Brenlow\Tolvane\Mail".
RawValue raw(const QString &key, const QString &ident, HKEY root = HKEY::CurrentUser);
bool keyExists(const QString &key, HKEY root = HKEY::CurrentUser);
void putString(const QString &key, const QString &ident, const QString &text,
               HKEY root = HKEY::CurrentUser);
void putInteger(const QString &key, const QString &ident, qint32 value);
void putBinary(const QString &key, const QString &ident, const QByteArray &value);
QString product(const QString &section = {}); // the product key, or a section below it

} // namespace storefixture
