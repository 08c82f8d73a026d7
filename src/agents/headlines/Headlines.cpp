/*
 * Defines the news agent: its settings form and the run that turns a feed into a digest of unseen
 * items. Read takes the address and limit from the mission, fetches and parses the feed, and
 * compares the item ids with those in a state file kept for the mission. New items go into an HTML
 * report, and their ids are then added to the state file. An exception on the way leaves that file
 * as it was.
 */
#include "agents/headlines/Headlines.h"

#include "agents/headlines/FeedReader.h"
#include "agents/kit/AgentOutput.h"
#include "agents/kit/WebFetch.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kSection = QStringLiteral("Headlines");
constexpr int kDefaultMaxItems = 10;
// Enough for any feed's window of items, so an old item never comes back as new.
constexpr int kRememberedItems = 2000;

TRunResult Read(const TIniFile &mission)
{
    const QString address =
        mission.ReadString(kSection, QStringLiteral("Feed"), QString()).trimmed();
    if (address.isEmpty())
        throw Exception(QStringLiteral("The mission names no feed"));
    int maxItems = mission.ReadInteger(kSection, QStringLiteral("MaxItems"), kDefaultMaxItems);
    if (maxItems <= 0)
        maxItems = kDefaultMaxItems;

    const TFetchResult page = Fetch(QUrl::fromUserInput(address));
    const TFeed feed = ReadFeed(page.body);

    const QString seenFile =
        StateFile(QStringLiteral("News Headlines"), mission.FileName(), QStringLiteral(".seen"));
    QStringList seen = ReadText(seenFile).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QSet<QString> known(seen.begin(), seen.end());
    QList<TFeedItem> fresh;
    for (const TFeedItem &item : feed.items) {
        // Items beyond the limit are neither shown nor remembered, so they still count as new
        // later. With 15 new items and a limit of 10, the next run shows the other 5 if the feed
        // still lists them.
        if (!known.contains(item.id) && fresh.size() < maxItems)
            fresh.append(item);
    }
    for (const TFeedItem &item : fresh)
        seen.append(item.id);
    // New ids are appended at the end, so the oldest are dropped from the front: of 2005 ids, the
    // first 5 go.
    if (seen.size() > kRememberedItems)
        seen = seen.mid(seen.size() - kRememberedItems);

    // Stays empty when nothing is new; no report is written then.
    QString report;
    if (!fresh.isEmpty()) {
        // Both values go into one arg() call, so a "%2" inside the address is not taken for a
        // placeholder. The links below are built the same way.
        QString body = QStringLiteral("<p>Feed: <a href=\"%1\">%2</a></p>\n<ul>\n")
                           .arg(page.url.toString().toHtmlEscaped(),
                                (feed.title.isEmpty() ? address : feed.title).toHtmlEscaped());
        for (const TFeedItem &item : fresh) {
            const QString title = (item.title.isEmpty() ? item.link : item.title).toHtmlEscaped();
            body += item.link.isEmpty() ? QStringLiteral("<li>%1").arg(title)
                                        : QStringLiteral("<li><a href=\"%1\">%2</a>")
                                              .arg(item.link.toHtmlEscaped(), title);
            if (!item.date.isEmpty())
                body += QStringLiteral(" <small>%1</small>").arg(item.date.toHtmlEscaped());
            body += QStringLiteral("</li>\n");
        }
        body += QStringLiteral("</ul>\n");
        report = WriteReport(QFileInfo(mission.FileName()).completeBaseName(),
                             QStringLiteral("News Headlines: ") +
                                 (feed.title.isEmpty() ? address : feed.title),
                             body);
    }
    // Only once the digest is written: a failed run shows the same items again next time.
    WriteText(seenFile, seen.join(QLatin1Char('\n')));
    return {
        Counted(int(fresh.size()), QStringLiteral("new headline"), QStringLiteral("new headlines")),
        report};
}

} // namespace

// The section and the field names here are the ones Read looks up in the mission, so a rename has
// to be made in both places.
TAgentDef HeadlinesAgent()
{
    return {QStringLiteral("News Headlines"),
            kSection,
            {{QStringLiteral("Feed"), QStringLiteral("&Feed address:"), QString(), true},
             {QStringLiteral("MaxItems"), QStringLiteral("&Most headlines per digest:"),
              QString::number(kDefaultMaxItems), false}},
            &Read};
}
