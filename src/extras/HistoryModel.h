#pragma once

// The lines of the run history as the Run History window shows them: a table over the lines
// read (THistoryLines), through an index of line numbers that the filter and the sort arrange.
// Texts are made only for the rows on screen, so the size of the file does not show in the time
// to draw. Many rows are sorted aside, in a thread of their own: meanwhile the rows stay as they
// were, usable, and they take their new order at once when it is ready, the selection kept.

#include "exec/HistoryReader.h"
#include "settings/Helpers.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

class QThread;

class THistoryModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TimeColumn, AgentColumn, KindColumn, MsgColumn, DurationColumn, ReportColumn };
    static constexpr int kColumns = 6;
    // "Information", "Warning", "Error", "Question".
    static QString KindText(int kind);

    explicit THistoryModel(QObject *parent = nullptr);
    ~THistoryModel() override;

    // The pictures of the four kinds, then that of a line that did not parse.
    void SetIcons(const QList<QIcon> &icons);

    const THistoryLines &Lines() const { return *m_lines; }
    // All lines anew.
    void SetLines(THistoryLines lines);
    // Lines read from later in the files (appended since): the newest come first.
    void AddNewer(THistoryLines lines);
    // Lines from earlier in the files, read after the later ones.
    void AddOlder(THistoryLines lines);

    // Only the lines of this agent (all when empty), of this kind (all when -1) and holding this
    // text anywhere (ignoring case).
    void SetFilter(const QString &agent, int kind, const QString &text);
    // The line shown in a row, or -1.
    qsizetype LineAt(int row) const;
    THistoryEntry EntryAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Column -1 is the order of the file, newest first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // True while the rows are being sorted aside.
    bool Sorting() const { return !m_sorted; }

signals:
    // A sort aside began (true) or its rows took their order (false).
    void SortingChanged(bool sorting);

private:
    bool Matches(qsizetype line) const;
    bool Before(quint32 a, quint32 b) const;
    // The lines, to be changed: copied first while a sort aside reads them.
    THistoryLines &Writable();
    // The rows filtered anew, then sorted (aside when they are many).
    void Rebuild();
    // Sorts the rows in place now, or begins sorting them aside and leaves them as they are.
    void SortRows();
    void SortAside();
    // The rows shown take the order of rows, each keeping its selection and current row.
    void Rearrange(std::vector<quint32> rows);
    void ResolveAgent();

    std::shared_ptr<THistoryLines> m_lines;
    std::vector<quint32> m_rows; // line numbers in the order shown
    QList<QIcon> m_icons;
    TDateTimeTexts m_dates;
    QString m_agentText;
    qint64 m_agent = -1; // its number among the lines' agents; -1 all, -2 none read yet
    int m_kind = -1;
    QString m_text;
    QByteArray m_needle;                               // the text, when it is plain ASCII
    std::function<bool(QByteArrayView line)> m_search; // looks for it
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QThread *m_sorter = nullptr;
    quint64 m_version = 0; // counts the changes of the rows and their order
    bool m_sorted = true;  // the rows are in the order asked for
};
