#pragma once

// The one prompt service: every message box, question, file dialog and folder browser of the
// program goes through Prompts(). The real service shows Qt dialogs titled with the application's
// title; tests install a scripted service (tests/support/ScriptedPrompts.h) that hands out the
// expected answers in order and fails the test on any prompt it did not expect.

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

enum class TMsgKind { Warning, Error, Information, Confirmation };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesYesToAllNoCancel };
enum class TMsgAnswer { Ok, Cancel, Yes, YesToAll, No };

struct TPrompt
{
    TMsgKind kind = TMsgKind::Information;
    TMsgButtons buttons = TMsgButtons::Ok;
    QString text;
    QString title; // empty: the application title
    QWidget *parent = nullptr;
};

struct TFilePrompt
{
    enum Mode { Open, Save, Folder } mode = Open;
    QString title;
    QString folder;   // the folder shown first
    QString fileName; // the name proposed
    QString filter;   // Qt filter text, "Programs (*.exe);;All files (*)"
    QWidget *parent = nullptr;
};

class TPromptService
{
public:
    virtual ~TPromptService() = default;
    virtual TMsgAnswer Ask(const TPrompt &prompt) = 0;
    // The chosen path; the empty text when the user cancelled.
    virtual QString AskFile(const TFilePrompt &prompt) = 0;
};

// The service in use; the Qt one until another is installed.
TPromptService &Prompts();
// Installs a service (tests); nullptr puts the Qt one back. Returns the previous one.
std::unique_ptr<TPromptService> SetPromptService(std::unique_ptr<TPromptService> service);

// Short forms of Prompts().Ask.
TMsgAnswer MessageBox(TMsgKind kind, TMsgButtons buttons, const QString &text,
                      QWidget *parent = nullptr, const QString &title = {});
void ShowMessage(const QString &text, QWidget *parent = nullptr); // information, OK
