/*
 * Compares the text lines of a page with those saved by the previous run and reports the
 * difference. Watch fetches the page, has PageText cut it into lines, and compares both ways with
 * Missing: new against old gives the added lines, old against new the removed ones. The new lines
 * then replace the saved copy, whether or not a report follows. The report body is put together
 * from escaped pieces and written by WriteReport.
 */
#include "agents/webwatcher/WebWatcher.h"

#include "agents/kit/AgentOutput.h"
#include "agents/kit/WebFetch.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("WebWatch");

QString DecodeEntities(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    QString out;
    qsizetype last = 0;
    // last marks the end of the previous match. In "a&#65;b" the match spans 1 to 6: "a" is
    // copied, "A" added, and the rest from 6 on, "b", follows after the loop.
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString digits = m.captured(1);
        bool ok = false;
        // "x41" is read as hexadecimal and "65" as decimal; both give "A".
        const uint code =
            digits.startsWith(u'x') ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok);
        // Unicode ends at 0x10FFFF. Zero, larger numbers and those that overflow toUInt are
        // dropped from the text.
        out += ok && code > 0 && code < 0x110000
                   ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1)
                   : QString();
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand earlier
    // would turn it into "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

// Lines of a that b does not have as often, in a's order.
QStringList Missing(const QStringList &a, const QStringList &b)
{
    // Counts how many of each line b still has to offer. With a = x, x, y and b = x, the first x
    // uses up the count, so the second x and y are missing. Position plays no part: a line that
    // only moved is not reported.
    QHash<QString, int> left;
    for (const QString &line : b)
        ++left[line];
    QStringList missing;
    for (const QString &line : a) {
        // operator[] adds an unknown line with count 0, which leads to the append below.
        int &n = left[line];
        if (n > 0)
            --n;
        else
            missing.append(line);
    }
    return missing;
}

QString LinesHtml(const QString &heading, const QStringList &lines, const QString &cls)
{
    // No heading is shown for an empty list.
    if (lines.isEmpty())
        return {};
    QString html = QStringLiteral("<h2>%1</h2>\n<ul class=\"%2\">\n").arg(heading, cls);
    for (const QString &line : lines)
        html += QStringLiteral("<li>") + line.toHtmlEscaped() + QStringLiteral("</li>\n");
    return html + QStringLiteral("</ul>\n");
}

TRunResult Watch(const TIniFile &mission)
{
    const QString address =
        mission.ReadString(kSection, QStringLiteral("URL"), QString()).trimmed();
    if (address.isEmpty())
        throw Exception(QStringLiteral("The mission names no page to watch"));
    const QString keyword =
        mission.ReadString(kSection, QStringLiteral("Keyword"), QString()).trimmed();
    // fromUserInput supplies a scheme when the address was typed without one. If the fetch throws,
    // the saved copy is still untouched and the next run compares with it.
    const TFetchResult page = Fetch(QUrl::fromUserInput(address));
    const QStringList now = PageText(page.body, page.contentType);

    const QString copy =
        StateFile(QStringLiteral("Web Watcher"), mission.FileName(), QStringLiteral(".txt"));
    bool hadCopy = false;
    const QString before = ReadText(copy, &hadCopy);
    // Splitting an empty text gives one empty line, which would then show up as removed.
    const QStringList old = before.isEmpty() ? QStringList() : before.split(QLatin1Char('\n'));
    const QStringList added = Missing(now, old);
    const QStringList removed = Missing(old, now);
    // Saved before the decision to report, so a change that lacks the keyword is not looked at
    // again next time.
    WriteText(copy, now.join(QLatin1Char('\n')));

    bool report = !added.isEmpty() || !removed.isEmpty();
    if (!keyword.isEmpty()) {
        // A keyword replaces the general test: it must occur in an added line, whatever its case.
        // Removed lines alone then cause no report, though they are still listed when there is
        // one.
        report = std::any_of(added.begin(), added.end(), [&](const QString &line) {
            return line.contains(keyword, Qt::CaseInsensitive);
        });
    }
    if (!report)
        return {QStringLiteral("No change"), QString()};

    // All three values are filled in by one call, because addresses often hold sequences such as
    // "%20" that a chain of arg() calls could mistake for place markers.
    QString body = QStringLiteral("<p>Page: <a href=\"%1\">%2</a></p>\n<p>Checked: %3</p>\n")
                       .arg(page.url.toString().toHtmlEscaped(), address.toHtmlEscaped(),
                            QDateTime::currentDateTime().toString(Qt::TextDate).toHtmlEscaped());
    if (!hadCopy)
        body += QStringLiteral("<p>First visit: every line of the page is new.</p>\n");
    if (!keyword.isEmpty())
        body += QStringLiteral("<p>Keyword: %1</p>\n").arg(keyword.toHtmlEscaped());
    body += LinesHtml(QStringLiteral("New or changed lines"), added, QStringLiteral("added"));
    body += LinesHtml(QStringLiteral("Lines no longer on the page"), removed,
                      QStringLiteral("removed"));
    const QString base = QFileInfo(mission.FileName()).completeBaseName();
    const QString path = WriteReport(base, QStringLiteral("Web Watcher: ") + address, body);
    return {QStringLiteral("Page changed"), path};
}

} // namespace

QStringList PageText(const QByteArray &body, const QString &contentType)
{
    QString text = QString::fromUtf8(body);
    // The markup itself is checked too, for servers that send a missing or wrong content type.
    const bool html = contentType.contains(QLatin1String("html"), Qt::CaseInsensitive) ||
                      text.contains(QLatin1String("<html"), Qt::CaseInsensitive);
    if (html) {
        // Removes these elements together with their content. "\1" demands the matching end tag,
        // and "\b" keeps "<header" from being taken for "<head".
        static const QRegularExpression hidden(
            QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>|<!--.*?-->"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        // "\b" keeps "<pre" from counting as "<p", and "<link" as "<li".
        static const QRegularExpression block(
            QStringLiteral("<(br|/?p|/?div|/?li|/?tr|/?h[1-6]|/?table|/?ul|/?ol|/?title)\\b[^>]*>"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        text.remove(hidden);
        text.replace(block, QStringLiteral("\n"));
        text.remove(tag);
        // Entities are decoded after the tags are gone, or "&lt;b&gt;" written as visible text
        // would be removed as a tag.
        text = DecodeEntities(text);
    }
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Runs of blanks become one, so a change of indentation or spacing alone is not reported.
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines;
}

TAgentDef WebWatcherAgent()
{
    // The address is required, so the dialog will not save without it; Watch checks again, since a
    // mission file need not come from the dialog.
    return {QStringLiteral("Web Watcher"),
            kSection,
            {{QStringLiteral("URL"), QStringLiteral("Page &address:"), QString(), true},
             {QStringLiteral("Keyword"), QStringLiteral("Report only new text with this &word:"),
              QString(), false}},
            &Watch};
}
