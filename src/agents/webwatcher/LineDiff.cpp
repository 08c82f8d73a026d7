/*
 * Compares two texts line by line and shows the differences in the manner of a unified diff.
 * DiffHunks gets the full sequence of same, removed and added lines from EditScript and cuts it
 * into hunks of changes with some unchanged lines around them. ChangedLines and DiffHtml both work
 * from those hunks alone, the first to count the changes and the second to draw them as a table.
 */
#include "agents/webwatcher/LineDiff.h"

#include <dtl/dtl.hpp>

#include <vector>

namespace {

// One step of the way from the old copy to the new, with the line's place in each.
struct TEdit
{
    TDiffLine::TKind kind;
    QString text;
    long long before; // 1-based index in each copy, 0 where the line is not in it
    long long after;
};

std::vector<TEdit> EditScript(const QStringList &before, const QStringList &after)
{
    const std::vector<QString> a(before.begin(), before.end());
    const std::vector<QString> b(after.begin(), after.end());
    // Removed lines before the added ones that replace them, as unified diffs show them.
    dtl::Diff<QString, std::vector<QString>> diff(a, b, true);
    diff.onHuge();
    // The edit script is empty until compose has run.
    diff.compose();
    std::vector<TEdit> edits;
    for (const auto &[text, info] : diff.getSes().getSequence()) {
        const TDiffLine::TKind kind = info.type == dtl::SES_ADD      ? TDiffLine::Added
                                      : info.type == dtl::SES_DELETE ? TDiffLine::Removed
                                                                     : TDiffLine::Same;
        edits.push_back({kind, text, info.beforeIdx, info.afterIdx});
    }
    return edits;
}

} // namespace

// Each round finds the next change, stretches the hunk over changes close behind it and goes on
// after its end. context must not be negative, as end has to lie past the change for the loop to
// advance. Equal copies give an empty list.
QList<TDiffHunk> DiffHunks(const QStringList &before, const QStringList &after, int context)
{
    const std::vector<TEdit> edits = EditScript(before, after);
    const qsizetype n = qsizetype(edits.size());
    QList<TDiffHunk> hunks;
    qsizetype i = 0;
    while (i < n) {
        while (i < n && edits[size_t(i)].kind == TDiffLine::Same)
            ++i;
        if (i == n)
            break;
        // The hunk runs from context lines before this change to context lines after the last
        // change that is no more than 2 * context lines from the one before it.
        const qsizetype first = qMax<qsizetype>(0, i - context);
        qsizetype last = i;
        qsizetype j = i;
        while (j < n) {
            if (edits[size_t(j)].kind != TDiffLine::Same) {
                last = j;
                ++j;
            } else if (j - last > 2 * context) {
                // With context 3, changes at 10 and 17 have six same lines between them and share
                // a hunk. With changes at 10 and 18 the scan stops at 17, giving hunks from 7 to
                // 13 and from 15 on.
                break;
            } else {
                ++j;
            }
        }
        const qsizetype end = qMin(n, last + 1 + context);
        TDiffHunk hunk;
        // Line numbers count from 1, which stands when nothing comes before the hunk.
        long long nextBefore = 1;
        long long nextAfter = 1;
        // Where the hunk starts in each copy: the first line of it the copy has, or the line after
        // the last one before it.
        for (qsizetype k = 0; k < first; ++k) {
            const TEdit &e = edits[size_t(k)];
            if (e.before > 0)
                nextBefore = e.before + 1;
            if (e.after > 0)
                nextAfter = e.after + 1;
        }
        // If five lines precede the hunk and one of them was added, the old copy has four of them
        // and starts at 5, the new one at 6.
        hunk.oldStart = int(nextBefore);
        hunk.newStart = int(nextAfter);
        for (qsizetype k = first; k < end; ++k) {
            const TEdit &e = edits[size_t(k)];
            hunk.lines.append({e.kind, e.text});
            // An unchanged line counts in both copies: one same, one removed and one added line
            // give 2 and 2.
            if (e.kind != TDiffLine::Added)
                ++hunk.oldCount;
            if (e.kind != TDiffLine::Removed)
                ++hunk.newCount;
        }
        hunks.append(hunk);
        i = end;
    }
    return hunks;
}

// Takes each run of changes between unchanged lines as replacements, so an edited line counts once
// and not as a removal plus an addition. Two lines removed and three added count as 3.
int ChangedLines(const QList<TDiffHunk> &hunks)
{
    int changed = 0;
    for (const TDiffHunk &hunk : hunks) {
        int added = 0;
        int removed = 0;
        for (const TDiffLine &line : hunk.lines) {
            if (line.kind == TDiffLine::Same) {
                changed += qMax(added, removed);
                added = removed = 0;
            } else if (line.kind == TDiffLine::Added) {
                ++added;
            } else {
                ++removed;
            }
        }
        // A hunk may end in a change, at the end of the text or with context 0, and no unchanged
        // line then closes the run.
        changed += qMax(added, removed);
    }
    return changed;
}

// Without hunks the result is a table with no rows.
QString DiffHtml(const QList<TDiffHunk> &hunks)
{
    QString html =
        QStringLiteral("<table class=\"diff\" width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" "
                       "style=\"border-collapse: collapse; font-family: monospace\">\n");
    for (const TDiffHunk &hunk : hunks) {
        html += QStringLiteral("<tr class=\"hunk\"><td colspan=\"2\" bgcolor=\"#eaeef2\" "
                               "style=\"background-color: #eaeef2; color: #555555\">"
                               "@@ -%1,%2 +%3,%4 @@</td></tr>\n")
                    .arg(hunk.oldStart)
                    .arg(hunk.oldCount)
                    .arg(hunk.newStart)
                    .arg(hunk.newCount);
        for (const TDiffLine &line : hunk.lines) {
            const char *cls = line.kind == TDiffLine::Added     ? "added"
                              : line.kind == TDiffLine::Removed ? "removed"
                                                                : "same";
            const char *mark = line.kind == TDiffLine::Added     ? "+"
                               : line.kind == TDiffLine::Removed ? "&minus;"
                                                                 : "&nbsp;";
            const char *colour = line.kind == TDiffLine::Added     ? "#d4f8d4"
                                 : line.kind == TDiffLine::Removed ? "#ffd7d5"
                                                                   : "#ffffff";
            // The four values go in with one arg call, which does not look for place markers in
            // what it inserts; with chained calls a "%1" in a watched line could be taken for one.
            // Only the line's text is escaped, as the marks are HTML entities already.
            html += QStringLiteral("<tr class=\"%1\"><td width=\"16\" bgcolor=\"%3\" "
                                   "style=\"background-color: %3\">%2</td><td bgcolor=\"%3\" "
                                   "style=\"background-color: %3\">%4</td></tr>\n")
                        .arg(QLatin1String(cls), QLatin1String(mark), QLatin1String(colour),
                             line.text.toHtmlEscaped());
        }
    }
    return html + QStringLiteral("</table>\n");
}
