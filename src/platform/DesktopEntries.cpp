/*
 * Builds the list of installed network programs and starts single entries from their ".desktop"
 * files. The listing walks the data folders in order of precedence, parses each file whose id is
 * new and filters the result; launching parses its one file afresh, turns it into an argument
 * list, resolves the program and spawns it. Both paths share ReadDesktopEntry, which yields
 * nothing for a file that is not a usable application entry. No state is kept between calls, and
 * failures come back as empty results or as text for the user.
 */
#include "platform/DesktopEntries.h"

#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStandardPaths>

#include <cstring>

#include <glib.h>

namespace {

const char *const kGroup = "Desktop Entry";

// Owns what GLib hands over.
struct GFreeText
{
    // Stays null when the key is missing; g_free accepts null and value() then gives an empty
    // text, so callers need no check of their own.
    gchar *text = nullptr;
    ~GFreeText() { g_free(text); }
    QString value() const { return text ? QString::fromUtf8(text) : QString(); }
};

// A variable that is unset, empty or made of colons alone gives the fallback; empty parts are
// dropped, so ":/a::/b" becomes /a and /b.
QStringList splitFolders(const QByteArray &variable, const QStringList &fallback)
{
    QStringList folders;
    for (const QString &folder : QString::fromLocal8Bit(variable).split(u':', Qt::SkipEmptyParts))
        folders.append(folder);
    return folders.isEmpty() ? fallback : folders;
}

// Removes the field codes the launcher would fill in with files, URLs, the icon or the entry:
// it starts the program with none of them. "%%" is a literal "%".
QString withoutFieldCodes(const QString &word)
{
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A "%" that ends the word has no code after it and is kept as it is.
        if (word[i] != u'%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        // Steps over the code letter as well, so it is not copied on the next turn: "--icon=%i"
        // becomes "--icon=" and "100%%" becomes "100%".
        const QChar code = word[++i];
        if (code == u'%')
            out += u'%';
    }
    return out;
}

// Splits by shell quoting rules but expands no variables or wildcards: app "my file" %U gives the
// two words app and my file. Unbalanced quotes or an empty line give an empty list, which makes
// ReadDesktopEntry reject the entry.
QStringList commandOf(const QString &exec)
{
    gint count = 0;
    gchar **argv = nullptr;
    QStringList command;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &count, &argv, nullptr))
        return command;
    for (gint i = 0; i < count; ++i) {
        const QString word = QString::fromUtf8(argv[i]);
        const QString stripped = withoutFieldCodes(word);
        // A word that was only a field code goes; one that became empty by other means stays.
        if (!stripped.isEmpty() || !word.contains(u'%'))
            command.append(stripped);
    }
    g_strfreev(argv);
    return command;
}

// A missing or malformed key reads as false, which is also the default of the fields it fills.
bool boolean(GKeyFile *file, const char *key)
{
    return g_key_file_get_boolean(file, kGroup, key, nullptr);
}

} // namespace

QStringList DesktopDataFolders()
{
    QStringList folders;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    folders.append(home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share")
                                  : QString::fromLocal8Bit(home));
    folders += splitFolders(qgetenv("XDG_DATA_DIRS"),
                            {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    return folders;
}

std::optional<TDesktopEntry> ReadDesktopEntry(const QString &file)
{
    GKeyFile *keys = g_key_file_new();
    const bool loaded = g_key_file_load_from_file(keys, QFile::encodeName(file).constData(),
                                                  G_KEY_FILE_NONE, nullptr);
    std::optional<TDesktopEntry> entry;
    // After a failed load the type stays null and compares as empty, so the other keys are never
    // asked for.
    GFreeText type{loaded ? g_key_file_get_string(keys, kGroup, "Type", nullptr) : nullptr};
    if (type.value() == QLatin1String("Application")) {
        GFreeText name{g_key_file_get_locale_string(keys, kGroup, "Name", nullptr, nullptr)};
        GFreeText exec{g_key_file_get_string(keys, kGroup, "Exec", nullptr)};
        GFreeText icon{g_key_file_get_locale_string(keys, kGroup, "Icon", nullptr, nullptr)};
        GFreeText categories{g_key_file_get_string(keys, kGroup, "Categories", nullptr)};
        TDesktopEntry read;
        read.Path = file;
        read.Name = name.value();
        read.Command = commandOf(exec.value());
        read.Icon = icon.value();
        read.Categories = categories.value().split(u';', Qt::SkipEmptyParts);
        read.Terminal = boolean(keys, "Terminal");
        read.Shown = !boolean(keys, "NoDisplay") && !boolean(keys, "Hidden");
        // Without a command there is nothing to start, and without a name nothing to show, so
        // either gap drops the entry.
        if (!read.Command.isEmpty() && !read.Name.isEmpty())
            entry = read;
    }
    g_key_file_free(keys);
    return entry;
}

QList<TDesktopEntry> NetworkDesktopEntries()
{
    QSet<QString> seen;
    QMap<QString, TDesktopEntry> found;
    for (const QString &data : DesktopDataFolders()) {
        const QString folder = data + QStringLiteral("/applications/");
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // The path below the folder becomes the id: "kde/foo.desktop" gives "kde-foo.desktop".
            // The same id in two data folders means the same program.
            const QString id = file.mid(folder.size()).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // Recorded before the entry is read or filtered, so that a hidden or unreadable file
            // still masks one with its id in a later folder.
            seen.insert(id);
            std::optional<TDesktopEntry> entry = ReadDesktopEntry(file);
            if (!entry || !entry->Shown || !entry->Categories.contains(QLatin1String("Network")))
                continue;
            entry->Id = id;
            found.insert(id, *entry);
        }
    }
    return found.values();
}

// The error is written only on failure. A terminal entry with the command "top" yields the
// terminal's full path, "-e" and "top".
QStringList DesktopLaunchCommand(const TDesktopEntry &entry, QString &error)
{
    if (!entry.Terminal)
        return entry.Command;
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (terminal.isEmpty()) {
        error = QCoreApplication::translate("DesktopEntries",
                                            "\"%1\" runs in a terminal, and no terminal program "
                                            "(x-terminal-emulator) is installed.")
                    .arg(entry.Name);
        return {};
    }
    return QStringList{terminal, QStringLiteral("-e")} + entry.Command;
}

QString LaunchDesktopEntry(const QString &file)
{
    const std::optional<TDesktopEntry> entry = ReadDesktopEntry(file);
    if (!entry)
        return QCoreApplication::translate("DesktopEntries",
                                           "\"%1\" is not a program's desktop entry.")
            .arg(file);
    QString error;
    QStringList command = DesktopLaunchCommand(*entry, error);
    // ReadDesktopEntry lets no empty command through, so an empty one here means the terminal is
    // missing and error holds the text.
    if (command.isEmpty())
        return error;
    // A command with a slash is taken as a path; a bare name is searched for in PATH.
    const QString program = command.first().contains(u'/')
                                ? command.first()
                                : QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return QCoreApplication::translate("DesktopEntries",
                                           "The program \"%1\" of \"%2\" cannot be found.")
            .arg(command.first(), entry->Name);
    command.first() = program;
    pid_t pid = 0;
    // The result is an errno value, 0 for success, which strerror turns into the reason.
    if (const int failed = SpawnProcess(command, QString(), pid); failed != 0)
        return QCoreApplication::translate("DesktopEntries", "\"%1\" could not be started: %2.")
            .arg(entry->Name, QString::fromLocal8Bit(strerror(failed)));
    // A finished child stays a zombie until its parent waits for it, so the pid is handed on
    // instead of dropped.
    ReapProcessLater(pid);
    return {};
}
