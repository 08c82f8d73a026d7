/*
 * Runs the schedule editor, a child window of the main frame that lends the frame its tool bar and
 * status bar while active. Opening goes from file to m_document to the fields (DocumentToFields);
 * saving validates the fields, settles the file name, refills the document (FieldsToDocument) and
 * writes it. Day, month and moment choices live in m_pages and m_moments, and the text fields
 * merely render them. User edits reach Change, which marks the schedule as changed unless
 * m_loading is set or the window is hidden.
 */
#include "editor/SchedEditForm.h"

#include "contracts/ICommands.h"
#include "contracts/IFrameBars.h"
#include "editor/AgentEntries.h"
#include "editor/AgentSelectForm.h"
#include "editor/DaySelectForm.h"
#include "editor/EditorResources.h"
#include "editor/MomentSelectForm.h"
#include "editor/MonthSelectForm.h"
#include "editor/StartEditForm.h"
#include "hq/TVImageList.h"
#include "platform/Exceptions.h"
#include "schedules/SelectionTexts.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"
#include "ui/MenuMerge.h"
#include "ui/Prompts.h"
#include "ui/ThemeIcons.h"

#include "ui_SchedEditForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>

namespace {

// Marks the private copies made by DetailsBtnClick. SaveSchedule and FollowRename treat such names
// apart, and the details dialog tests for the same text, so the two must change together.
const QString kTempPrefix = QStringLiteral("~AS");

QString NamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name a schedule is shown by: no folder, no extension, no suspension mark.
QString DisplayName(const QString &path)
{
    // Takes off only the last extension: "a.b.ags" is shown as "a.b".
    return QFileInfo(ActiveScheduleName(path)).completeBaseName();
}

// The chosen name with ".ags" in place of any other extension.
QString WithScheduleExtension(const QString &path)
{
    const QString name = NamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // For "/s/night.txt" the name has 9 characters with its dot at 5, so 4 are cut and the result
    // is "/s/night.ags". The search stays within the name, so a dot in a folder is not taken for
    // an extension, and dot > 0 keeps a name like ".x" whole.
    const QString base = dot > 0 ? path.left(path.size() - (name.size() - dot)) : path;
    return base + QStringLiteral(".ags");
}

QList<bool> DaysOf(const TSchedule &document)
{
    // The document counts days from 1 and the list from 0, so day i lands at index i - 1.
    // FieldsToDocument makes the opposite shift.
    QList<bool> days;
    const int count = document.DayExtended() ? 32 : 7;
    for (int i = 1; i <= count; ++i)
        days.append(document.GetDay(i));
    return days;
}

QList<bool> MonthsOf(const TSchedule &document)
{
    QList<bool> months;
    for (int m = 1; m <= 12; ++m)
        months.append(document.GetMonth(m));
    return months;
}

} // namespace

TSchedEditForm::TSchedEditForm(IFrameBars *bars, ICommands *commands, ISchedMgrLink *link,
                               QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TSchedEditForm>())
    , m_lentBars(bars)
    , m_commands(commands)
    , m_link(link)
    , m_frequency(new QButtonGroup(this))
    , m_agentsImages(new TTVImageList(16, 16, this))
    , m_timer1(new QTimer(this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 300);
    SetupComponents();
    // The unit a new schedule starts with, set before any file is read: an editor opened while
    // the frame is hidden shows for the first time only after its file is loaded.
    m_ui->IntervalUnitCombo->setCurrentIndex(iuWeeks);
    // Connected last, so the values set above reach no handler.
    ConnectHandlers();
}

TSchedEditForm::~TSchedEditForm()
{
    // Ends the loan of the bars while m_ui still exists. This also covers an editor deleted
    // without closing, as when OpenInFrame fails to load its file.
    ActivationChanged(false);
}

TSchedEditForm *TSchedEditForm::OpenInFrame(QMdiArea *area, IFrameBars *bars, ICommands *commands,
                                            ISchedMgrLink *link, const QString &path)
{
    auto *editor = new TSchedEditForm(bars, commands, link);
    QMdiSubWindow *window = area->addSubWindow(editor);
    // Closing the sub-window deletes it, and the editor inside goes with it; the caller must not
    // keep the returned pointer beyond that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(editor->windowIcon());
    window->setWindowTitle(editor->windowTitle());
    window->resize(editor->sizeHint() + QSize(8, 32));
    // Comes after addSubWindow, which makes the sub-window the editor's parent, and before show,
    // so the first activation is noticed.
    editor->WatchActivation();
    window->show();
    area->setActiveSubWindow(window);
    if (path.isEmpty()) {
        editor->NewSchedule();
        return editor;
    }
    // OpenSchedule takes its path from m_fileName, so the name has to be set first.
    editor->SetFileName(path);
    try {
        editor->OpenSchedule();
    } catch (...) {
        // A file that cannot be read is not opened: saving the defaults over it would lose it.
        delete window;
        // Deleting the window has deleted the editor too; the caller gets the error and no editor.
        throw;
    }
    return editor;
}

// ---- Set-up

void TSchedEditForm::SetupComponents()
{
    // The frame shows the menus, the tool buttons and the status line of the active child.
    m_ui->MainMenu->hide();
    m_ui->Toolbar->hide();
    m_ui->StatusBar->hide();
    SetGroupIndex(m_ui->File1, 1);
    SetGroupIndex(m_ui->Edit1, 2);
    SetGroupIndex(m_ui->Help1, 5);
    m_ui->Edit1->menuAction()->setVisible(false);
    setWindowIcon(QIcon(EditorPicture(QStringLiteral("SCHEDDLGIMAGE"))));

    QStyle *s = style();
    // The fallback is passed as a function, so the style is asked for its icon only if that
    // function is called.
    const auto icon = [s](const char *theme, QStyle::StandardPixmap fallback) {
        return ThemeActionIcon(theme, [s, fallback] { return s->standardIcon(fallback); });
    };
    m_ui->NewBtn2->setIcon(icon("document-new", QStyle::SP_FileIcon));
    m_ui->OpenBtn->setIcon(icon("document-open", QStyle::SP_DialogOpenButton));
    m_ui->SaveBtn->setIcon(icon("document-save", QStyle::SP_DialogSaveButton));
    m_ui->DetailsBtn->setIcon(icon("document-properties", QStyle::SP_FileDialogContentsView));

    m_agentsImages->SetImageSet(TTVImageSet::isAutomation);
    TListView *agents = m_ui->AgentsView;
    agents->addColumn(QString(), 300);
    agents->setShowColumnHeaders(false);
    agents->setViewStyle(TListView::Details);
    agents->setSmallImages(m_agentsImages);

    const QList<QRadioButton *> choices = {m_ui->FrequencyOneTime, m_ui->FrequencySpecific,
                                           m_ui->FrequencyRepeated, m_ui->FrequencyStartup,
                                           m_ui->FrequencyConnection};
    // The position in this list becomes the button's id, and that one number serves as schedule
    // type and as page of Notebook1. Reordering the buttons, the pages or the type constants alone
    // would break the match.
    for (int i = 0; i < choices.size(); ++i)
        m_frequency->addButton(choices.at(i), i);

    m_ui->IntervalEdit->SetMax(9999);
    m_ui->IntervalEdit->SetMin(1);
    m_ui->IntervalUpDown->SetAssociate(m_ui->IntervalEdit);

    // The Schedule Manager runs these two kinds as well, so they are offered like the others.
    m_ui->Label4->setText(
        tr("This schedule runs each time the Schedule Manager starts with the desktop."));
    m_ui->Label6->setText(
        tr("This schedule runs each time a dial-up connection to the Internet comes up."));

    // A new schedule runs on every day of every month unless the user narrows it.
    m_loading = true;
    for (int page = 0; page < 2; ++page) {
        ShowDays(page);
        ShowMonths(page);
    }
    m_ui->DateLbl->setText(ShortDateText(m_ui->DateEdit1->Value()));
    m_ui->TimeLbl->setText(MomentText(m_ui->TimeEdit1->Value()));
    SetFrequencyIndex(stOneTime);
    FrequencyGroupClick();
    m_loading = false;

    for (QLineEdit *edit :
         {m_ui->MomentEdit, m_ui->DayEdit, m_ui->MonthEdit, m_ui->DayEdit2, m_ui->MonthEdit2})
        edit->installEventFilter(this);
    m_timer1->setInterval(1000);
    // Fills the status line now; the timer does not start until the first showing and then needs a
    // full second for its first tick.
    ShowStatus();
}

void TSchedEditForm::ConnectHandlers()
{
    Ui::TSchedEditForm *ui = m_ui.get();
    // Tests m_commands when the action is triggered, so an editor made without commands has menu
    // items that do nothing.
    const auto command = [this](QAction *action, void (ICommands::*member)()) {
        connect(action, &QAction::triggered, this, [this, member] {
            if (m_commands)
                (m_commands->*member)();
        });
    };
    command(ui->Agent1, &ICommands::NewAgent);
    // Agents are written with their own tools: as on Headquarters' menu, it leads nowhere.
    ui->Agent1->setEnabled(false);
    command(ui->Mission1, &ICommands::NewMission);
    command(ui->Schedule1, &ICommands::NewSched);
    command(ui->DialUp1, &ICommands::NewDialUp);
    command(ui->App1, &ICommands::NewApp);
    command(ui->Open1, &ICommands::Open);
    command(ui->Exit1, &ICommands::Quit);
    command(ui->About1, &ICommands::About);
    // Its F1 is the program's key for help at the topic of what has the focus.
    connect(ui->HelpTopics1, &QAction::triggered, this, [this] {
        // A context of 0 means the focused widget gives no topic, and the editor's own topic is
        // used instead.
        const int context = HelpContextOf(QApplication::focusWidget());
        THelpForm::ShowTopic(context != 0 ? context : HelpContextOf(this));
    });
    connect(ui->NewBtn2, &QToolButton::clicked, this, [this] {
        if (m_commands)
            m_commands->New();
    });
    // Triggers the menu action instead of repeating its work, so both take the same path.
    connect(ui->OpenBtn, &QToolButton::clicked, ui->Open1, &QAction::trigger);
    connect(ui->Save1, &QAction::triggered, this, &TSchedEditForm::Save1Click);
    connect(ui->SaveBtn, &QToolButton::clicked, this, &TSchedEditForm::Save1Click);
    connect(ui->SaveAs1, &QAction::triggered, this, &TSchedEditForm::SaveAs1Click);
    connect(ui->Close1, &QAction::triggered, this, &TSchedEditForm::Close1Click);
    connect(ui->DetailsBtn, &QToolButton::clicked, this, &TSchedEditForm::DetailsBtnClick);

    // idClicked comes from clicks and not from setChecked. Code that calls SetFrequencyIndex must
    // therefore call FrequencyGroupClick itself, as NewSchedule and DocumentToFields do.
    connect(m_frequency, &QButtonGroup::idClicked, this, &TSchedEditForm::FrequencyGroupClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TSchedEditForm::Button2Click);
    connect(ui->AgentsView, &TListView::keyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            Button2Click();
    });
    connect(ui->AgentsView, &TDropListView::OnFileDrop, this, &TSchedEditForm::AgentsViewFileDrop);
    connect(ui->ChangeStartBtn, &QPushButton::clicked, this, &TSchedEditForm::ChangeStartBtnClick);
    connect(ui->MomentBtn, &QToolButton::clicked, this, &TSchedEditForm::MomentBtnClick);
    connect(ui->DayBtn, &QToolButton::clicked, this, [this] { DayBtnClick(0); });
    connect(ui->DayBtn2, &QToolButton::clicked, this, [this] { DayBtnClick(1); });
    connect(ui->MonthBtn, &QToolButton::clicked, this, [this] { MonthBtnClick(0); });
    connect(ui->MonthBtn2, &QToolButton::clicked, this, [this] { MonthBtnClick(1); });
    connect(ui->AdvancedBtn, &QPushButton::clicked, this, &TSchedEditForm::AdvancedBtnClick);

    // This is how the day, month and moment dialogs mark the schedule as changed: they set a text,
    // and textChanged fires if it differs from the old one. Accepting a dialog without altering
    // anything leaves the schedule unchanged.
    for (QLineEdit *edit :
         {ui->MomentEdit, ui->DayEdit, ui->MonthEdit, ui->DayEdit2, ui->MonthEdit2})
        connect(edit, &QLineEdit::textChanged, this, &TSchedEditForm::Change);
    connect(ui->IntervalEdit, &TNumInp::ValueChanged, this, &TSchedEditForm::Change);
    connect(ui->IntervalEdit, &TNumInp::Exited, this, &TSchedEditForm::Change);
    connect(ui->IntervalUnitCombo, &QComboBox::currentIndexChanged, this, &TSchedEditForm::Change);
    // The label follows the date even during loading; Change decides by itself whether this counts
    // as an edit.
    connect(ui->DateEdit1, &TDateEdit::OnChange, this, [this] {
        m_ui->DateLbl->setText(ShortDateText(m_ui->DateEdit1->Value()));
        Change();
    });
    connect(ui->TimeEdit1, &TTimeEdit::OnChange, this, [this] {
        m_ui->TimeLbl->setText(MomentText(m_ui->TimeEdit1->Value()));
        Change();
    });
    connect(m_timer1, &QTimer::timeout, this, &TSchedEditForm::ShowStatus);
}

void TSchedEditForm::WatchActivation()
{
    // Outside a frame the parent is no sub-window and m_subWindow stays null; SetCaption,
    // SiblingWindows and Close1Click allow for that.
    m_subWindow = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!m_subWindow)
        return;
    TLentBars::WatchProgram();
    connect(m_subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                // After closeEvent has ended the loan, a late change of window state must not lend
                // the bars again.
                if (!m_closed)
                    m_lentBars.Follow(now.testFlag(Qt::WindowActive), m_ui->Toolbar,
                                      m_ui->StatusBar);
            });
    // The signal reports later changes only, so a window that is active already is handled here.
    if (m_subWindow->windowState().testFlag(Qt::WindowActive))
        ActivationChanged(true);
}

void TSchedEditForm::ActivationChanged(bool active)
{
    m_lentBars.SetLent(active, m_ui->Toolbar, m_ui->StatusBar);
}

void TSchedEditForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first showing: a child window restored from its icon shows its widget again.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    m_timer1->start();
}

void TSchedEditForm::SetCaption(const QString &caption)
{
    // Both titles are needed: the editor's own is used for the save question and as the proposed
    // file name, the sub-window's is what NewSchedule reads from the siblings.
    setWindowTitle(caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(caption);
}

QList<QMdiSubWindow *> TSchedEditForm::SiblingWindows() const
{
    // Without a sub-window there are no siblings, and the empty list makes an untitled schedule
    // number 1.
    QMdiArea *area = m_subWindow ? m_subWindow->mdiArea() : nullptr;
    return area ? area->subWindowList() : QList<QMdiSubWindow *>();
}

// ---- The schedule and its fields

void TSchedEditForm::NewSchedule()
{
    // Keeps Change from counting the values filled in below as edits. The guard clears the flag on
    // every way out, including an exception.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    // Untitled editors are numbered on from the highest number among the others.
    int highest = 0;
    // With "Schedule1" and "Schedule4" open, the new one becomes "Schedule5"; gaps are not filled.
    // Editors that have a file are passed over, whatever number their name ends in.
    for (QMdiSubWindow *window : SiblingWindows()) {
        auto *other = qobject_cast<TSchedEditForm *>(window->widget());
        if (other && other != this && other->FileName().isEmpty())
            highest = std::max(highest, int(TrailingNumber(window->windowTitle())));
    }
    SetCaption(tr("Schedule%1").arg(highest + 1));
    // Date and time are taken from one value, so they agree even when the next minute falls on the
    // next day.
    const TDateTime start = NextWholeMinute(Now());
    m_ui->DateEdit1->SetValue(start);
    m_ui->TimeEdit1->SetValue(start);
    SetFrequencyIndex(stOneTime);
    FrequencyGroupClick();
    m_advanced.RecycleWhenDone = true;
    m_document.Clear();
    m_fileName.clear();
    // Runs while m_loading is still set, so change signals delivered from the event queue are not
    // taken for edits either.
    QCoreApplication::processEvents();
}

void TSchedEditForm::OpenSchedule()
{
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    SetCaption(DisplayName(m_fileName));
    // If this throws, DocumentToFields does not run and the error goes on to OpenInFrame, which
    // removes the window.
    m_document.LoadFromFile(m_fileName);
    DocumentToFields();
    QCoreApplication::processEvents();
}

void TSchedEditForm::DocumentToFields()
{
    FillAgentEntries(m_ui->AgentsView, m_agentsImages, m_document);
    // The type is set before the rest, and FrequencyGroupClick then turns to its page and enables
    // or disables the start controls.
    SetFrequencyIndex(m_document.ScheduleType());
    FrequencyGroupClick();
    const TDateTime start = m_document.StartTime();
    m_ui->DateEdit1->SetValue(start);
    m_ui->TimeEdit1->SetValue(start);
    const int type = m_document.ScheduleType();
    if (type == stSpecificTimes) {
        m_moments.Clear();
        // Moments are counted from 1 and a negative value marks the end. The test is < 0 because 0
        // is itself a moment, midnight.
        for (int n = 1;; ++n) {
            const TDateTime moment = m_document.GetMoment(n);
            if (moment < 0)
                break;
            m_moments.AddMoment(moment);
        }
        m_ui->MomentEdit->setText(RenderMoments(m_moments));
    }
    if (type == stInterval) {
        m_ui->IntervalEdit->SetValue(m_document.Interval());
        m_ui->IntervalUnitCombo->setCurrentIndex(m_document.IntervalUnit());
    }
    if (type == stSpecificTimes || type == stInterval) {
        // Index 0 belongs to specific times and index 1 to intervals. Only the page of the loaded
        // type is filled; the other keeps what it had.
        TPageSelection &page = m_pages[type == stSpecificTimes ? 0 : 1];
        page.byNumber = m_document.DayExtended();
        page.days = DaysOf(m_document);
        page.months = MonthsOf(m_document);
        ShowDays(type == stSpecificTimes ? 0 : 1);
        ShowMonths(type == stSpecificTimes ? 0 : 1);
    }
    m_advanced.TaskDescription = m_document.TaskDescription();
    m_advanced.MaxDuration = m_document.MaxDuration();
    m_advanced.Connection = m_document.Connection();
    m_advanced.RecycleWhenDone = m_document.RecycleWhenDone();
    m_advanced.Retries = m_document.Retries();
    m_advanced.RetryDelay = m_document.RetryDelay();
    m_advanced.RandomDelay = m_document.RandomDelay();
}

void TSchedEditForm::FieldsToDocument()
{
    // Starts from an empty document, so nothing of an earlier type survives. Only the parts that
    // belong to the chosen type are written below; the fields of the other types keep their values
    // on screen, but they do not reach the file.
    m_document.Clear();
    const TListView *agents = m_ui->AgentsView;
    // Each entry must carry its path as data, since the caption is only for show.
    for (int i = 0; i < agents->count(); ++i)
        m_document.AddAgent(*agents->item(i)->dataAs<QString>());
    const int type = FrequencyIndex();
    m_document.SetScheduleType(type);
    m_document.SetStartTime(ComposeDateTime(m_ui->DateEdit1->Value(), m_ui->TimeEdit1->Value()));
    if (type == stSpecificTimes) {
        for (int i = 0; i < m_moments.Count(); ++i)
            m_document.AddMoment(m_moments.Item(i)->Value);
    }
    if (type == stInterval) {
        m_document.SetInterval(m_ui->IntervalUpDown->Position());
        m_document.SetIntervalUnit(m_ui->IntervalUnitCombo->currentIndex());
    }
    if (type == stSpecificTimes || type == stInterval) {
        const TPageSelection &page = m_pages[type == stSpecificTimes ? 0 : 1];
        m_document.SetDayExtended(page.byNumber);
        // Writes 32 or 7 days to suit the mode just set. A flag missing from the list is written
        // as false.
        for (int i = 1; i <= (page.byNumber ? 32 : 7); ++i)
            m_document.SetDay(i, page.days.value(i - 1));
        for (int m = 1; m <= 12; ++m)
            m_document.SetMonth(m, page.months.value(m - 1));
    }
    m_document.SetTaskDescription(m_advanced.TaskDescription);
    m_document.SetMaxDuration(m_advanced.MaxDuration);
    m_document.SetConnection(m_advanced.Connection);
    m_document.SetRecycleWhenDone(m_advanced.RecycleWhenDone);
    m_document.SetRetries(m_advanced.Retries);
    m_document.SetRetryDelay(m_advanced.RetryDelay);
    m_document.SetRandomDelay(m_advanced.RandomDelay);
}

bool TSchedEditForm::ValidateFields()
{
    // The messages are only marked with QT_TR_NOOP where they stand, and tr translates them here.
    // The false it returns lets each check refuse in one statement.
    const auto refuse = [this](const char *text) {
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok, tr(text), this);
        return false;
    };
    if (m_ui->AgentsView->count() == 0)
        return refuse(QT_TR_NOOP("You must select at least one Mission/Agent."));
    const TDateTime start = ComposeDateTime(m_ui->DateEdit1->Value(), m_ui->TimeEdit1->Value());
    // Only a one-time schedule is held to this, as the other types may have started in the past. A
    // start equal to the current time still passes.
    if (FrequencyIndex() == stOneTime && Now() > start)
        return refuse(QT_TR_NOOP("The 'Start time' value must be greater than the current time."));
    if (FrequencyIndex() == stSpecificTimes && m_moments.Count() == 0)
        return refuse(QT_TR_NOOP("You must specify at least one value in the 'Times' field."));
    return true;
}

bool TSchedEditForm::SaveSchedule(bool saveAs)
{
    // Checks come before any question about names, so a schedule that cannot be saved never brings
    // up the file dialog. A false result means the fields were refused or the user backed out, and
    // nothing has been written.
    if (!ValidateFields())
        return false;
    // Saving under a new name does not depend on the old file, so the check is left out for it.
    if (!saveAs && !FollowRename())
        return false;
    if (m_fileName.isEmpty() || saveAs) {
        TFilePrompt prompt;
        prompt.mode = TFilePrompt::Save;
        prompt.filter = tr("Agent Schedule (*.ags)");
        prompt.parent = this;
        if (!m_fileName.isEmpty()) {
            prompt.fileName = QFileInfo(m_fileName).completeBaseName();
            // With its separator, as the Schedules folder is given: the dialog joins the two.
            prompt.folder = QFileInfo(m_fileName).absolutePath() + QLatin1Char('/');
        } else {
            // An untitled schedule proposes its caption, for example "Schedule5", in the Schedules
            // folder.
            prompt.fileName = windowTitle();
            prompt.folder = TVRegistry().Schedules();
        }
        const QString chosen = Prompts().AskFile(prompt);
        if (chosen.isEmpty())
            return false;
        // Choosing "night" when "night.ags" exists needs the extra question below; choosing the
        // schedule's own file does not.
        const QString named = WithScheduleExtension(chosen);
        // The save dialog asked about the name it was given, not the one the extension makes.
        if (named != chosen && named != m_fileName && QFileInfo::exists(named) &&
            MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNo,
                       tr("%1 already exists.\nDo you want to replace it?").arg(NamePart(named)),
                       this) != TMsgAnswer::Yes)
            return false;
        // Set only once all questions are answered, so backing out leaves the schedule under its
        // former name.
        m_fileName = named;
        m_document.SetFileName(m_fileName);
        SetCaption(DisplayName(m_fileName));
    }
    m_document.SetFileName(m_fileName);
    // The document is refilled only now; a save that is refused or cancelled has not touched its
    // contents.
    FieldsToDocument();
    m_document.SaveToFile();
    QCoreApplication::processEvents();
    // A temporary copy for the details leaves the schedule as changed as it was.
    if (!NamePart(m_fileName).startsWith(kTempPrefix))
        SetChanged(false);
    return true;
}

bool TSchedEditForm::FollowRename()
{
    // There is nothing to follow for an untitled schedule, a temporary copy or a file that is
    // still in place.
    if (m_fileName.isEmpty() || NamePart(m_fileName).startsWith(kTempPrefix) ||
        QFileInfo::exists(m_fileName))
        return true;
    // Suspended or resumed while it was open (the Schedule Manager renames the file): the
    // schedule goes on under its new name, so the edit reaches the one that runs.
    const QString active = ActiveScheduleName(m_fileName);
    // Tries the opposite state: a suspended name looks for its active form, an active name for its
    // suspended one.
    const QString renamed = active != m_fileName ? active : SuspendedScheduleName(m_fileName);
    if (QFileInfo(renamed).isFile()) {
        m_fileName = renamed;
        m_document.SetFileName(m_fileName);
        SetCaption(DisplayName(m_fileName));
        return true;
    }
    // Yes lets the save go on and create the file again under the old name; any other answer makes
    // SaveSchedule stop.
    return MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNo,
                      tr("%1 no longer exists.\nDo you want to save it again under this name?")
                          .arg(NamePart(m_fileName)),
                      this) == TMsgAnswer::Yes;
}

bool TSchedEditForm::Changed() const
{
    // The enabled state of Save1 is the only record of unsaved changes. It should be altered
    // through SetChanged alone, or closing would ask wrongly or not at all.
    return m_ui->Save1->isEnabled();
}

void TSchedEditForm::Change()
{
    // A hidden window cannot be edited by the user, so what happens before the first showing is
    // not counted.
    if (isVisible() && !m_loading)
        SetChanged(true);
}

void TSchedEditForm::SetChanged(bool changed)
{
    m_ui->Save1->setEnabled(changed);
    m_ui->SaveBtn->setEnabled(changed);
}

int TSchedEditForm::FrequencyIndex() const
{
    // Gives -1 when no button is checked, which SetFrequencyIndex accepts as well.
    return m_frequency->checkedId();
}

void TSchedEditForm::SetFrequencyIndex(int index)
{
    if (index < 0) {
        // No choice at all: the group lets go of its one checked button for a moment.
        m_frequency->setExclusive(false);
        for (QAbstractButton *button : m_frequency->buttons())
            button->setChecked(false);
        m_frequency->setExclusive(true);
        return;
    }
    // A type beyond stOnConnection selects the last button, because no button has a higher id.
    m_frequency->button(std::min(index, int(stOnConnection)))->setChecked(true);
}

// ---- Handlers

void TSchedEditForm::FrequencyGroupClick()
{
    // Serves clicks and program changes alike, so the button must already be checked when this
    // runs. With no choice, index -1, the start controls are enabled and the notebook stays on its
    // page.
    const int index = FrequencyIndex();
    // "One time" has the date and time fields on its own page.
    const bool startGroup = index != stOneTime;
    const QList<QWidget *> startControls = {m_ui->Label2, m_ui->DateLbl, m_ui->Label3,
                                            m_ui->TimeLbl, m_ui->ChangeStartBtn};
    for (QWidget *widget : startControls)
        widget->setEnabled(startGroup);
    if (index >= 0)
        m_ui->Notebook1->setCurrentIndex(index);
    Change();
}

void TSchedEditForm::Button2Click()
{
    TAgentSelectForm dialog(this);
    QStringList paths;
    const TListView *agents = m_ui->AgentsView;
    // Passes on the present paths, so the dialog opens with the current selection and its result
    // can replace the whole list.
    for (int i = 0; i < agents->count(); ++i)
        paths.append(*agents->item(i)->dataAs<QString>());
    dialog.SetSelected(paths);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The entries' image indexes point into the dialog's pictures, which come along.
    m_agentsImages->Clear();
    const TImageList *images = dialog.Images();
    // Copied in the same order, so that each entry's ImageIndex still finds its picture.
    for (int i = 0; i < images->Count(); ++i)
        m_agentsImages->Add(images->Icon(i));
    TListView *view = m_ui->AgentsView;
    view->beginUpdate();
    view->clear();
    // The path is stored as the item's data, where FieldsToDocument and the next opening of this
    // dialog look for it.
    for (const TAgentEntry &entry : dialog.Selection())
        view->addItem(entry.Caption, entry.ImageIndex)->data() = entry.Path;
    view->endUpdate();
    Change();
}

void TSchedEditForm::ChangeStartBtnClick()
{
    TStartEditForm dialog(this);
    dialog.SetStart(m_ui->DateEdit1->Value(), m_ui->TimeEdit1->Value());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // No call to Change is needed: both fields emit OnChange, and its handlers update the labels
    // and mark the edit.
    m_ui->DateEdit1->SetValue(dialog.Date());
    m_ui->TimeEdit1->SetValue(dialog.Time());
}

void TSchedEditForm::DayBtnClick(int page)
{
    TDaySelectForm dialog(this);
    // A reference to the stored page, written only after OK, so Cancel leaves the selection as it
    // was.
    TPageSelection &selection = m_pages[page];
    dialog.SetDays(selection.byNumber, selection.days);
    if (dialog.exec() != QDialog::Accepted)
        return;
    selection.byNumber = dialog.ByNumber();
    // Mode and flags must be stored together, since byNumber decides whether the list is read as
    // 32 day numbers or 7 weekdays.
    selection.days = dialog.Days();
    ShowDays(page);
}

void TSchedEditForm::MonthBtnClick(int page)
{
    TMonthSelectForm dialog(this);
    TPageSelection &selection = m_pages[page];
    dialog.SetMonths(selection.months);
    if (dialog.exec() != QDialog::Accepted)
        return;
    selection.months = dialog.Months();
    ShowMonths(page);
}

void TSchedEditForm::MomentBtnClick()
{
    TMomentSelectForm dialog(this);
    dialog.SetMoments(m_moments);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replaces all the moments with the dialog's list, which is in ascending order.
    dialog.GetMoments(m_moments);
    m_ui->MomentEdit->setText(RenderMoments(m_moments));
}

void TSchedEditForm::AdvancedBtnClick()
{
    TAdvSchedForm dialog(m_link, this);
    dialog.SetValues(m_advanced);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_advanced = dialog.Values();
    // Marked by hand, as these settings appear in no field of this window whose signal could do
    // it.
    Change();
}

void TSchedEditForm::DetailsBtnClick()
{
    // The details read a file; a fresh private copy stands in for the schedule as it is now.
    QTemporaryFile temporary(QDir::tempPath() + QLatin1Char('/') + kTempPrefix +
                             QStringLiteral("XXXXXX.tmp"));
    if (!temporary.open())
        throw EInOutError(tr("Cannot make a temporary file in \"%1\": %2")
                              .arg(QDir::tempPath(), temporary.errorString()));
    // Closed so that the save can write to the file by its name; the object keeps that name and
    // the file stays on disk.
    temporary.close();
    const QString copy = temporary.fileName();
    const QString ownName = m_fileName;
    const QString documentName = m_document.FileName();
    // Puts both names back however the method ends: after success, a refused save or an exception.
    // Without it the next save would go to the temporary file.
    const auto restore = qScopeGuard([&] {
        m_fileName = ownName;
        m_document.SetFileName(documentName);
        QFile::remove(copy);
    });
    // With a name set, SaveSchedule(false) asks for none, and the prefix makes it skip the rename
    // check and keep the changed mark. The fields are still validated, so an incomplete schedule
    // shows no details.
    m_fileName = copy;
    m_document.SetFileName(copy);
    // The copy is removed when this method ends, so StartSched has to be done with the file by the
    // time it returns.
    if (SaveSchedule(false) && m_commands)
        m_commands->StartSched(copy);
}

void TSchedEditForm::AgentsViewFileDrop(const QStringList &files)
{
    bool added = false;
    // The call stands left of ||, so it runs for every file; the other way round, the first
    // success would skip the rest.
    for (const QString &file : files)
        added = AddAgentEntry(m_ui->AgentsView, m_agentsImages, file, false) || added;
    if (added)
        Change();
}

void TSchedEditForm::Save1Click()
{
    SaveSchedule(false);
}

void TSchedEditForm::SaveAs1Click()
{
    SaveSchedule(true);
}

void TSchedEditForm::Close1Click()
{
    // The sub-window passes the close on to its widget, so both ways end in closeEvent and its
    // question.
    if (m_subWindow)
        m_subWindow->close();
    else
        close();
}

bool TSchedEditForm::CloseQuery()
{
    if (!Changed())
        return true;
    switch (MessageBox(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                       tr("Save changes to '%1'?").arg(windowTitle()), this)) {
    case TMsgAnswer::Yes:
        // The result of the save decides: refused fields or a cancelled file dialog keep the
        // window open.
        return SaveSchedule(false);
    case TMsgAnswer::No:
        return true;
    default:
        return false;
    }
}

void TSchedEditForm::closeEvent(QCloseEvent *event)
{
    // Refused until the question is answered, so a save that fails keeps the window.
    event->ignore();
    if (!CloseQuery())
        return;
    event->accept();
    // Set before the loan ends, so the handler in WatchActivation ignores state changes that
    // arrive while the window goes away.
    m_closed = true;
    m_timer1->stop();
    ActivationChanged(false);
    emit Closed();
}

bool TSchedEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but a key press, and any key other than Enter or Space, goes on as usual, so Tab
    // still moves between the fields.
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return QMainWindow::eventFilter(watched, event);
    // Enter or Space in a selection field opens its dialog.
    if (watched == m_ui->MomentEdit)
        m_ui->MomentBtn->click();
    else if (watched == m_ui->DayEdit)
        m_ui->DayBtn->click();
    else if (watched == m_ui->MonthEdit)
        m_ui->MonthBtn->click();
    else if (watched == m_ui->DayEdit2)
        m_ui->DayBtn2->click();
    else if (watched == m_ui->MonthEdit2)
        m_ui->MonthBtn2->click();
    else
        return QMainWindow::eventFilter(watched, event);
    // The key is used up here and does not reach the field as well.
    return true;
}

// ---- Texts shown

QLineEdit *TSchedEditForm::DayEditOf(int page) const
{
    // Page 0 is that of specific times and page 1 that of intervals, as in m_pages.
    return page == 0 ? m_ui->DayEdit : m_ui->DayEdit2;
}

QLineEdit *TSchedEditForm::MonthEditOf(int page) const
{
    return page == 0 ? m_ui->MonthEdit : m_ui->MonthEdit2;
}

void TSchedEditForm::ShowDays(int page)
{
    const TPageSelection &selection = m_pages[page];
    // The text is always made from the stored flags and never read back. Setting it also triggers
    // Change through textChanged, which is why DayBtnClick does not call that itself.
    DayEditOf(page)->setText(selection.byNumber ? RenderDayNumbers(selection.days)
                                                : RenderWeekdays(selection.days));
}

void TSchedEditForm::ShowMonths(int page)
{
    MonthEditOf(page)->setText(RenderMonths(m_pages[page].months));
}

void TSchedEditForm::ShowStatus()
{
    // Repeated by the one-second timer; the bar is hidden in the editor itself and seen when the
    // frame borrows it.
    m_ui->StatusBar->showMessage(ShortDateTimeText(Now()));
}
