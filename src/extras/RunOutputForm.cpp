/*
 * Builds a read-only dialog around one log file: the constructor lays out a heading, a text box
 * and a Close button, then reads the whole file once, so later writes to the log do not show in an
 * open window. When the file cannot be opened, the reason goes into the same box, so Text()
 * returns either the log or that message.
 */
#include "extras/RunOutputForm.h"

#include "ui/HelpContext.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TRunOutputForm::TRunOutputForm(const QString &logFile, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TRunOutputForm"));
    setWindowTitle(tr("Run Output"));
    SetHelpContext(this, 250); // the Run History's topic tells of it
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("RunLbl"));
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading);
    m_text->setObjectName(QStringLiteral("OutputEdit"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QFile file(logFile);
    if (file.open(QIODevice::ReadOnly))
        m_text->setPlainText(QString::fromUtf8(file.readAll())); // kept small by its cap
    else
        m_text->setPlainText(
            tr("The output %1 cannot be read: %2").arg(logFile, file.errorString()));
    m_text->setFocus();
}

QString TRunOutputForm::Text() const
{
    return m_text->toPlainText();
}
