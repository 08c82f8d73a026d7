/*
 * Collects mail and proxy settings from other programs into one table of properties and stores the
 * winners. Run goes through the numbered definitions of the list file, reads each property from
 * the registry or an INI file, and lets the lower priority number win. Combine then splits two
 * compound values into host, port and login rows before the table is written out. ReadDetectedApps
 * must come before Run, which would otherwise have no definitions to try. The table is shared by
 * the whole process, and the free functions serve the editing of the priorities.
 */
#include "discovery/InfoDetection.h"

#include "discovery/RecognizedApps.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "platform/IniProfile.h"
#include "platform/Registry.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

std::array<TSearchValue, kPropertyCount> MakeTable()
{
    // The order must match TPropertyRow, because the rest of the code indexes the table by those
    // names. The first text is both the key in a definition and the name usable in a %Name% token;
    // the second is the place below Detected Information.
    const char *const rows[kPropertyCount][2] = {
        {"POPServer", "In\\Server"},
        {"POPPort", "In\\Port"},
        {"SMTPServer", "Out\\Server"},
        {"SMTPPort", "Out\\Port"},
        {"UserName", "Mail\\UserName"},
        {"LoginName", "Mail\\LoginName"},
        {"ReplyToAddress", "Out\\ReplyAddress"},
        {"EMailAddress", "In\\EMailAddress"},
        {"Organization", "Mail\\Organization"},
        {"HTTPProxy", "Networking\\HTTPProxy"},
        {"HTTPProxyPort", "Networking\\HTTPProxyPort"},
        {"FTPProxy", "Networking\\FTPProxy"},
        {"FTPProxyPort", "Networking\\FTPProxyPort"},
        {"IExploreProxies", "Networking\\IExploreProxies"},
        {"EudoraPOPAccount", "In\\EudoraPOPAccount"},
        {"IExploreGoProxy", "Networking\\IExploreGoProxy"},
    };
    std::array<TSearchValue, kPropertyCount> table;
    for (int r = 0; r < kPropertyCount; ++r) {
        table[r].Name = QString::fromLatin1(rows[r][0]);
        table[r].Path = QString::fromLatin1(rows[r][1]);
    }
    return table;
}

TAppDef ReadDefinition(const TIniFile &ini, int number)
{
    const QString section = DefinitionSection(number);
    TAppDef def;
    def.Ident = number;
    // A definition without a Priority gets -1, which the callers take as not taking part.
    def.Priority = ini.ReadInteger(section, QStringLiteral("Priority"), -1);
    def.Title = ini.ReadString(section, QStringLiteral("Title"), {});
    def.ConfigType = ini.ReadString(section, QStringLiteral("ConfigType"), {});
    // Any other type leaves ConfigPath empty, and the callers drop such a definition for that
    // reason.
    if (def.ConfigType.compare(QLatin1String("REGISTRY"), Qt::CaseInsensitive) == 0)
        def.ConfigPath = ini.ReadString(section, QStringLiteral("RegistryPath"), {});
    else if (def.ConfigType.compare(QLatin1String("INIFILE"), Qt::CaseInsensitive) == 0)
        def.ConfigPath = ini.ReadString(section, QStringLiteral("IniFile"), {});
    return def;
}

bool IsRegistry(const TAppDef &def)
{
    return def.ConfigType.compare(QLatin1String("REGISTRY"), Qt::CaseInsensitive) == 0;
}

bool IsIniFile(const TAppDef &def)
{
    return def.ConfigType.compare(QLatin1String("INIFILE"), Qt::CaseInsensitive) == 0;
}

bool UserKeyExists(const QString &path)
{
    TRegistry registry;
    registry.SetRootKey(HKEY::CurrentUser);
    return registry.KeyExists(QLatin1Char('\\') + path);
}

// "section\ident": the part before the last "\" and the part after it.
std::pair<QString, QString> SplitTemplate(const QString &text)
{
    const qsizetype at = text.lastIndexOf(QLatin1Char('\\'));
    // Without a backslash the whole text is the ident and the section is empty, which for a
    // registry definition means the key ConfigPath itself.
    if (at < 0)
        return {QString(), text};
    return {text.left(at), text.mid(at + 1)};
}

// Tells whether a value of the given priority may replace the row's. Lower numbers are stronger
// and -1 means the row has no value: 1 replaces 3 and also another 1, but not 0.
bool Outranks(int rowPriority, int priority)
{
    return rowPriority == -1 || rowPriority >= priority;
}

// The text after marker up to stop (or the end).
QString Between(const QString &text, qsizetype from, QChar stop)
{
    const qsizetype end = text.indexOf(stop, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

void TakeProxy(std::array<TSearchValue, kPropertyCount> &t, const QString &list,
               const QString &marker, int hostRow, int portRow, int priority)
{
    // With "ftp=a:21;http=b:80" and the marker "http=", at is 9 and the host starts at 14, giving
    // "b" and "80".
    const qsizetype at = list.indexOf(marker);
    if (at < 0 || !Outranks(t[hostRow].Priority, priority))
        return;
    const qsizetype hostStart = at + marker.size();
    const QString host = Between(list, hostStart, QLatin1Char(':'));
    const qsizetype colon = list.indexOf(QLatin1Char(':'), hostStart);
    const QString port = colon < 0 ? QString() : Between(list, colon + 1, QLatin1Char(';'));
    t[hostRow].Value = host;
    t[hostRow].Priority = priority;
    // The port follows the host without a ranking of its own, so both come from the same source.
    t[portRow].Value = port;
    t[portRow].Priority = priority;
}

} // namespace

std::array<TSearchValue, kPropertyCount> &InternetInfo()
{
    // Built at the first call and then shared, so every caller works on the same rows.
    static std::array<TSearchValue, kPropertyCount> table = MakeTable();
    return table;
}

QList<TAppDef> PriorityDefinitions(TTVRegistry &store, const QString &appListFile)
{
    const TIniFile ini(appListFile);
    QList<TAppDef> kept;
    for (int n = 1; n <= kMaxDefinitions; ++n) {
        const QString title = ini.ReadString(DefinitionSection(n), QStringLiteral("Title"), {});
        // The first section without a title ends the list, so the sections must be numbered from 1
        // without a gap.
        if (title.isEmpty())
            break;
        const TAppDef def = ReadDefinition(ini, n);
        if (def.ConfigType.isEmpty() || def.ConfigPath.isEmpty() || def.Priority < 0)
            continue;
        const bool shortcut = store.AppIndexOfName(def.Title) != 0;
        if (IsIniFile(def)
                ? shortcut
                : IsRegistry(def) && UserKeyExists(def.ConfigPath) && (def.Ident == 12 || shortcut))
            kept.append(def);
    }
    return kept;
}

QList<TAppDef> PriorityOrder(const QList<TAppDef> &defs)
{
    QList<TAppDef> lines;
    // Definitions of equal priority keep their file order, since the inner loop starts from the
    // front for each p.
    for (int p = 0; p < defs.size(); ++p) {
        for (const TAppDef &def : defs) {
            if (def.Priority == p)
                lines.append(def);
        }
    }
    return lines;
}

void WritePriorities(const QString &appListFile, const QList<TAppDef> &lines)
{
    const TIniFile ini(appListFile);
    // The position becomes the priority, so the first line gets 0 and wins over the others.
    for (int i = 0; i < lines.size(); ++i)
        ini.WriteInteger(DefinitionSection(lines[i].Ident), QStringLiteral("Priority"), i);
}

void TInfoDetection::ReadDetectedApps(TTVRegistry &store)
{
    const QString key = DetectedApplicationsKey();
    // App1, App2 and so on are read until one has no Ident.
    for (int k = 1;; ++k) {
        const QString app = key + QStringLiteral("\\App%1").arg(k);
        const qint32 ident = store.ReadInteger(app, QStringLiteral("Ident"), -1);
        if (ident == -1)
            break;
        // An ident outside the table names no definition we can have read.
        if (ident < 0 || ident >= int(m_apps.size()))
            continue;
        // The slot is the zero-based number of the definition: ident 0 belongs to the section
        // numbered 1, as the loop in Run pairs them.
        m_apps[ident] = {store.ReadString(app, QStringLiteral("Name"), {}),
                         store.ReadString(app, QStringLiteral("Folder"), {}),
                         store.ReadString(app, QStringLiteral("FileName"), {})};
    }
    m_detectable = store.ReadInteger(key, QStringLiteral("DetectableApps"), 0);
}

QString TInfoDetection::ExpandToken(const QString &section)
{
    const qsizetype first = section.indexOf(QLatin1Char('%'));
    if (first < 0)
        return section;
    const qsizetype second = section.indexOf(QLatin1Char('%'), first + 1);
    if (second < 0)
        return section;
    // For "Users\%UserName%\Mail", first is 6 and second is 15, so the name is the 8 characters
    // between, and the 10 characters from 6 on are replaced.
    const QString name = section.mid(first + 1, second - first - 1);
    // A name that is not in the table stands for itself, merely losing its percent signs.
    QString replacement = name;
    for (const TSearchValue &row : InternetInfo()) {
        if (row.Name.compare(name, Qt::CaseInsensitive) == 0) {
            replacement = row.Value;
            break;
        }
    }
    QString expanded = section;
    return expanded.replace(first, second - first + 1, replacement);
}

QString TInfoDetection::RegistryValue(const TAppDef &def, int row, const QString &section,
                                      const QString &expanded, const QString &ident)
{
    TRegistry registry;
    registry.SetRootKey(HKEY::CurrentUser);
    if (!registry.OpenKeyReadOnly(QLatin1Char('\\') + def.ConfigPath + expanded))
        return {};
    const TRegDataType type = registry.GetDataType(ident);
    QString result;
    try {
        if (type == TRegDataType::Integer || type == TRegDataType::Binary) {
            // Binary data has a meaning only for the IExploreGoProxy row; for the others it counts
            // as no value.
            if (type == TRegDataType::Binary && row != IExploreGoProxyRow)
                return {};
            TRegistry unexpanded;
            unexpanded.SetRootKey(HKEY::CurrentUser);
            if (!unexpanded.OpenKeyReadOnly(QLatin1Char('\\') + def.ConfigPath + section))
                return {};
            if (type == TRegDataType::Integer) {
                result = QString::number(unexpanded.ReadInteger(ident));
            } else {
                // The first four bytes are read as a little-endian number. Shorter data is padded
                // with zeros, so 01 00 becomes 01 00 00 00 and gives 1.
                QByteArray bytes = unexpanded.ReadBinaryData(ident).left(4);
                bytes.resize(4, '\0');
                result = QString::number(qFromLittleEndian<qint32>(bytes.constData()));
            }
        } else {
            result = registry.ReadString(ident);
        }
    } catch (const Exception &) {
        // A value that cannot be read counts as absent, so one odd key does not end the whole
        // detection.
        return {};
    }
    // A zero counts as no value, so it cannot claim the row from a weaker program that has a real
    // one.
    return result == QLatin1String("0") ? QString() : result.left(kProfileValueMax);
}

QString TInfoDetection::IniValue(int ident, const TAppDef &def, const QString &section,
                                 const QString &key)
{
    // Settings live in the home folder here: "~/" names a file there; others lie beside the
    // program. Either way only an application that was found is read.
    const QString folder = m_apps[ident].Folder;
    if (folder.isEmpty())
        return {};
    // mid(1) drops the "~" but keeps the slash. In the other case the parts are joined as they
    // are, so the separator must already be in Folder or ConfigPath.
    const QString file = def.ConfigPath.startsWith(QLatin1String("~/"))
                             ? QDir::homePath() + def.ConfigPath.mid(1)
                             : folder + def.ConfigPath;
    if (!QFileInfo(file).isFile())
        return {};
    return TIniFile(file).ReadString(section, key, {});
}

void TInfoDetection::Run(TTVRegistry &store, const QString &appListFile)
{
    auto &table = InternetInfo();
    // Only the priorities are reset. The old values stay, and ExpandToken can use them, as it does
    // not look at the priority.
    for (TSearchValue &row : table)
        row.Priority = -1;
    const TIniFile ini(appListFile);
    const int count = qMin(m_detectable, kMaxDefinitions);
    for (int i = 0; i < count; ++i) {
        const TAppDef def = ReadDefinition(ini, i + 1);
        if (def.ConfigType.isEmpty() || def.ConfigPath.isEmpty() || def.Priority < 0)
            continue;
        const bool registry = IsRegistry(def);
        if (registry && !UserKeyExists(def.ConfigPath))
            continue;
        if (!registry && !IsIniFile(def))
            continue;
        // Rows are filled in table order, so a token can use what the same definition supplied for
        // an earlier row, such as UserName in the template of LoginName.
        for (int r = 0; r < kPropertyCount; ++r) {
            const QString text = ini.ReadString(DefinitionSection(i + 1), table[r].Name, {});
            if (text.isEmpty())
                continue;
            // A stronger row is left alone without reading anything. With equal priorities the
            // later definition wins, provided it has a value.
            if (table[r].Priority != -1 && table[r].Priority < def.Priority)
                continue;
            const auto [section, ident] = SplitTemplate(text);
            const QString expanded = ExpandToken(section);
            const QString value = registry ? RegistryValue(def, r, section, expanded, ident)
                                           : IniValue(i, def, expanded, ident);
            // Finding nothing leaves the row and its priority untouched, so a weaker program's
            // value can stand.
            if (value.isEmpty())
                continue;
            table[r].Value = value;
            table[r].Priority = def.Priority;
        }
    }
    // Needs the final priorities of all definitions, and its results must be in the table before
    // it is stored.
    Combine();

    const QString key = DetectedInformationKey();
    store.CreateKey(key);
    for (const TSearchValue &row : table) {
        const auto [section, ident] = SplitTemplate(row.Path);
        // A row nobody supplied this time is removed from the store, so a value still in the table
        // from an earlier run is not suggested again.
        if (row.Priority == -1)
            store.DeleteValue(key + QLatin1Char('\\') + row.Path);
        else
            store.WriteString(key + QLatin1Char('\\') + section, ident, row.Value);
    }
}

void TInfoDetection::Combine()
{
    auto &t = InternetInfo();
    const TSearchValue &go = t[IExploreGoProxyRow];
    const TSearchValue &list = t[IExploreProxiesRow];
    // Both rows need a priority other than -1, which keeps values left from an earlier run out of
    // the split.
    if (!go.Value.isEmpty() && go.Value != QLatin1String("0") && go.Priority != -1 &&
        !list.Value.isEmpty() && list.Priority != -1) {
        const QString proxies = list.Value;
        const int p13 = list.Priority;
        TakeProxy(t, proxies, QStringLiteral("ftp="), FTPProxyRow, FTPProxyPortRow, p13);
        TakeProxy(t, proxies, QStringLiteral("http="), HTTPProxyRow, HTTPProxyPortRow, p13);
    }
    // With "user@host", at is 4, the login becomes "user" and the server "host". The two rows are
    // ranked separately, so one may be taken while a stronger value keeps the other.
    const TSearchValue &account = t[EudoraPOPAccountRow];
    const qsizetype at = account.Value.indexOf(QLatin1Char('@'));
    if (!account.Value.isEmpty() && account.Priority != -1 && at >= 0) {
        const int p14 = account.Priority;
        const QString value = account.Value;
        if (Outranks(t[LoginNameRow].Priority, p14)) {
            t[LoginNameRow].Value = value.left(at);
            t[LoginNameRow].Priority = p14;
        }
        if (Outranks(t[POPServerRow].Priority, p14)) {
            t[POPServerRow].Value = value.mid(at + 1);
            t[POPServerRow].Priority = p14;
        }
    }
}
