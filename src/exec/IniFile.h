#pragma once

// A named INI file read and written through the profile functions; it holds only the name, so
// every call sees the file as it is on disk.

#include <QString>

class TIniFile final
{
public:
    explicit TIniFile(const QString &fileName)
        : m_fileName(fileName)
    {
    }

    QString FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Throws Exception "Unable to write to <file>" when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value) const;
    // Decimal, or hexadecimal after a "0x" prefix; the default when the text is no number.
    qint32 ReadInteger(const QString &section, const QString &key, qint32 def) const;
    void WriteInteger(const QString &section, const QString &key, qint32 value) const;

private:
    QString m_fileName;
};
