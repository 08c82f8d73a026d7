/*
 * Fills in the about dialog and paints its logo at the screen's own resolution.
 */
#include "app/AboutBox.h"

#include "app/Logo.h"
#include "ui/HelpContext.h"

#include "ui_AboutBox.h"

#include <QPainter>
#include <QPixmap>

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAboutBox>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 950);
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 this holds 144 by 144 pixels but still measures 72 by 72 to the painter,
    // which leaves a margin of 4 around the logo.
    QPixmap mark(QSize(72, 72) * ratio);
    mark.setDevicePixelRatio(ratio);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    PaintLogo(painter, QRectF(4, 4, 64, 64));
    painter.end();
    m_ui->ProgramIcon->setPixmap(mark);
    m_ui->Version->setText(tr("Version %1").arg(QStringLiteral(TOLVANE_VERSION)));
}

TAboutBox::~TAboutBox() = default;
