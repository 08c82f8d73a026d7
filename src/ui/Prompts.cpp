/*
 * Puts questions and file choices to the user through one replaceable service, held in a
 * function-level static. MessageBox and ShowMessage pack their arguments into a TPrompt for the
 * service now installed. The Qt service builds a box from the prompt's kind and button set and
 * turns the clicked button back into an answer; for files it picks the Qt dialog by the prompt's
 * mode.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString titleOf(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

QMessageBox::Icon iconOf(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Confirmation:
        return QMessageBox::Question;
    case TMsgKind::Information:
        break;
    }
    return QMessageBox::Information;
}

// The Qt dialogs, titled with the application's title.
class TQtPrompts final : public TPromptService
{
public:
    TMsgAnswer Ask(const TPrompt &prompt) override
    {
        QMessageBox box(iconOf(prompt.kind), titleOf(prompt.title), prompt.text,
                        QMessageBox::NoButton, prompt.parent);
        QList<std::pair<QAbstractButton *, TMsgAnswer>> answers;
        // Each button is kept with its answer, since the box reports a click as a button pointer.
        const auto add = [&](const QString &text, QMessageBox::ButtonRole role, TMsgAnswer answer) {
            answers.append({box.addButton(text, role), answer});
        };
        switch (prompt.buttons) {
        case TMsgButtons::Ok:
            add(QMessageBox::tr("OK"), QMessageBox::AcceptRole, TMsgAnswer::Ok);
            break;
        case TMsgButtons::OkCancel:
            add(QMessageBox::tr("OK"), QMessageBox::AcceptRole, TMsgAnswer::Ok);
            add(QMessageBox::tr("Cancel"), QMessageBox::RejectRole, TMsgAnswer::Cancel);
            break;
        case TMsgButtons::YesNo:
            add(QMessageBox::tr("&Yes"), QMessageBox::YesRole, TMsgAnswer::Yes);
            add(QMessageBox::tr("&No"), QMessageBox::NoRole, TMsgAnswer::No);
            break;
        case TMsgButtons::YesNoCancel:
            add(QMessageBox::tr("&Yes"), QMessageBox::YesRole, TMsgAnswer::Yes);
            add(QMessageBox::tr("&No"), QMessageBox::NoRole, TMsgAnswer::No);
            add(QMessageBox::tr("Cancel"), QMessageBox::RejectRole, TMsgAnswer::Cancel);
            break;
        case TMsgButtons::YesYesToAllNoCancel:
            add(QMessageBox::tr("&Yes"), QMessageBox::YesRole, TMsgAnswer::Yes);
            add(QMessageBox::tr("Yes to &All"), QMessageBox::YesRole, TMsgAnswer::YesToAll);
            add(QMessageBox::tr("&No"), QMessageBox::NoRole, TMsgAnswer::No);
            add(QMessageBox::tr("Cancel"), QMessageBox::RejectRole, TMsgAnswer::Cancel);
            break;
        }
        // The first button added is OK or Yes in every set. A new set without a case above would
        // leave the list empty, and first() needs an element.
        box.setDefaultButton(qobject_cast<QPushButton *>(answers.first().first));
        box.exec();
        for (const auto &[button, answer] : answers) {
            if (box.clickedButton() == button)
                return answer;
        }
        // Closed with Escape or the title bar: the most cautious answer the box offers.
        const bool hasCancel =
            prompt.buttons != TMsgButtons::Ok && prompt.buttons != TMsgButtons::YesNo;
        // So YesNoCancel gives Cancel, YesNo gives No, and a lone OK gives Ok.
        if (hasCancel)
            return TMsgAnswer::Cancel;
        return prompt.buttons == TMsgButtons::YesNo ? TMsgAnswer::No : TMsgAnswer::Ok;
    }

    // Folder "/a" or "/a/" with the name "b.exe" proposes "/a/b.exe"; an empty folder leaves the
    // bare name, without a slash that would point it at the root.
    QString AskFile(const TFilePrompt &prompt) override
    {
        const QString title = titleOf(prompt.title);
        // The proposed path: folder and name joined, whether or not the folder ends with "/".
        const QString path = prompt.folder.isEmpty() || prompt.folder.endsWith(QLatin1Char('/'))
                                 ? prompt.folder + prompt.fileName
                                 : prompt.folder + QLatin1Char('/') + prompt.fileName;
        switch (prompt.mode) {
        case TFilePrompt::Open:
            return QFileDialog::getOpenFileName(prompt.parent, title, path, prompt.filter);
        case TFilePrompt::Save:
            return QFileDialog::getSaveFileName(prompt.parent, title, path, prompt.filter);
        case TFilePrompt::Folder:
            break;
        }
        // Folder mode uses neither the proposed name nor the filter.
        return QFileDialog::getExistingDirectory(prompt.parent, title, prompt.folder);
    }
};

// Returns the owning pointer itself, so that SetPromptService can replace the service.
std::unique_ptr<TPromptService> &current()
{
    static std::unique_ptr<TPromptService> service = std::make_unique<TQtPrompts>();
    return service;
}

} // namespace

// The reference holds while this service stays installed; once replaced, it belongs to the caller
// of SetPromptService.
TPromptService &Prompts()
{
    return *current();
}

std::unique_ptr<TPromptService> SetPromptService(std::unique_ptr<TPromptService> service)
{
    // The old service is moved out first, or the assignment below would destroy it. A null
    // argument makes a new Qt service, so Prompts() has one to dereference.
    std::unique_ptr<TPromptService> previous = std::move(current());
    current() = service ? std::move(service) : std::make_unique<TQtPrompts>();
    return previous;
}

TMsgAnswer MessageBox(TMsgKind kind, TMsgButtons buttons, const QString &text, QWidget *parent,
                      const QString &title)
{
    return Prompts().Ask(TPrompt{kind, buttons, text, title, parent});
}

void ShowMessage(const QString &text, QWidget *parent)
{
    MessageBox(TMsgKind::Information, TMsgButtons::Ok, text, parent);
}
