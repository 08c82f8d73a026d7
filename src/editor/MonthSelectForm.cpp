/*
 * Lets the user tick months in a dialog. Twelve boxes are created in code and kept in m_boxes in
 * calendar order, so the index of a box is the index of its flag in both SetMonths and Months. The
 * three bulk buttons work on that same list, and the caller reads Months after the dialog is
 * accepted.
 */
#include "editor/MonthSelectForm.h"

#include "editor/CheckBoxes.h"
#include "editor/EditorResources.h"
#include "schedules/SelectionTexts.h"
#include "ui/HelpContext.h"

#include "ui_MonthSelectForm.h"

#include <QCheckBox>
#include <QShowEvent>

TMonthSelectForm::TMonthSelectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TMonthSelectForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 330);
    m_ui->Image1->setPixmap(EditorPicture(QStringLiteral("SCHEDDLGIMAGE")));
    // January to June on the left, July to December on the right.
    for (int m = 1; m <= 12; ++m) {
        auto *box = new QCheckBox(CapitalizedMonthName(m), m_ui->MonthGroup);
        box->setObjectName(QStringLiteral("MonthCB%1").arg(m));
        // Fills column by column: August, m = 8, gets row 7 % 6 = 1 and column 7 / 6 = 1, second
        // on the right.
        m_ui->MonthGrid->addWidget(box, (m - 1) % 6, (m - 1) / 6);
        m_boxes.append(box);
    }
    connect(m_ui->CheckAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(m_boxes, TCheckAll::Check); });
    connect(m_ui->UncheckAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(m_boxes, TCheckAll::Uncheck); });
    connect(m_ui->ToggleAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(m_boxes, TCheckAll::Toggle); });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The Ui class is only forward-declared in the header, so the destructor has to be defined here.
TMonthSelectForm::~TMonthSelectForm() = default;

void TMonthSelectForm::showEvent(QShowEvent *event)
{
    // A show event sent by the window system does not centre again, so the dialog stays where the
    // user moved it.
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TMonthSelectForm::SetMonths(const QList<bool> &flags)
{
    // Missing flags count as false, so an empty list clears all the boxes.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked(flags.value(i));
}

QList<bool> TMonthSelectForm::Months() const
{
    QList<bool> flags;
    for (QCheckBox *box : m_boxes)
        flags.append(box->isChecked());
    return flags;
}
