/*
 * Shows an error with its details folded away, and sizes itself by hand instead of through a
 * layout. Each show first fits the labels to their texts and then folds the dialog to the height
 * of its panel; the button switches between that height and the one that includes the details.
 */
#include "app/ExceptionForm.h"
#include "ui/HelpContext.h"

#include "ui_ExceptionForm.h"

#include <QApplication>
#include <QStyle>

TExceptionForm::TExceptionForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)
    , m_ui(std::make_unique<Ui::TExceptionForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 950);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    QPalette memo = m_ui->DetailsMemo->palette();
    memo.setColor(QPalette::Base, palette().color(QPalette::Button));
    m_ui->DetailsMemo->setPalette(memo);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->DetailsBtn, &QPushButton::clicked, this, &TExceptionForm::DetailsBtnClick);
}

TExceptionForm::~TExceptionForm() = default;

void TExceptionForm::SetDetails(const QString &text)
{
    m_ui->DetailsMemo->setPlainText(text);
}

void TExceptionForm::ShowDetails(const QString &details, QWidget *owner)
{
    // Must be on the heap and is not deleted here: WA_DeleteOnClose frees it once it is closed.
    auto *form = new TExceptionForm(owner);
    form->SetDetails(details);
    form->exec();
}

void TExceptionForm::showEvent(QShowEvent *event)
{
    // Runs before the base class handles the event, so the size is settled first.
    FormShow();
    QDialog::showEvent(event);
}

void TExceptionForm::FormShow()
{
    setWindowTitle(QApplication::applicationDisplayName());
    m_ui->DetailsBtn->setText(tr("&Details >>"));
    FitTexts();
    // Needs the panel height FitTexts has just set. bottom() is the last row inside the panel:
    // with 107 the height is 107 + 1 + 11 = 119, a margin of 11 below it.
    SetClientHeight(m_ui->Panel1->geometry().bottom() + 1 + 11);
}

// The form is laid out for the English texts: a longer translation (or a larger font) makes its
// labels taller, and the panel and what lies below it move down by as much as they need.
void TExceptionForm::FitTexts()
{
    auto grow = [](QWidget *widget, int by) {
        widget->resize(widget->width(), widget->height() + by);
    };
    auto moveDown = [](QWidget *widget, int by) { widget->move(widget->x(), widget->y() + by); };
    // Growth is measured from the present height, so showing the dialog again adds nothing. A
    // label that reports no height for its width (-1) does not grow either.
    const int first =
        qMax(0, m_ui->Label1->heightForWidth(m_ui->Label1->width()) - m_ui->Label1->height());
    grow(m_ui->Label1, first);
    moveDown(m_ui->Label3, first);
    grow(m_ui->Label3,
         qMax(0, m_ui->Label3->heightForWidth(m_ui->Label3->width()) - m_ui->Label3->height()));
    // Free rows below the lower label. In a panel 100 high with the label's bottom at 95, 4 are
    // left; if the icon sits at 10, the panel grows by 6 to match that margin.
    const int spare = m_ui->Panel1->height() - 1 - m_ui->Label3->geometry().bottom();
    const int panel = qMax(0, m_ui->Image1->y() - spare); // keep the designed margin below
    grow(m_ui->Panel1, panel);
    moveDown(m_ui->Bevel1, panel);
    moveDown(m_ui->DetailsMemo, panel);
}

void TExceptionForm::DetailsBtnClick()
{
    // The caption is the only record of whether the details are open, so this text must stay the
    // same as the one set in FormShow and below.
    if (m_ui->DetailsBtn->text() == tr("&Details >>")) {
        SetClientHeight(m_ui->DetailsMemo->geometry().bottom() + 1 + 11);
        m_ui->DetailsBtn->setText(tr("No &Details"));
    } else {
        SetClientHeight(m_ui->Panel1->geometry().bottom() + 1 + 11);
        m_ui->DetailsBtn->setText(tr("&Details >>"));
    }
}

void TExceptionForm::SetClientHeight(int height)
{
    // The width stays as it is, and the fixed size keeps the user from resizing the dialog.
    setFixedSize(width(), height);
}
