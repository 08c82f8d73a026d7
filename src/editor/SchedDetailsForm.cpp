/*
 * Shows one schedule read-only, with a preview of its coming runs, and can suspend or resume it.
 * The constructor fills the labels through ShowParameters and the run list through RefreshPreview,
 * which is repeated when the hit count is left with a number other than the rows listed.
 * Suspending changes no content: OK renames the file between its active and suspended names. For a
 * temporary copy that choice is hidden and no rename takes place.
 */
#include "editor/SchedDetailsForm.h"

#include "editor/AgentEntries.h"
#include "editor/EditorResources.h"
#include "hq/TVImageList.h"
#include "schedules/Schedule.h"
#include "schedules/SelectionTexts.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include "ui_SchedDetailsForm.h"

#include <QFile>
#include <QFileInfo>
#include <QShowEvent>

#include <optional>

namespace {

constexpr int kMaxHits = 500;
constexpr int kDefaultHits = 15;

QString NamePart(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void SetupSingleColumn(TListView *view, TImageList *images)
{
    view->addColumn(QString(), 220);
    view->setShowColumnHeaders(false);
    view->setViewStyle(TListView::Details);
    view->setSmallImages(images);
}

} // namespace

TSchedDetailsForm::TSchedDetailsForm(const TSchedule &schedule, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TSchedDetailsForm>())
    , m_schedule(schedule)
    , m_agentImages(new TTVImageList(16, 16, this))
    , m_momentImages(new TImageList(16, 16, this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 310);
    m_agentImages->SetImageSet(TTVImageSet::isAutomation);
    m_momentImages->Add(QIcon(EditorPicture(QStringLiteral("S_MOMENTIMAGES"))));
    SetupSingleColumn(m_ui->AgentsView, m_agentImages);
    SetupSingleColumn(m_ui->FutureView, m_momentImages);
    // Limits the preview to 1 to 500 rows, which also bounds the loop in RefreshPreview.
    m_ui->HitCountEdit->SetMax(kMaxHits);
    m_ui->HitCountEdit->SetMin(1);
    m_ui->HitCountEdit->SetValue(kDefaultHits);
    m_ui->HitCountUpDown->SetAssociate(m_ui->HitCountEdit);
    connect(m_ui->HitCountEdit, &TNumInp::Exited, this, &TSchedDetailsForm::HitCountEditExit);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TSchedDetailsForm::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Also sets m_temporary, which OKBtnClick depends on.
    ShowParameters();
    RefreshPreview();
}

TSchedDetailsForm::~TSchedDetailsForm() = default;

void TSchedDetailsForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TSchedDetailsForm::ShowParameters()
{
    FillAgentEntries(m_ui->AgentsView, m_agentImages, m_schedule);
    m_ui->StartTimeLbl->setText(ShortDateTimeText(m_schedule.StartTime()));
    const QString duration = DurationText(m_schedule.MaxDuration());
    // An empty text leaves the label as the form file has it; the task description below is
    // treated alike.
    if (!duration.isEmpty())
        m_ui->MaxDurationLbl->setText(duration);
    m_ui->ConnectionLbl->setText(ConnectionDisplayText(m_schedule.Connection()));
    if (!m_schedule.TaskDescription().isEmpty())
        m_ui->TaskDescLbl->setText(m_schedule.TaskDescription());

    const QString fileName = m_schedule.FileName();
    // The editor gives this prefix to the copy it makes for its details button, and it must stay
    // the same as kTempPrefix there. Such a file has no lasting name to show or to rename, hence
    // the early return.
    m_temporary = NamePart(fileName).startsWith(QLatin1String("~AS"));
    if (m_temporary) {
        m_ui->DisabledCB->hide();
        return;
    }
    QString shown = ActiveScheduleName(fileName);
    // With the folder "/s/", the file "/s/home/night.ags" is shown as "home/night": the folder
    // goes first, then the suffix of 3 characters and its dot. A schedule elsewhere keeps its full
    // path.
    const QString schedules = TVRegistry().Schedules();
    if (!schedules.isEmpty() && shown.startsWith(schedules, Qt::CaseInsensitive))
        shown = shown.mid(schedules.size());
    const QString suffix = QFileInfo(shown).suffix();
    if (!suffix.isEmpty())
        shown.chop(suffix.size() + 1);
    m_ui->FileNameLbl->SetFileName(shown);
    // A name that differs from its own active form is a suspended one.
    m_ui->DisabledCB->setChecked(ActiveScheduleName(fileName) != fileName);
}

void TSchedDetailsForm::RefreshPreview()
{
    // The hourglass only while the dialog is up; building it is quick enough without.
    std::optional<TBusyCursor> busy;
    if (isVisible())
        busy.emplace();
    TListView *view = m_ui->FutureView;
    view->beginUpdate();
    view->clear();
    const int wanted = m_ui->HitCountEdit->Value();
    TDateTime at = Now();
    while (view->count() < wanted) {
        // Each hit is the starting point for the next search, and 0 means there are no more, so
        // the list may end with fewer rows than wanted.
        at = m_schedule.NextOccurrence(at);
        if (at == 0)
            break;
        view->addItem(ShortDateTimeText(at), 0);
    }
    view->endUpdate();
}

void TSchedDetailsForm::HitCountEditExit()
{
    // Compares with the rows and not with the last number asked for, so a list that ended early is
    // built again each time the field is left.
    if (m_ui->HitCountEdit->Value() != m_ui->FutureView->count())
        RefreshPreview();
}

void TSchedDetailsForm::OKBtnClick()
{
    const QString fileName = m_schedule.FileName();
    if (!m_temporary && !fileName.isEmpty()) {
        // The box picks the name the file should have. QFile::rename does not overwrite, so an
        // existing file of that name makes it fail.
        const QString wanted = m_ui->DisabledCB->isChecked() ? SuspendedScheduleName(fileName)
                                                             : ActiveScheduleName(fileName);
        // A rename that fails leaves the schedule as it was; there is nothing more to do.
        if (wanted != fileName)
            QFile::rename(fileName, wanted);
    }
    accept();
}
