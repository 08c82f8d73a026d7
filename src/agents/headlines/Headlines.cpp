/*
 * Makes a digest of the items in a feed that earlier runs have not shown. Read takes its settings
 * from the mission, fetches and parses the feed, drops the items whose ids are on the stored seen
 * list and has DigestHtml lay out the rest for the report. The seen list is written after the
 * report, and that order decides what a failed run shows again. HeadlinesAgent hands out the
 * agent's definition, with Read and ImportOpml as its entry points.
 */
#include "agents/headlines/Headlines.h"

#include "agents/headlines/FeedReader.h"
#include "agents/headlines/Opml.h"
#include "agents/kit/AgentOutput.h"
#include "agents/kit/AgentState.h"
#include "agents/kit/WebFetch.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

// ImportOpml writes this section name as a literal of its own, so the two have to change together.
const QString kSection = QStringLiteral("Headlines");
const QString kAgent = QStringLiteral("News Headlines");
const QString kSeen = QStringLiteral("seen.txt");
// Used twice: as the value offered in the form, and in Read when the mission holds zero or less.
constexpr int kDefaultMaxItems = 10;
constexpr int kDefaultKeep = 50;
// Enough for any feed's window of items, so an old item never comes back as new.
constexpr int kRememberedItems = 2000;

QString DigestHtml(const TFeed &feed, const QList<TFeedItem> &fresh, const QString &address,
                   const QUrl &fetched)
{
    QString body = QStringLiteral("<p>%1</p>\n<ul>\n")
                       .arg(QCoreApplication::translate("Headlines", "Feed: %1")
                                .arg(LinkHtml(fetched.toString(),
                                              feed.title.isEmpty() ? address : feed.title)));
    for (const TFeedItem &item : fresh) {
        // An item without a title is shown by its link.
        const QString title = item.title.isEmpty() ? item.link : item.title;
        body += QStringLiteral("<li>") +
                (item.link.isEmpty() ? title.toHtmlEscaped() : LinkHtml(item.link, title));
        if (!item.date.isEmpty())
            body += QStringLiteral(" <small>%1</small>").arg(ShownDate(item.date).toHtmlEscaped());
        // The summary is plain text by now, so a "<" or "&" in it is an ordinary character and has
        // to be escaped for the page.
        if (!item.summary.isEmpty())
            body +=
                QStringLiteral("<br>\n<span class=\"summary\" style=\"color: #505050\">%1</span>")
                    .arg(item.summary.toHtmlEscaped());
        body += QStringLiteral("</li>\n");
    }
    return body + QStringLiteral("</ul>\n");
}

TRunResult Read(const TIniFile &mission)
{
    const QString address =
        mission.ReadString(kSection, QStringLiteral("Feed"), QString()).trimmed();
    // Thrown before anything is fetched or written.
    if (address.isEmpty())
        throw Exception(QCoreApplication::translate("Headlines", "The mission names no feed"));
    int maxItems = mission.ReadInteger(kSection, QStringLiteral("MaxItems"), kDefaultMaxItems);
    // MaxItems=0 therefore means 10 headlines, not none and not unlimited.
    if (maxItems <= 0)
        maxItems = kDefaultMaxItems;
    int keep = mission.ReadInteger(kSection, QStringLiteral("KeepReports"), kDefaultKeep);
    if (keep <= 0)
        keep = kDefaultKeep;

    const TAgentState state(mission, kSection);
    bool hadSeen = false;
    QString seenText = state.Read(kSeen, &hadSeen);
    // Without a seen list in the agent's state, the ids come from the older ".seen" file. The
    // first run that gets as far as writing the list stores them in the state.
    if (!hadSeen)
        seenText = ReadText(OldStateFile(kAgent, mission.FileName(), QStringLiteral(".seen")));

    // fromUserInput also takes an address typed without a scheme.
    const QUrl url = QUrl::fromUserInput(address);
    const TFetchResult page = FetchPolitely(state, url, MissionLimits(mission, kSection));
    // Leaves before the body is parsed, with no report and the seen list as it was.
    if (page.notModified) {
        KeepValidators(state, url, page);
        return {QCoreApplication::translate("Headlines", "No change"), QString()};
    }
    const TFeed feed = ReadFeed(page.body, page.url);

    QStringList seen = seenText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The set is for lookups only. The list beside it keeps the order, oldest first, which the
    // trimming below depends on.
    const QSet<QString> known(seen.begin(), seen.end());
    QList<TFeedItem> fresh;
    for (const TFeedItem &item : feed.items) {
        // Items past the limit do not reach the seen list and still count as new when the feed is
        // next read: of 25 new items with a limit of 10, 15 stay unseen.
        if (!known.contains(item.id) && fresh.size() < maxItems)
            fresh.append(item);
    }
    for (const TFeedItem &item : fresh)
        seen.append(QString(item.id).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Drops the oldest ids from the front: 1995 known and 10 new make 2005, so the first 5 go.
    if (seen.size() > kRememberedItems)
        seen = seen.mid(seen.size() - kRememberedItems);

    // Stays empty when nothing is new, so the run returns no report path and older digests are
    // left alone.
    QString report;
    if (!fresh.isEmpty()) {
        report = WriteReport(QFileInfo(mission.FileName()).completeBaseName(),
                             QCoreApplication::translate("Headlines", "News Headlines: %1")
                                 .arg(feed.title.isEmpty() ? address : feed.title),
                             DigestHtml(feed, fresh, address, page.url));
        state.KeepReport(report, keep);
    }
    // Only once the digest is written: a failed run shows the same items again next time.
    state.Write(kSeen, seen.join(QLatin1Char('\n')));
    // An exception while writing the report skips this call as well as the seen list.
    KeepValidators(state, url, page);
    return {
        QCoreApplication::translate("Headlines", "%Ln new headline(s)", nullptr, int(fresh.size())),
        report};
}

} // namespace

TAgentDef HeadlinesAgent()
{
    // The field names are the keys of the mission's section, so Feed, MaxItems and KeepReports
    // must match what Read asks for. The labels are only marked for translation here and stay in
    // the source language.
    TAgentDef agent{
        kAgent,
        kSection,
        {{QStringLiteral("Feed"), QT_TRANSLATE_NOOP("TMissionForm", "&Feed address:"), QString(),
          true},
         {QStringLiteral("MaxItems"),
          QT_TRANSLATE_NOOP("TMissionForm", "&Most headlines per digest:"),
          QString::number(kDefaultMaxItems), false},
         {QStringLiteral("TimeLimit"),
          QT_TRANSLATE_NOOP("TMissionForm", "&Give up after (seconds):"), QStringLiteral("60"),
          false},
         {QStringLiteral("SizeLimit"), QT_TRANSLATE_NOOP("TMissionForm", "&Largest feed (MB):"),
          QStringLiteral("10"), false},
         {QStringLiteral("KeepReports"), QT_TRANSLATE_NOOP("TMissionForm", "&Digests kept:"),
          QString::number(kDefaultKeep), false}},
        &Read};
    agent.import = {QT_TRANSLATE_NOOP("TMissionForm", "&Import Feeds..."),
                    QT_TRANSLATE_NOOP("TMissionForm", "Feed lists (*.opml *.xml);;All files (*)"),
                    &ImportOpml};
    return agent;
}
