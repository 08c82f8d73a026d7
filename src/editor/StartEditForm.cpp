/*
 * Lets the user pick a date and a time, kept in two edit fields that SetStart fills and Date and
 * Time read back. Each opening loads a picture strip and plays it once on a timer. Closing stops
 * the timer and drops the strip.
 */
#include "editor/StartEditForm.h"

#include "editor/EditorResources.h"
#include "ui/HelpContext.h"

#include "ui_StartEditForm.h"

#include <QPainter>
#include <QShowEvent>
#include <QTimer>

namespace {
constexpr int kFrameSize = 32;
constexpr int kLastFrame = 2;
} // namespace

TStartEditForm::TStartEditForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TStartEditForm>())
    , m_animation(new QTimer(this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 330);
    m_animation->setInterval(500);
    // Frame 0 is drawn on showing, frame 1 after 500 ms and frame 2 after 1000 ms, where the timer
    // stops and the last picture stays.
    connect(m_animation, &QTimer::timeout, this, [this] {
        DrawFrame(m_frame + 1);
        if (m_frame >= kLastFrame)
            m_animation->stop();
    });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TStartEditForm::~TStartEditForm() = default;

void TStartEditForm::SetStart(TDateTime date, TDateTime time)
{
    m_ui->DateEdit1->SetValue(date);
    m_ui->TimeEdit1->SetValue(time);
}

TDateTime TStartEditForm::Date() const
{
    return m_ui->DateEdit1->Value();
}

TDateTime TStartEditForm::Time() const
{
    return m_ui->TimeEdit1->Value();
}

void TStartEditForm::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not replay the animation or move the window.
    if (!event->spontaneous()) {
        m_strip = EditorPicture(QStringLiteral("STARTIMAGES"));
        DrawFrame(0);
        m_animation->start();
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// Both accept and reject end here, so either button releases the strip.
void TStartEditForm::done(int result)
{
    m_animation->stop();
    m_strip = QPixmap();
    QDialog::done(result);
}

// One frame of the strip over the button face.
void TStartEditForm::DrawFrame(int frame)
{
    m_frame = frame;
    QPixmap picture(kFrameSize, kFrameSize);
    picture.fill(palette().color(QPalette::Button));
    QPainter painter(&picture);
    // Frame 2 is copied from x = 64; the fill shows through transparent pixels.
    painter.drawPixmap(0, 0, m_strip, frame * kFrameSize, 0, kFrameSize, kFrameSize);
    painter.end();
    m_ui->Image1->setPixmap(picture);
}
