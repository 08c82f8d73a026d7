#pragma once

// The Schedule Editor: a child window of the frame in which one schedule is made or changed,
// which missions or agents it runs, how often and from when. It lends its tool buttons and status
// line to the frame while it is the active child, and asks before a changed schedule is closed.

#include "contracts/ISchedEditor.h"
#include "editor/AdvSchedForm.h"
#include "schedules/MomentList.h"
#include "schedules/Schedule.h"
#include "ui/LentBars.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class ICommands;
class IFrameBars;
class ISchedMgrLink;
class QButtonGroup;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class TTVImageList;

namespace Ui {
class TSchedEditForm;
}

class TSchedEditForm final : public QMainWindow, public ISchedEditor
{
    Q_OBJECT
public:
    // Any of the three may be null (a window without a frame, commands or Schedule Manager).
    TSchedEditForm(IFrameBars *bars, ICommands *commands, ISchedMgrLink *link,
                   QWidget *parent = nullptr);
    ~TSchedEditForm() override;

    // An editor in its own child window of the frame's area, shown; path empty: a new untitled
    // schedule, else the schedule file is loaded.
    static TSchedEditForm *OpenInFrame(QMdiArea *area, IFrameBars *bars, ICommands *commands,
                                       ISchedMgrLink *link, const QString &path);

    // ISchedEditor
    QString FileName() const override { return m_fileName; }
    bool CloseQuery() override;

    void SetFileName(const QString &path) { m_fileName = path; }
    void NewSchedule();
    void OpenSchedule();
    bool ValidateFields();
    bool SaveSchedule(bool saveAs);
    // Before a save: the file renamed meanwhile (suspended or resumed) is followed; one that is
    // gone is written again only when the user says so.
    bool FollowRename();
    void FieldsToDocument();
    void DocumentToFields();
    // Whether the schedule has changes that are not saved (the Save command's state).
    bool Changed() const;
    const TSchedule &Document() const { return m_document; }
    int FrequencyIndex() const;

    // Handlers
    void FrequencyGroupClick();
    void Button2Click();
    void ChangeStartBtnClick();
    void DayBtnClick(int page);
    void MonthBtnClick(int page);
    void MomentBtnClick();
    void AdvancedBtnClick();
    void DetailsBtnClick();
    void AgentsViewFileDrop(const QStringList &files);
    void Save1Click();
    void SaveAs1Click();
    void Close1Click();

signals:
    // The window has been closed and is about to go.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The day and month selections of the "Specific" (0) and "Repeated" (1) pages.
    struct TPageSelection
    {
        QList<bool> days = QList<bool>(32, true);
        bool byNumber = false;
        QList<bool> months = QList<bool>(12, true);
    };

    void SetupComponents();
    void ConnectHandlers();
    void WatchActivation();
    void ActivationChanged(bool active);
    void SetCaption(const QString &caption);
    void SetFrequencyIndex(int index);
    void Change();
    void SetChanged(bool changed);
    void ShowDays(int page);
    void ShowMonths(int page);
    void ShowStatus();
    QLineEdit *DayEditOf(int page) const;
    QLineEdit *MonthEditOf(int page) const;
    QList<QMdiSubWindow *> SiblingWindows() const;

    std::unique_ptr<Ui::TSchedEditForm> m_ui;
    TLentBars m_lentBars;
    ICommands *m_commands;
    ISchedMgrLink *m_link;
    QPointer<QMdiSubWindow> m_subWindow;
    bool m_closed = false;
    bool m_shown = false;

    TSchedule m_document;
    TMomentList m_moments;
    TPageSelection m_pages[2];
    TAdvancedValues m_advanced;
    QString m_fileName;
    bool m_loading = false;

    QButtonGroup *m_frequency;
    TTVImageList *m_agentsImages;
    QTimer *m_timer1;
};
