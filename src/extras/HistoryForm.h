#pragma once

// "Run History": the lines of History.dat, newest first, with their time, agent, kind, message,
// duration and report; filtered by agent, by kind and by a text, sorted by a click on a column.
// The newest lines show at once, whatever the size of the file: the rest is read in the
// background and joins them at the bottom. New lines appear as agents append them (the Root
// folder is watched), read from where the last reading stopped. A double click opens the line's
// report; Show Output opens the output of the run a line belongs to. The files the history was
// rotated into are read too, oldest first.

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QModelIndex;
class QThread;
class QTreeView;
class TChangeNotifier;
class THistoryModel;
class THistoryReader;

class THistoryForm final : public QWidget
{
    Q_OBJECT
public:
    explicit THistoryForm(QWidget *parent = nullptr);
    ~THistoryForm() override;

    // Reads what was appended since the last reading and shows it (the folder watch calls it).
    void ReadNewLines();
    QTreeView *View() const { return m_view; }
    THistoryModel *Model() const { return m_model; }
    // True once lines appended from now on are seen.
    bool Following() const;
    // The output log of the run the selected line belongs to, or empty.
    QString SelectedOutput() const;
    // True while the older lines are still being read.
    bool Reading() const { return m_loader != nullptr; }

signals:
    // The whole file is read.
    void ReadingDone();

private:
    void StartReading();
    void AddAgents();
    void ApplyFilter();
    void UpdateCount();
    void HistoryViewDblClick(const QModelIndex &index);
    void HistoryViewChange();
    void ShowOutput1Click();

    std::unique_ptr<THistoryReader> m_reader;
    THistoryModel *m_model;
    QThread *m_loader = nullptr;
    bool m_readAgain = false; // the folder changed while the older lines were read
    qsizetype m_agentsShown = 0;
    QTreeView *m_view;
    QComboBox *m_agentBox;
    QComboBox *m_kindBox;
    QLineEdit *m_searchEdit;
    QLabel *m_countLabel;
    QPushButton *m_showOutputBtn;
    QAction *m_showOutput;
    std::unique_ptr<TChangeNotifier> m_notifier;
};
