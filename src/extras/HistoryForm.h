#pragma once

// "Run History": the lines of History.dat, newest first, with their time, agent, kind, message,
// duration and report; filtered by agent, by kind and by a text. New lines appear as agents
// append them (the Root folder is watched), read from where the last reading stopped. A double
// click opens the line's report.

#include "exec/HistoryReader.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TChangeNotifier;
class TImageList;
class TListItem;
class TListView;

class THistoryForm final : public QWidget
{
    Q_OBJECT
public:
    explicit THistoryForm(QWidget *parent = nullptr);
    ~THistoryForm() override;

    // Reads what was appended since the last reading and shows it (the folder watch calls it).
    void ReadNewLines();
    TListView *View() const { return m_view; }
    // True once lines appended from now on are seen.
    bool Following() const;

private:
    void Rebuild();
    bool Matches(const THistoryEntry &entry) const;
    void Show(const THistoryEntry &entry, int at);
    void AddAgent(const QString &agent);
    void UpdateCount();
    void HistoryViewDblClick(TListItem *item);

    THistoryReader m_reader;
    std::vector<THistoryEntry> m_entries; // in file order
    TListView *m_view;
    TImageList *m_images;
    QComboBox *m_agentBox;
    QComboBox *m_kindBox;
    QLineEdit *m_searchEdit;
    QLabel *m_countLabel;
    std::unique_ptr<TChangeNotifier> m_notifier;
};
