/*
 * Reads and writes single values of a profile file by section and key; the integer calls go
 * through the text calls, so a failed write throws from both writers.
 */
#include "exec/IniFile.h"

#include "platform/Exceptions.h"
#include "platform/IniProfile.h"

#include <QCoreApplication>

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    return GetPrivateProfileString(section, key, def, m_fileName);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value) const
{
    if (!WritePrivateProfileString(section, key, value, m_fileName))
        throw Exception(
            QCoreApplication::translate("TIniFile", "Unable to write to %1").arg(m_fileName));
}

qint32 TIniFile::ReadInteger(const QString &section, const QString &key, qint32 def) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    qint32 value = 0;
    // A bare "0x" is too short for this branch and fails as decimal, giving the default.
    if (text.size() > 2 &&
        (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        // Hexadecimal texts name a 32-bit pattern, so 0xFFFFFFFF reads as -1.
        const quint32 bits = text.mid(2).toUInt(&ok, 16);
        value = static_cast<qint32>(bits);
    } else {
        // Text outside the qint32 range clears ok: 2147483648 gives the default here, while
        // 0x80000000 above is accepted as -2147483648.
        value = text.toInt(&ok, 10);
    }
    return ok ? value : def;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, qint32 value) const
{
    WriteString(section, key, QString::number(value));
}
