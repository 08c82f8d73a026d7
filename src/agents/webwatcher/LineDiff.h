#pragma once

// A unified line diff of two copies of a page (the shortest edit script of the Diff Template
// Library), cut into hunks with a few lines of context around each change.

#include <QList>
#include <QString>
#include <QStringList>

struct TDiffLine
{
    enum TKind { Same, Added, Removed };
    TKind kind;
    QString text;
};

struct TDiffHunk
{
    int oldStart = 0; // 1-based first line of the hunk in each copy
    int oldCount = 0;
    int newStart = 0;
    int newCount = 0;
    QList<TDiffLine> lines;
};

QList<TDiffHunk> DiffHunks(const QStringList &before, const QStringList &after, int context);

// The lines a reader sees changed: a line replaced by another counts once.
int ChangedLines(const QList<TDiffHunk> &hunks);

// The hunks as an HTML table: added lines green, removed red, context plain; texts escaped.
QString DiffHtml(const QList<TDiffHunk> &hunks);
