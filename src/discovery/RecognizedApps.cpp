/*
 * Turns the definitions of AppList.ini and the lines of a search into stored detection results.
 * Read must come first: it fills m_defs with titles and file names and empty folders, and from
 * then on a non-empty folder marks a definition as detected. Store sets folders from the found
 * lines, then from existing shortcuts, writes the detected definitions below a fresh key and adds
 * the shortcuts still lacking. A definition's position in m_defs is stored as its Ident, so the
 * order of the file's sections matters.
 */
#include "discovery/RecognizedApps.h"

#include "exec/IniFile.h"
#include "settings/TVRegistry.h"

namespace {

const QString MailNews = QStringLiteral("mailnews.dll");

void AddShortcutUnlessNamed(TTVRegistry &store, const TInternetApp &app)
{
    // Index 0 stands for no shortcut of that name; an existing one is left as it is, even if its
    // folder differs.
    if (store.AppIndexOfName(app.Name) == 0)
        store.AddApp(app);
}

} // namespace

bool IsMailNewsShortcut(const QString &fileName)
{
    const QString lower = fileName.toLower();
    return lower == QLatin1String("1") + MailNews || lower == QLatin1String("2") + MailNews;
}

bool IsDesktopEntryLine(const TFoundApp &line)
{
    return line.FileName.endsWith(QLatin1String(".desktop"));
}

QString AppListFileName()
{
    return TVRegistry().Root() + QStringLiteral("AppList.ini");
}

QString DetectedApplicationsKey()
{
    return QStringLiteral("Detected Applications");
}

QString DetectedInformationKey()
{
    return QStringLiteral("Detected Information");
}

QString DefinitionSection(int number)
{
    return QStringLiteral("Application #%1").arg(number);
}

void DeleteDetectionKeys(TTVRegistry &store)
{
    store.EraseSection(DetectedInformationKey());
    store.EraseSection(DetectedApplicationsKey());
}

void TRecognizedApps::Read(const QString &appListFile)
{
    m_defs.clear();
    const TIniFile ini(appListFile);
    for (int n = 1; n <= kMaxDefinitions; ++n) {
        const QString section = DefinitionSection(n);
        const QString title =
            ini.ReadString(section, QStringLiteral("Title"), QStringLiteral("ERROR"));
        // "ERROR" is the default for a missing Title, so a gap in the numbering ends the list:
        // with sections 1, 2 and 4, only two definitions are read.
        if (title == QLatin1String("ERROR"))
            break;
        m_defs.append({title, QString(), ini.ReadString(section, QStringLiteral("FileName"), {})});
        // The default -2 stands for a missing Priority, so sections without one do not gain the
        // entry.
        if (ini.ReadInteger(section, QStringLiteral("Priority"), -2) != -2)
            ini.WriteInteger(section, QStringLiteral("Priority"), 0);
    }
}

int TRecognizedApps::IndexOfFileName(const QString &fileName) const
{
    for (int i = 0; i < m_defs.size(); ++i) {
        // Case is ignored and the first match wins.
        if (m_defs[i].FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TRecognizedApps::Store(TTVRegistry &store, const QList<TFoundApp> &lines)
{
    const QString key = DetectedApplicationsKey();
    store.EraseSection(key);
    store.CreateKey(key);
    for (const TFoundApp &line : lines) {
        if (IsDesktopEntryLine(line)) {
            // Known to the desktop, not to AppList.ini: a shortcut, but no detected definition.
            AddShortcutUnlessNamed(store, {line.Title, line.Folder, line.FileName});
            continue;
        }
        for (TInternetApp &def : m_defs) {
            // Matches by title and takes over the found file name too, which the shortcut lookup
            // below then compares against.
            if (def.Name == line.Title) {
                def.Folder = line.Folder;
                def.FileName = line.FileName;
            }
        }
    }
    // Runs after the found lines, so a shortcut's folder replaces the found one, and a definition
    // the search missed still counts as detected when a shortcut has its file name.
    const qint32 shortcuts = store.AppCount();
    for (qint32 n = 1; n <= shortcuts; ++n) {
        const TInternetApp app = store.GetApp(n);
        const int i = IndexOfFileName(app.FileName);
        if (i >= 0)
            m_defs[i].Folder = app.Folder;
    }
    // The count of all definitions, detected or not.
    store.WriteInteger(key, QStringLiteral("DetectableApps"), Count());
    int k = 0;
    for (int i = 0; i < m_defs.size(); ++i) {
        const TInternetApp &def = m_defs[i];
        if (def.Folder.isEmpty())
            continue;
        // The App numbers run without gaps while Ident keeps the position in m_defs: if only
        // definitions 0 and 3 have folders, App1 gets Ident 0 and App2 gets Ident 3.
        const QString app = key + QStringLiteral("\\App%1").arg(++k);
        store.WriteString(app, QStringLiteral("Name"), def.Name);
        store.WriteString(app, QStringLiteral("Folder"), def.Folder);
        store.WriteString(app, QStringLiteral("FileName"), def.FileName);
        store.WriteInteger(app, QStringLiteral("Ident"), i);
        if (store.AppIndexOfName(def.Name) != 0)
            continue;
        // This one program gets two shortcuts, told apart by the digit before the file name. Their
        // names differ from the definition's, so each needs its own name check.
        if (def.FileName.toLower() == MailNews) {
            AddShortcutUnlessNamed(store, {QStringLiteral("Internet Mail"), def.Folder,
                                           QLatin1Char('1') + def.FileName});
            AddShortcutUnlessNamed(store, {QStringLiteral("Internet News"), def.Folder,
                                           QLatin1Char('2') + def.FileName});
        } else {
            store.AddApp(def);
        }
    }
}
