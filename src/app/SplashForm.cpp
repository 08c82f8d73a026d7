#include "app/SplashForm.h"

#include "app/Logo.h"

#include "ui_SplashForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
QPointer<TSplashForm> g_splash;
}

TSplashForm::TSplashForm(int delayMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::TSplashForm>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());
    m_ui->VersionLabel->setText(tr("Version %1").arg(QStringLiteral(TOLVANE_VERSION)));
    g_splash = this;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
    QTimer::singleShot(qMax(delayMs, 0), this, &QWidget::close);
    show();
}

TSplashForm::~TSplashForm() = default;

TSplashForm *TSplashForm::Instance()
{
    return g_splash.data();
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(0x0f, 0x23, 0x45));
    sky.setColorAt(1, QColor(0x1d, 0x4e, 0x89));
    painter.fillRect(rect(), sky);
    // A soft arc of light behind the mark.
    painter.setPen(QPen(QColor(255, 255, 255, 28), 2));
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(QPointF(90, 118), 70.0 + 26 * i, 70.0 + 26 * i);
    PaintLogo(painter, QRectF(40, 68, 100, 100));
}
