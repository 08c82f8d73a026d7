/*
 * Lets the user pick days by weekday name or by day number, on two notebook pages chosen by a pair
 * of radio buttons. The boxes are created in code, and their position in m_nameBoxes or
 * m_numberBoxes is the index of their flag in SetDays and Days. The radio buttons hold the mode:
 * ByNumber reads it, and the page shown, the three bulk buttons and the result all follow from it.
 */
#include "editor/DaySelectForm.h"

#include "editor/CheckBoxes.h"
#include "editor/EditorResources.h"
#include "schedules/SelectionTexts.h"
#include "ui/HelpContext.h"

#include "ui_DaySelectForm.h"

#include <QCheckBox>
#include <QShowEvent>

TDaySelectForm::TDaySelectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TDaySelectForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 330);
    m_ui->Image1->setPixmap(EditorPicture(QStringLiteral("SCHEDDLGIMAGE")));
    // Sunday to Wednesday on the left, Thursday to Saturday on the right.
    for (int day = 1; day <= 7; ++day) {
        auto *box = new QCheckBox(CapitalizedDayName(day), m_ui->DayOfWeek);
        box->setObjectName(QStringLiteral("DayNameCB%1").arg(day));
        // Fills column by column: day 5, Thursday, gets row 4 % 4 = 0 and column 4 / 4 = 1, the
        // top of the right column.
        m_ui->DayOfWeekGrid->addWidget(box, (day - 1) % 4, (day - 1) / 4);
        m_nameBoxes.append(box);
    }
    // Row 4 lies below the four rows in use and takes the spare height, so the boxes stay together
    // at the top.
    m_ui->DayOfWeekGrid->setRowStretch(4, 1);
    // "1" to "31" in rows of seven, then "Last".
    for (int n = 1; n <= 32; ++n) {
        auto *box = new QCheckBox(n == 32 ? tr("Last") : QString::number(n), m_ui->DayNum);
        box->setObjectName(QStringLiteral("DayNumCB%1").arg(n));
        // Fills row by row: n = 32 gets row 31 / 7 = 4 and column 31 % 7 = 3, right after "31".
        m_ui->DayNumGrid->addWidget(box, (n - 1) / 7, (n - 1) % 7);
        m_numberBoxes.append(box);
    }
    m_ui->ByNameRB->setChecked(true);
    // The signal also comes from the button being switched off; reacting only to the one switched
    // on shows the page once per change.
    const auto showPage = [this](bool on) {
        if (on)
            ShowPage();
    };
    connect(m_ui->ByNameRB, &QRadioButton::toggled, this, showPage);
    connect(m_ui->ByNumberRB, &QRadioButton::toggled, this, showPage);
    connect(m_ui->CheckAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(PageBoxes(ByNumber()), TCheckAll::Check); });
    connect(m_ui->UncheckAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(PageBoxes(ByNumber()), TCheckAll::Uncheck); });
    connect(m_ui->ToggleAllBtn, &QPushButton::clicked, this,
            [this] { CheckAll(PageBoxes(ByNumber()), TCheckAll::Toggle); });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ShowPage();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
TDaySelectForm::~TDaySelectForm() = default;

void TDaySelectForm::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; centring then would move a dialog the user had placed.
    if (!event->spontaneous())
        CentreOnScreen(this);
    QDialog::showEvent(event);
}

QList<QCheckBox *> &TDaySelectForm::PageBoxes(bool byNumber)
{
    return byNumber ? m_numberBoxes : m_nameBoxes;
}

const QList<QCheckBox *> &TDaySelectForm::PageBoxes(bool byNumber) const
{
    return byNumber ? m_numberBoxes : m_nameBoxes;
}

void TDaySelectForm::SetDays(bool byNumber, const QList<bool> &flags)
{
    (byNumber ? m_ui->ByNumberRB : m_ui->ByNameRB)->setChecked(true);
    CheckAll(PageBoxes(!byNumber), TCheckAll::Uncheck);
    const QList<QCheckBox *> &boxes = PageBoxes(byNumber);
    // Runs over the boxes, not the flags: value(i) gives false past the end, so a short or empty
    // list leaves the remaining boxes unchecked.
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(flags.value(i));
    ShowPage();
}

bool TDaySelectForm::ByNumber() const
{
    return m_ui->ByNumberRB->isChecked();
}

QList<bool> TDaySelectForm::Days() const
{
    // Takes the chosen page alone, so ticks left on the other one do not reach the result.
    QList<bool> flags;
    for (QCheckBox *box : PageBoxes(ByNumber()))
        flags.append(box->isChecked());
    return flags;
}

void TDaySelectForm::ShowPage()
{
    m_ui->DayNotebook->setCurrentWidget(ByNumber() ? m_ui->DayNum : m_ui->DayOfWeek);
}
