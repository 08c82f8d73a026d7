#include "platform/ShellLink.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// One argument of an Exec line: quoted, with the reserved characters escaped, then escaped again
// as a desktop entry string.
QString ExecArgument(const QString &text)
{
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // A single "%" starts a field code in an Exec line, so 100% must be written 100%%.
    quoted =
        QLatin1Char('"') + quoted.replace(QLatin1Char('%'), QLatin1String("%%")) + QLatin1Char('"');
    // Must come last, as it doubles the backslashes added above too: a$b becomes "a\$b" and then
    // "a\\$b", while one backslash ends up as four.
    return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

QString Line(const char *key, const QString &value)
{
    QString text = value;
    // A line break in a value would end it early and let the rest be read as another key.
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QString::fromLatin1(key) + QLatin1Char('=') + text + QLatin1Char('\n');
}

} // namespace

bool TShellLink::Save(const QString &fileName) const
{
    // The desktop shows the shortcut under its own name, as it would a link file.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += Line("Name", QFileInfo(fileName).completeBaseName());
    QString exec = ExecArgument(Path);
    // The whole parameter text becomes one quoted argument, even when it contains blanks.
    if (!Arguments.isEmpty())
        exec += QLatin1Char(' ') + ExecArgument(Arguments);
    text += Line("Exec", exec);
    if (!WorkingDirectory.isEmpty())
        text += Line("Path", WorkingDirectory);
    if (!IconPath.isEmpty())
        text += Line("Icon", IconPath);
    if (!Description.isEmpty())
        text += Line("Comment", Description);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check: QSaveFile remembers a failed write, and commit then returns false
    // and leaves an existing file as it was.
    file.write(text.toUtf8());
    // Set before commit, so the file appears under its name already executable, which some
    // desktops require before they start an entry.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther);
    return file.commit();
}
