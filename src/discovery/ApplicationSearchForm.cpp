/*
 * Runs a dialog that gathers applications into a list and stores that list on request. A search
 * first lists the stored shortcuts and the desktop entries, then starts a worker thread that walks
 * folders for known file names. The worker touches no widget: it leaves matches and the current
 * folder in m_pending under a lock, and PumpTimer collects them on the GUI thread and ends the
 * search once done is set. m_searching tells a running search from a stopped one, m_walking lets
 * the worker go on, and the caption of StopBtn decides what OkBtn and StopBtn do.
 */
#include "discovery/ApplicationSearchForm.h"

#include "ui_ApplicationSearchForm.h"

#include "discovery/FileWalk.h"
#include "platform/DesktopEntries.h"
#include "platform/Drives.h"
#include "platform/FileIcons.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// Functions, not constants: the translation is loaded after static initialisation.
QString NewSearchCaption()
{
    return QCoreApplication::translate("TApplicationSearchForm", "New &Search");
}
QString StopCaption()
{
    return QCoreApplication::translate("TApplicationSearchForm", "&Stop");
}

constexpr int PumpInterval = 50; // ms between hand-overs of the walk's findings

// A function-local static, built on first use. Each form copies the list when it is constructed,
// so a later change reaches only forms made afterwards.
QStringList &DefaultRoots()
{
    static QStringList roots;
    return roots;
}

} // namespace

TApplicationSearchForm::TApplicationSearchForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TApplicationSearchForm>())
    , m_roots(DefaultRoots())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 600);
    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setMinimumWidth(331);
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    // Wide enough for the count, which the designed 50 pixels would cut.
    m_panel2->setMinimumWidth(qMax(50, m_panel2->fontMetrics().horizontalAdvance(
                                           tr("%n application(s) found", nullptr, 9999)) +
                                           8));
    m_ui->StatusBar->addWidget(m_panel1, 1);
    m_ui->StatusBar->addWidget(m_panel2);

    m_icons = new TImageList(16, 16, this);
    TListView *view = m_ui->FoundLV;
    view->setSmallImages(m_icons);
    // The caption is column 0; the folder and the file name are subitems 0 and 1. AddLine,
    // OkBtnClick and the sorting all count on this order.
    view->addColumn(tr("Application"), 150);
    view->addColumn(tr("In Folder"), 250);
    view->addColumn(tr("Name"), 100);
    view->setViewStyle(TListView::SmallIcons);

    m_ui->NetCheckBox->setEnabled(HasNetworkDrive());
    m_frames = SearchImages();

    // Two timers run during a search: this one moves the picture and the status text, the faster
    // m_pump brings in the findings.
    m_timer1.setInterval(150);
    m_pump.setInterval(PumpInterval);
    connect(&m_timer1, &QTimer::timeout, this, &TApplicationSearchForm::Timer1Timer);
    connect(&m_pump, &QTimer::timeout, this, &TApplicationSearchForm::PumpTimer);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TApplicationSearchForm::OkBtnClick);
    connect(m_ui->StopBtn, &QPushButton::clicked, this, &TApplicationSearchForm::StopBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &TApplicationSearchForm::CancelBtnClick);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &TApplicationSearchForm::RemoveBtnClick);
    connect(m_ui->DetailsBtn, &QPushButton::clicked, this,
            &TApplicationSearchForm::DetailsBtnClick);
    connect(view, &TListView::columnClicked, this, &TApplicationSearchForm::FoundLVColumnClick);
    // The Delete key follows the same limits as the button and does nothing while a search is
    // filling the list.
    connect(view, &TListView::keyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete && !m_searching && m_ui->RemoveBtn->isEnabled())
            RemoveBtnClick();
    });
}

TApplicationSearchForm::~TApplicationSearchForm()
{
    // The worker uses this object, and destroying a std::thread that is still joinable ends the
    // program, so it is joined first.
    StopWalk();
    // The override cursor belongs to the whole application and would outlast a dialog closed in
    // the middle of a search.
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void TApplicationSearchForm::SetDefaultSearchRoots(const QStringList &roots)
{
    DefaultRoots() = roots;
}

QList<QPixmap> TApplicationSearchForm::SearchImages()
{
    // A magnifying glass sweeping over a page, one step per frame.
    QList<QPixmap> frames;
    for (int frame = 0; frame < 9; ++frame) {
        QPixmap pixmap(35, 35);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(96, 96, 96), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(6, 3, 20, 27);
        painter.setPen(QPen(QColor(160, 160, 160), 1));
        for (int y = 8; y < 28; y += 4)
            painter.drawLine(9, y, 23, y);
        // Nine steps of 40 degrees make a full circle, so the last frame leads smoothly into the
        // first. Frame 0 has its centre at (22, 15).
        const double angle = frame * 2 * M_PI / 9;
        const QPointF centre(16 + 6 * std::cos(angle), 15 + 6 * std::sin(angle));
        painter.setPen(QPen(QColor(120, 80, 20), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(5, 5), centre + QPointF(11, 11));
        painter.setPen(QPen(QColor(40, 40, 40), 2));
        painter.setBrush(QColor(170, 210, 255, 160));
        painter.drawEllipse(centre, 7, 7);
        frames.append(pixmap);
    }
    return frames;
}

void TApplicationSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A negative m_frame means that no picture was drawn yet; showing the dialog again keeps the
    // current frame.
    if (m_frame < 0) {
        m_frame = 0;
        DrawFrame();
    }
}

void TApplicationSearchForm::DrawFrame()
{
    m_ui->SearchImage->setPixmap(m_frames.value(qMax(0, m_frame)));
}

// ---- Searching

void TApplicationSearchForm::OkBtnClick()
{
    // Until a search has ended, StopBtn does not carry the New Search caption and this button
    // starts the search. Afterwards the same button stores the list and closes the dialog.
    if (m_ui->StopBtn->text() != NewSearchCaption()) {
        if (!m_searching)
            StartSearch();
        return;
    }
    QList<TFoundApp> lines;
    for (int i = 0; i < m_ui->FoundLV->count(); ++i) {
        const TListItem *item = m_ui->FoundLV->item(i);
        lines.append({item->caption(), item->subItem(0), item->subItem(1)});
    }
    m_apps.Store(TVRegistry(), lines);
    accept();
}

// Prepares the list and the buttons, then starts the worker. No earlier worker may still be
// joinable, since assigning to such a std::thread ends the program; PumpTimer joins it before New
// Search is offered.
void TApplicationSearchForm::StartSearch()
{
    m_ui->DoingWhatLbl->setText(tr("Searching for applications..."));
    // Must come before the names are collected for the walk below, as they are taken from m_apps.
    m_apps.Read(AppListFileName());
    m_searching = true;
    m_count = 0;
    TListView *view = m_ui->FoundLV;
    view->beginUpdate();
    view->clear();
    // The items refer to icons by index, so both are emptied together.
    m_icons->Clear();
    TTVRegistry &store = TVRegistry();
    const qint32 shortcuts = store.AppCount();
    // Shortcuts are numbered from 1.
    for (qint32 n = 1; n <= shortcuts; ++n) {
        const TInternetApp app = store.GetApp(n);
        if (!IsMailNewsShortcut(app.FileName))
            AddLine(app.Name, app.Folder, app.FileName);
    }
    // Comes after the shortcuts, because it compares against the lines already in the list.
    AddDesktopEntries();
    view->endUpdate();
    m_panel2->setText(tr("Searching..."));
    m_ui->OkBtn->setEnabled(false);
    m_ui->RemoveBtn->setEnabled(false);
    m_ui->StopBtn->setEnabled(true);
    m_ui->StopBtn->setDefault(true);
    view->setFocus();
    // Override cursors stack up, so the flag keeps each one set here paired with one restore.
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_busyCursor = true;
    }

    std::vector<std::string> roots;
    // Given roots replace the drives altogether, and the network check box then has no effect.
    if (!m_roots.isEmpty()) {
        for (const QString &root : m_roots)
            roots.push_back(root.toStdString());
    } else {
        const bool network = m_ui->NetCheckBox->isChecked();
        for (const TDrive &drive : LogicalDrives()) {
            if (!drive.network || network)
                roots.push_back(drive.path.toStdString());
        }
    }
    // The worker receives copies of the names and roots, so it never reads m_apps or the widgets.
    std::vector<std::string> names;
    for (int i = 0; i < m_apps.Count(); ++i)
        names.push_back(m_apps.At(i).FileName.toStdString());
    {
        // Clears what the previous search left. An old done flag would make the first pump end the
        // new search at once.
        std::lock_guard guard(m_pending.lock);
        m_pending.found.clear();
        m_pending.folder.clear();
        m_pending.done = false;
    }
    // Set before the thread starts, or the worker could find it false and skip its roots.
    m_walking = true;
    m_worker = std::thread([this, roots, names] {
        TFileWalk walk;
        walk.SetNames(names);
        walk.OnMatch = [this](const std::string &folder, const std::string &fileName) {
            std::lock_guard guard(m_pending.lock);
            m_pending.found.emplace_back(folder, fileName);
        };
        walk.OnFolder = [this](const std::string &folder) {
            std::lock_guard guard(m_pending.lock);
            m_pending.folder = folder;
        };
        for (const std::string &root : roots) {
            // A stop request also skips the roots not yet begun, and done is still set below so
            // that the pump notices the end.
            if (!m_walking)
                break;
            walk.Walk(root, m_walking);
        }
        std::lock_guard guard(m_pending.lock);
        m_pending.done = true;
    });
    m_pump.start();
    m_timer1.start();
}

void TApplicationSearchForm::StopWalk()
{
    // The flag must fall before the join, which blocks the caller until the walk has noticed it.
    // With no thread left to join, a further call does nothing.
    m_walking = false;
    if (m_worker.joinable())
        m_worker.join();
}

void TApplicationSearchForm::PumpTimer()
{
    std::vector<std::pair<std::string, std::string>> found;
    std::string folder;
    bool done;
    {
        // Swapping the list out keeps the lock short, so the worker does not wait while lines and
        // icons are made. Matches and done are read under the same lock, so the last matches are
        // listed before the search is closed.
        std::lock_guard guard(m_pending.lock);
        found.swap(m_pending.found);
        folder = m_pending.folder;
        done = m_pending.done;
    }
    if (!found.empty()) {
        m_ui->FoundLV->beginUpdate();
        for (const auto &[where, name] : found)
            MatchFound(QString::fromStdString(where), QString::fromStdString(name));
        m_ui->FoundLV->endUpdate();
    }
    // The text is only kept here; Timer1Timer shows it at its own slower pace.
    if (!folder.empty())
        m_statusText = tr("Searching %1").arg(QString::fromStdString(folder));
    emit Progress();
    if (done) {
        StopWalk();
        WalkEnded();
    }
}

void TApplicationSearchForm::AddDesktopEntries()
{
    m_entryPrograms.clear();
    QSet<QString> listed;
    for (int i = 0; i < m_ui->FoundLV->count(); ++i) {
        const TListItem *item = m_ui->FoundLV->item(i);
        // Folder and file name joined form the key, which is why an entry's folder gets its
        // trailing slash below before the comparison.
        listed.insert(item->subItem(0) + item->subItem(1));
    }
    for (const TDesktopEntry &entry : NetworkDesktopEntries()) {
        const QString program = QStandardPaths::findExecutable(entry.Command.first());
        // Noted even for an entry that is skipped as a duplicate, so that the walk does not list
        // its program either. The canonical path resolves symbolic links, so a program reached
        // through a link still matches.
        if (!program.isEmpty())
            m_entryPrograms.insert(QFileInfo(program).canonicalFilePath());
        const QFileInfo file(entry.Path);
        const QString folder = file.absolutePath() + QLatin1Char('/');
        if (listed.contains(folder + file.fileName()))
            continue; // already a shortcut
        const QIcon icon =
            QFileInfo(entry.Icon).isAbsolute() ? QIcon(entry.Icon) : QIcon::fromTheme(entry.Icon);
        AddLine(entry.Name, folder, file.fileName(), icon.pixmap(16, 16));
    }
}

void TApplicationSearchForm::MatchFound(const QString &folder, const QString &fileName)
{
    // A program the desktop entries already brought in is not listed a second time.
    if (m_entryPrograms.contains(QFileInfo(folder + fileName).canonicalFilePath()))
        return;
    for (int i = 0; i < m_apps.Count(); ++i) {
        // Letter case is not part of an application's file name here.
        if (m_apps.At(i).FileName.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        // A file name that already has a shortcut gets no second line; the folder just found is
        // recorded in m_apps instead.
        if (TVRegistry().AppIndexOfFileName(fileName) != 0)
            m_apps.SetFolder(i, folder);
        else
            AddLine(m_apps.At(i).Name, folder, fileName);
        // The first matching name settles it, so one file adds at most one line.
        return;
    }
}

void TApplicationSearchForm::AddLine(const QString &title, const QString &folder,
                                     const QString &fileName, QPixmap icon)
{
    // A line lacking its title, folder or file name is dropped and not counted.
    if (title.isEmpty() || folder.isEmpty() || fileName.isEmpty())
        return;
    ++m_count;
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += fileName;
    // An icon passed in wins, then one from the program itself, then the one for its file type;
    // failing all of them the index is -1.
    if (icon.isNull())
        icon = FileIcons::ExecutableIcon(path, 0, 16);
    if (icon.isNull())
        icon = FileIcons::ShellIcon(path, 16);
    TListItem *item = m_ui->FoundLV->addItem(title, icon.isNull() ? -1 : m_icons->Add(icon));
    item->setSubItems({folder, fileName});
    m_ui->FoundLV->scrollToItem(item);
    ShowCount();
}

void TApplicationSearchForm::ShowCount()
{
    m_panel2->setText(tr("%n application(s) found", nullptr, m_count));
}

void TApplicationSearchForm::WalkEnded()
{
    // Runs after the worker has been joined, for a finished walk and for a stopped one alike.
    m_pump.stop();
    m_timer1.stop();
    // Still set when the walk ran to its end; StopBtnClick clears it beforehand, which leads to
    // the other branch.
    if (m_searching) {
        m_searching = false;
        m_ui->OkBtn->setEnabled(true);
        m_ui->OkBtn->setDefault(true);
        m_statusText = tr("Search is complete");
    } else {
        m_ui->OkBtn->setEnabled(true);
        m_ui->StopBtn->setEnabled(true);
        m_ui->OkBtn->setDefault(true);
        m_statusText = tr("Search stopped");
    }
    m_panel1->setText(m_statusText);
    m_ui->DoingWhatLbl->setText(
        tr("You can now select New Search to restart, or select Next to continue."));
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    m_ui->RemoveBtn->setEnabled(m_count > 0);
    m_ui->NetCheckBox->setEnabled(HasNetworkDrive());
    // This caption is also the sign by which OkBtnClick stores the list instead of starting a
    // search.
    m_ui->StopBtn->setText(NewSearchCaption());
    ShowCount();
    // Sent last, when buttons, count and cursor are already in their final state.
    emit SearchEnded();
}

void TApplicationSearchForm::StopBtnClick()
{
    m_searching = false;
    // Only asks the worker to stop. The pump keeps running, sees done and finishes through
    // WalkEnded, so the window is not blocked meanwhile.
    m_walking = false;
    if (m_ui->StopBtn->text() == NewSearchCaption()) {
        m_ui->StopBtn->setText(StopCaption());
        StartSearch();
    }
}

void TApplicationSearchForm::Timer1Timer()
{
    // After a stop request the timer still ticks until WalkEnded; picture and text stay still in
    // that time.
    if (!m_searching)
        return;
    m_frame = (m_frame + 1) % 9;
    m_panel1->setText(m_statusText);
    DrawFrame();
}

// ---- Leaving

void TApplicationSearchForm::CancelBtnClick()
{
    reject();
}

void TApplicationSearchForm::reject()
{
    // Without a worker to join there is nothing to interrupt, so the dialog closes without a
    // question.
    if (!m_worker.joinable()) {
        QDialog::reject();
        return;
    }
    m_timer1.stop();
    const TMsgAnswer answer = MessageBox(
        TMsgKind::Warning, TMsgButtons::YesNoCancel,
        tr("Pressing Cancel now would terminate the search process.\r\nCancel the search?"), this);
    if (answer == TMsgAnswer::Yes) {
        m_searching = false;
        // WalkEnded is not run on this way out; the destructor gives back the busy cursor.
        m_pump.stop();
        StopWalk();
        QDialog::reject();
        return;
    }
    // The pump goes on while the question is open, so the search may have ended by now, and the
    // animation must not start again then.
    if (m_searching)
        m_timer1.start();
}

// ---- The list

void TApplicationSearchForm::RemoveBtnClick()
{
    TListView *view = m_ui->FoundLV;
    // A single line is removed even when it is not selected.
    if (view->count() == 1) {
        view->clear();
        m_ui->RemoveBtn->setEnabled(false);
    } else if (TListItem *item = view->selectedItem()) {
        view->deleteItem(item);
    }
}

void TApplicationSearchForm::DetailsBtnClick()
{
    TListView *view = m_ui->FoundLV;
    m_details = !m_details;
    view->setViewStyle(m_details ? TListView::Details : TListView::SmallIcons);
    m_ui->DetailsBtn->setText(m_details ? tr("No &Details") : tr("&Details >>"));
    // The other layout places the items elsewhere, so the selected one is brought back into view.
    if (TListItem *item = view->selectedItem())
        view->scrollToItem(item);
    view->setFocus();
}

void TApplicationSearchForm::FoundLVColumnClick(int column)
{
    // A second click on the same column turns the order round; another column starts ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    const bool ascending = m_sortAscending;
    m_ui->FoundLV->sortWith([column, ascending](const TListItem *a, const TListItem *b) {
        // Column 0 is the caption, so column 2, for example, is subitem 1.
        const QString left = column == 0 ? a->caption() : a->subItem(column - 1);
        const QString right = column == 0 ? b->caption() : b->subItem(column - 1);
        const int order = left.compare(right, Qt::CaseInsensitive);
        return ascending ? order : -order;
    });
    m_ui->FoundLV->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
