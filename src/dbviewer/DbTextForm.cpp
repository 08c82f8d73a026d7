/*
 * Loads one file into a plain text editor and writes it back in the form it was found in. The
 * constructor notes line ends and encoding in m_crlf and m_latin1, and Save1Click turns the
 * editor's text back accordingly. The document's modified flag links the rest: it drives the title
 * mark, is cleared by a successful save, and makes closeEvent ask before the window goes.
 */
#include "dbviewer/DbTextForm.h"
#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"
#include "platform/RegularFile.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include "ui_DbTextForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Larger files are no text to edit by hand.
constexpr qint64 MaxTextSize = 32 << 20;

} // namespace

TDbTextForm::TDbTextForm(const QString &path, const QString &text, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TDbTextForm>())
    , m_path(path)
{
    // The passed text counts only while there is no file; an existing file replaces it below.
    QString contents = text;
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        QFile file(path);
        if (QString why; !OpenRegularFile(file, why))
            throw EInOutError(
                QCoreApplication::translate("TDbTextForm", "Cannot open the text file '%1': %2.")
                    .arg(path, why));
        // Checked before readAll, so that an oversized file is never pulled into memory.
        if (file.size() > MaxTextSize)
            throw EInOutError(QCoreApplication::translate(
                                  "TDbTextForm", "The file '%1' is too large to edit (%2 bytes).")
                                  .arg(path)
                                  .arg(file.size()));
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        contents = utf8(bytes);
        if (utf8.hasError()) {
            m_latin1 = true;
            // Latin-1 gives a character to each byte value, so this fallback cannot fail and the
            // bytes can be restored on saving.
            contents = QString::fromLatin1(bytes);
        }
        // The editor works with bare LF; the flag lets Save1Click put the CR back.
        m_crlf = bytes.contains("\r\n");
        contents.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    m_ui->setupUi(this);

    SetHelpContext(this, 960);
    m_ui->TextEdit->setPlainText(contents);
    // A new file with given text starts as modified, so closing it unsaved raises the question.
    // This must follow setPlainText, which resets the flag.
    m_ui->TextEdit->document()->setModified(!exists && !text.isEmpty());
    setWindowTitle(tr("%1[*] - Text Editor").arg(QFileInfo(path).fileName()));
    // The signal is connected only below, so the starting state is copied by hand.
    setWindowModified(m_ui->TextEdit->document()->isModified());
    connect(m_ui->TextEdit->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);
    connect(m_ui->Save1, &QAction::triggered, this, &TDbTextForm::Save1Click);
    connect(m_ui->Close1, &QAction::triggered, this, &QWidget::close);
}

TDbTextForm::~TDbTextForm() = default;

bool TDbTextForm::Save1Click()
{
    QString text = m_ui->TextEdit->toPlainText();
    if (m_crlf)
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // A text that no longer fits the old encoding is written as UTF-8 rather than lose letters.
    const bool latin1 = m_latin1 && std::all_of(text.cbegin(), text.cend(),
                                                [](QChar c) { return c.unicode() < 256; });
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();

    const QString error = TAtomicFile::Replace(m_path, bytes);
    if (!error.isEmpty()) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, tr("Cannot save '%1': %2.").arg(m_path, error),
                   this);
        // The document stays modified, and closeEvent takes this answer as the reason to keep the
        // window open.
        return false;
    }
    // Once a text has gone out as UTF-8, later saves stay with UTF-8.
    m_latin1 = latin1;
    m_ui->TextEdit->document()->setModified(false);
    return true;
}

void TDbTextForm::closeEvent(QCloseEvent *event)
{
    if (m_ui->TextEdit->document()->isModified()) {
        switch (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                           tr("The text of '%1' has changed.\n\nDo you want to save the changes?")
                               .arg(QFileInfo(m_path).fileName()),
                           this)) {
        case TMsgAnswer::Yes:
            if (!Save1Click()) {
                event->ignore();
                return;
            }
            break;
        case TMsgAnswer::No:
            break;
        // Cancel keeps the window and its text.
        default:
            event->ignore();
            return;
        }
    }
    event->accept();
}
