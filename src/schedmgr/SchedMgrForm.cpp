#include "schedmgr/SchedMgrForm.h"

#include "settings/TVRegistry.h"
#include "ui_SchedMgrForm.h"

#include <QDir>

TSchedMgrForm::TSchedMgrForm(QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TSchedMgrForm>())
{
    m_ui->setupUi(this);
    m_ui->SchedView->sortByColumn(0, Qt::AscendingOrder);
    m_ui->SchedView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_ui->SchedView->header()->setStretchLastSection(false);
    connect(m_ui->Refresh1, &QAction::triggered, this, &TSchedMgrForm::FillSchedView);
    connect(m_ui->AddressCenter1, &QAction::triggered, this,
            &TSchedMgrForm::AddressCenterRequested);
    connect(m_ui->Exit1, &QAction::triggered, this, &TSchedMgrForm::ExitRequested);
}

TSchedMgrForm::~TSchedMgrForm() = default;

void TSchedMgrForm::FillSchedView()
{
    m_ui->SchedView->clear();
    const QString folder = TVRegistry().Schedules();
    const QDir dir(folder);
    if (!QDir::isAbsolutePath(folder) || !dir.exists()) {
        m_ui->SummaryLabel->setText(tr("The Schedules folder %1 does not exist.").arg(folder));
        return;
    }
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.ags")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    int suspended = 0;
    for (const QFileInfo &file : files) {
        QString name = file.completeBaseName();
        if (name.startsWith(QLatin1String("~AS"), Qt::CaseInsensitive))
            continue; // the editor's temporary copy, not a schedule of its own
        const bool isSuspended = name.startsWith(QLatin1Char('&'));
        if (isSuspended) {
            name.remove(0, 1);
            ++suspended;
        }
        auto *item = new QTreeWidgetItem(m_ui->SchedView);
        item->setText(0, name);
        item->setText(1, isSuspended ? tr("Suspended") : tr("Active"));
        item->setData(0, Qt::UserRole, file.absoluteFilePath());
        if (isSuspended)
            item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    const int count = m_ui->SchedView->topLevelItemCount();
    m_ui->SummaryLabel->setText(tr("%1 schedule(s), %2 suspended").arg(count).arg(suspended));
}
