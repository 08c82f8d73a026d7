/*
 * Checks a watched web page against the text stored by the last run and writes a report when it
 * differs. Watch does the run: it reads the mission's settings, loads the stored copy, fetches the
 * page, reduces it to lines through WatchedLines and compares the two. The new text is stored
 * last, after any report, and the page's validators after that. WebWatcherAgent hands Watch to the
 * agent kit together with the settings a mission can hold.
 */
#include "agents/webwatcher/WebWatcher.h"

#include "agents/kit/AgentOutput.h"
#include "agents/kit/AgentState.h"
#include "agents/kit/CssSelector.h"
#include "agents/kit/HtmlPage.h"
#include "agents/kit/WebFetch.h"
#include "agents/webwatcher/LineDiff.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("WebWatch");
// Also passed to OldStateFile to look for an older copy, so it is more than a title.
const QString kAgent = QStringLiteral("Web Watcher");
const QString kCopy = QStringLiteral("copy.txt");
constexpr int kContext = 2;
constexpr int kDefaultKeep = 50;

// Text such as "//div[1]" or "(//p)[2]" is taken as XPath and passed on trimmed; "div.news" is
// converted from CSS first.
QString XPathOf(const QString &select)
{
    const QString s = select.trimmed();
    return s.startsWith(QLatin1Char('/')) || s.startsWith(QLatin1Char('(')) ? s : CssToXPath(s);
}

// Used twice in a run: Watch calls it early just for the exception, WatchedLines for the
// expression itself.
QRegularExpression IgnoreExpression(const QString &ignore)
{
    const QRegularExpression expression(ignore);
    if (!expression.isValid())
        throw Exception(QCoreApplication::translate(
                            "WebWatcher", "Not a valid regular expression to ignore: %1 (%2)")
                            .arg(ignore, expression.errorString()));
    return expression;
}

QString NoChange()
{
    return QCoreApplication::translate("WebWatcher", "No change");
}

// Undoes the join that stored the copy. An empty copy gives no lines at all, not one empty line
// that would show up in the diff.
QStringList Lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TRunResult Watch(const TIniFile &mission)
{
    const QString address =
        mission.ReadString(kSection, QStringLiteral("URL"), QString()).trimmed();
    if (address.isEmpty())
        throw Exception(
            QCoreApplication::translate("WebWatcher", "The mission names no page to watch"));
    const QString keyword =
        mission.ReadString(kSection, QStringLiteral("Keyword"), QString()).trimmed();
    const QString select =
        mission.ReadString(kSection, QStringLiteral("Select"), QString()).trimmed();
    const QString ignore = mission.ReadString(kSection, QStringLiteral("Ignore"), QString());
    int keep = mission.ReadInteger(kSection, QStringLiteral("KeepReports"), kDefaultKeep);
    // Zero or a negative number falls back to the default of 50.
    if (keep <= 0)
        keep = kDefaultKeep;
    // Settings that cannot work fail before the server is asked.
    if (!select.isEmpty())
        XPathOf(select);
    if (!ignore.isEmpty())
        IgnoreExpression(ignore);

    const TAgentState state(mission, kSection);
    bool hadCopy = false;
    QString before = state.Read(kCopy, &hadCopy);
    // Without a copy in the state, the older file is tried. What it holds is stored in the state
    // at once, and hadCopy becomes true, so this run compares instead of starting over.
    if (!hadCopy) {
        before =
            ReadText(OldStateFile(kAgent, mission.FileName(), QStringLiteral(".txt")), &hadCopy);
        if (hadCopy)
            state.Write(kCopy, before);
    }

    // Accepts an address typed without its scheme.
    const QUrl url = QUrl::fromUserInput(address);
    const TFetchLimits limits = MissionLimits(mission, kSection);
    TFetchResult page = FetchPolitely(state, url, limits);
    // An unchanged page can only be skipped when there is a copy to compare with next time; the
    // copy itself stays as it is.
    if (page.notModified && hadCopy) {
        KeepValidators(state, url, page);
        return {NoChange(), QString()};
    }
    if (page.notModified)
        page = Fetch(url, limits); // the copy was lost: the page whole again

    // The copy is stored after select and ignore were applied and is not filtered again, so
    // editing either setting can show up as a change of the page on the next comparison.
    const QStringList now = WatchedLines(page.body, page.contentType, select, ignore);
    const QString pageAddress = page.url.toString();
    // Tests hadCopy and not whether before is empty: an empty copy is still a copy, and text that
    // appears later is a change to report.
    if (!hadCopy) {
        state.Write(kCopy, now.join(QLatin1Char('\n')));
        KeepValidators(state, url, page);
        return {QCoreApplication::translate("WebWatcher", "Watching started"), QString()};
    }

    const QList<TDiffHunk> hunks = DiffHunks(Lines(before), now, kContext);
    bool report = !hunks.isEmpty();
    // With a keyword only added lines count, in any case: for "sale", a new line "Summer SALE"
    // gives a report, while the same line removed or standing as context does not. The keyword
    // decides whether to report, not what: the report still shows all hunks.
    if (report && !keyword.isEmpty()) {
        report = false;
        for (const TDiffHunk &hunk : hunks) {
            for (const TDiffLine &line : hunk.lines)
                report = report || (line.kind == TDiffLine::Added &&
                                    line.text.contains(keyword, Qt::CaseInsensitive));
        }
    }
    QString path;
    const int changed = ChangedLines(hunks);
    if (report) {
        const QString checked =
            QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat);
        // Both texts go in with a single arg call, so a "%2F" in the page's address is not
        // mistaken for the place marker %2.
        QString body = QStringLiteral("<p>%1</p>\n<p>%2</p>\n")
                           .arg(QCoreApplication::translate("WebWatcher", "Page: %1")
                                    .arg(LinkHtml(pageAddress, pageAddress)),
                                QCoreApplication::translate("WebWatcher", "Checked: %1")
                                    .arg(checked.toHtmlEscaped()));
        if (!select.isEmpty())
            body += QStringLiteral("<p>%1</p>\n")
                        .arg(QCoreApplication::translate("WebWatcher", "Part watched: %1")
                                 .arg(select.toHtmlEscaped()));
        if (!keyword.isEmpty())
            body += QStringLiteral("<p>%1</p>\n")
                        .arg(QCoreApplication::translate("WebWatcher", "Keyword: %1")
                                 .arg(keyword.toHtmlEscaped()));
        body += QStringLiteral("<p>%1</p>\n")
                    .arg(QCoreApplication::translate("WebWatcher", "%Ln line(s) changed", nullptr,
                                                     changed));
        body += DiffHtml(hunks);
        const QString base = QFileInfo(mission.FileName()).completeBaseName();
        path = WriteReport(
            base, QCoreApplication::translate("WebWatcher", "Web Watcher: %1").arg(address), body);
        state.KeepReport(path, keep);
    }
    // Only once the report is written: a failed run reports the same change next time.
    state.Write(kCopy, now.join(QLatin1Char('\n')));
    // Comes after the copy: with new validators beside an old copy, the next fetch could be
    // answered "not modified" and the change would be missed.
    KeepValidators(state, url, page);
    // A change without the keyword ends here too. Its text is already in the copy, so it is not
    // compared again by later runs.
    if (!report)
        return {NoChange(), QString()};
    return {QCoreApplication::translate("WebWatcher", "%Ln line(s) changed on %1", nullptr, changed)
                .arg(pageAddress),
            path};
}

} // namespace

// Both the first copy and later comparisons take their lines from here, so the two sides of a diff
// are cut the same way.
QStringList WatchedLines(const QByteArray &body, const QString &contentType, const QString &select,
                         const QString &ignore)
{
    const THtmlPage page(body, contentType);
    QStringList lines;
    if (select.isEmpty()) {
        lines = page.Lines();
    } else {
        // Tells a part that is missing, which is an error, from one that is there but has no text,
        // which gives an empty list.
        bool found = false;
        lines = page.Select(XPathOf(select), &found);
        if (!found)
            throw Exception(
                QCoreApplication::translate("WebWatcher", "The part to watch was not found: %1")
                    .arg(select));
    }
    if (ignore.isEmpty())
        return lines;
    const QRegularExpression expression = IgnoreExpression(ignore);
    QStringList kept;
    // Works line by line, so an expression cannot match across a line break. Leaving out "\d+:\d+"
    // turns "Updated 12:30 today" into "Updated today", as simplified closes the gap, and a line
    // with only "12:30" is dropped.
    for (QString line : lines) {
        line = line.remove(expression).simplified();
        if (!line.isEmpty())
            kept.append(line);
    }
    return kept;
}

// The keys must match the names Watch reads from the mission. The labels are only marked for
// translation here and stay untranslated in the table.
TAgentDef WebWatcherAgent()
{
    return {kAgent,
            kSection,
            {{QStringLiteral("URL"), QT_TRANSLATE_NOOP("TMissionForm", "Page &address:"), QString(),
              true},
             {QStringLiteral("Select"),
              QT_TRANSLATE_NOOP("TMissionForm",
                                "&Part to watch (CSS selector or XPath, empty for all):"),
              QString(), false},
             {QStringLiteral("Ignore"),
              QT_TRANSLATE_NOOP("TMissionForm", "&Leave out text matching (regular expression):"),
              QString(), false},
             {QStringLiteral("Keyword"),
              QT_TRANSLATE_NOOP("TMissionForm", "Report only new text with this &word:"), QString(),
              false},
             {QStringLiteral("TimeLimit"),
              QT_TRANSLATE_NOOP("TMissionForm", "&Give up after (seconds):"), QStringLiteral("60"),
              false},
             {QStringLiteral("SizeLimit"), QT_TRANSLATE_NOOP("TMissionForm", "Largest page (M&B):"),
              QStringLiteral("10"), false},
             {QStringLiteral("KeepReports"), QT_TRANSLATE_NOOP("TMissionForm", "&Reports kept:"),
              QString::number(kDefaultKeep), false}},
            &Watch};
}
