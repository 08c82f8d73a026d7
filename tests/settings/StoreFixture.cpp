/*
 * Reads and writes registry values directly through TRegistry, so tests can prepare or inspect the
 * store without the settings classes they check. Keys are given without a leading backslash; it is
 * added here to make each path absolute.
 */
#include "StoreFixture.h"

namespace storefixture {

namespace {

// Returns the caller's own object so that a write can be chained; that object must outlive the
// call.
TRegistry &opened(TRegistry &reg, HKEY root, const QString &key, bool create)
{
    reg.SetRootKey(root);
    if (!reg.OpenKey(QLatin1Char('\\') + key, create))
        reg.CloseKey();
    return reg;
}

} // namespace

RawValue raw(const QString &key, const QString &ident, HKEY root)
{
    TRegistry reg;
    reg.SetRootKey(root);
    RawValue v;
    // A missing key or value gives the untouched RawValue.
    if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + key) || !reg.ValueExists(ident))
        return v;
    v.exists = true;
    v.type = reg.GetDataType(ident);
    // Other types leave the text unset, since they cannot be read as a string.
    if (v.type == TRegDataType::String)
        v.text = reg.ReadString(ident);
    return v;
}

bool keyExists(const QString &key, HKEY root)
{
    TRegistry reg;
    reg.SetRootKey(root);
    return reg.KeyExists(QLatin1Char('\\') + key);
}

void putString(const QString &key, const QString &ident, const QString &text, HKEY root)
{
    TRegistry reg;
    opened(reg, root, key, true).WriteString(ident, text);
}

void putInteger(const QString &key, const QString &ident, qint32 value)
{
    TRegistry reg;
    opened(reg, HKEY::CurrentUser, key, true).WriteInteger(ident, value);
}

void putBinary(const QString &key, const QString &ident, const QByteArray &value)
{
    TRegistry reg;
    opened(reg, HKEY::CurrentUser, key, true).WriteBinaryData(ident, value);
}

QString product(const QString &section)
{
    const QString key = QStringLiteral("Software\\Brenlow\\Tolvane");
    return section.isEmpty() ? key : key + QLatin1Char('\\') + section;
}

} // namespace storefixture
