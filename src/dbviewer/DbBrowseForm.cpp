/*
 * Builds the window around a table model and reports in the status bar how many records the file
 * yielded. The table object is made first and handed to the model, the grid takes its rows from
 * there, and the model's signal brings later news of a shrunken file.
 */
#include "dbviewer/DbBrowseForm.h"

#include "dbviewer/DbfModel.h"
#include "dbviewer/DbfTable.h"
#include "ui/HelpContext.h"

#include "ui_DbBrowseForm.h"

#include <QFileInfo>
#include <QHeaderView>

TDbBrowseForm::TDbBrowseForm(const QString &path, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TDbBrowseForm>())
{
    // Read the table before building anything, so a bad file leaves no half-made window.
    auto table = std::make_unique<TDbfTable>(path);
    m_ui->setupUi(this);
    SetHelpContext(this, 960);
    // The model takes over the table and is itself a child of the window, so both live as long as
    // the grid needs them.
    m_model = new TDbfModel(std::move(table), this);
    m_ui->RecordsView->setModel(m_model);
    m_ui->RecordsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->RecordsView->resizeColumnsToContents();
    setWindowTitle(tr("%1 - Database Viewer").arg(QFileInfo(path).fileName()));

    const TDbfTable &t = m_model->Table();
    if (t.Truncated())
        m_ui->StatusBar->showMessage(tr("The table is cut short: %1 of %2 records could be read.")
                                         .arg(t.RecordCount())
                                         .arg(t.DeclaredRecordCount()));
    else
        m_ui->StatusBar->showMessage(t.RecordCount() == 1
                                         ? tr("1 record")
                                         : tr("%n records", nullptr, int(t.RecordCount())));
    // Another program cut the file while it was shown.
    connect(m_model, &TDbfModel::TableShrank, this, [this] {
        // The counts are fetched again here because the model has already taken the smaller record
        // count when it signals.
        m_ui->StatusBar->showMessage(
            tr("The table was cut short while open: %1 of %2 records are still there.")
                .arg(m_model->Table().RecordCount())
                .arg(m_model->Table().DeclaredRecordCount()));
    });
}

TDbBrowseForm::~TDbBrowseForm() = default;
