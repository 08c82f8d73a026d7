/*
 * Turns an OPML list of feeds into mission files, one for each feed. ReadOpml collects titles and
 * addresses from the XML, and ImportOpml writes a mission for each. The whole list is parsed
 * before the folder is created, so a list that is refused leaves nothing on disk.
 */
#include "agents/headlines/Opml.h"

#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "settings/Helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// A feed's title as a file name: no folder separators or characters other systems refuse.
QString MissionName(const QString &title)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Each refused character becomes a space and runs of spaces shrink to one: "News: A/B" gives
    // "News A B".
    QString name = QString(title).replace(unsafe, QStringLiteral(" ")).simplified();
    // A leading dot would hide the file on Unix. A title of nothing but dots ends up empty and
    // becomes "Feed".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // Trimmed once more, because the cut at 80 can fall just after a space.
    name = name.left(80).trimmed();
    return name.isEmpty() ? QStringLiteral("Feed") : name;
}

} // namespace

// Either throws or returns at least one feed, each with an address. A title can still be empty,
// when the address has no host either.
QList<TOpmlFeed> ReadOpml(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QList<TOpmlFeed> feeds;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("opml")) {
        if (xml.hasError())
            throw Exception(
                QCoreApplication::translate("Headlines", "Not an OPML file: %1 (line %2)")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber()));
        throw Exception(QCoreApplication::translate("Headlines", "Not an OPML file"));
    }
    // Walks all tokens rather than one level of children, so feeds inside nested outline folders
    // are found. A folder has no xmlUrl and is passed over, but its children still come up.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("outline"))
            continue;
        const auto attributes = xml.attributes();
        const QString address = attributes.value(QLatin1String("xmlUrl")).toString().trimmed();
        if (address.isEmpty())
            continue;
        QString title = attributes.value(QLatin1String("title")).toString().simplified();
        if (title.isEmpty())
            title = attributes.value(QLatin1String("text")).toString().simplified();
        if (title.isEmpty())
            title = QUrl(address).host();
        feeds.append({title, address});
    }
    // An error also ends the loop above, so it is checked here; feeds found before the fault are
    // not returned.
    if (xml.hasError())
        throw Exception(QCoreApplication::translate(
                            "Headlines", "The OPML file is not well-formed XML: %1 (line %2)")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber()));
    if (feeds.isEmpty())
        throw Exception(QCoreApplication::translate("Headlines", "The OPML file lists no feed"));
    return feeds;
}

QStringList ImportOpml(const QString &file, const QString &folder, const QString &agentProgram)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("Headlines", "Cannot read %1: %2")
                            .arg(file, input.errorString()));
    QList<TOpmlFeed> feeds;
    try {
        // Reads at most 16 MiB. A longer list is cut there, which normally leaves unfinished XML
        // that ReadOpml refuses.
        feeds = ReadOpml(input.read(16 * 1024 * 1024));
    } catch (const Exception &e) {
        // ReadOpml sees only bytes, so the file's name is added here. Both values go in with one
        // arg call, so a "%2" inside the message is not filled in.
        throw Exception(QStringLiteral("%1 (%2)").arg(e.Message(), file));
    }
    if (!QDir().mkpath(folder))
        throw Exception(
            QCoreApplication::translate("AgentOutput", "Cannot create the folder %1").arg(folder));
    QStringList made;
    for (const TOpmlFeed &feed : feeds) {
        // Two feeds can share a title, or differ only in replaced characters, so the path goes
        // through FreeFileName.
        const QString path =
            FreeFileName(QDir(folder).filePath(MissionName(feed.title)) + QStringLiteral(".agm"));
        const TIniFile mission(path);
        mission.WriteString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"), agentProgram);
        // The section and key that the agent reads its address from. No other setting is written,
        // so the agent's defaults apply, such as 10 headlines per digest.
        mission.WriteString(QStringLiteral("Headlines"), QStringLiteral("Feed"), feed.address);
        made.append(path);
    }
    return made;
}
