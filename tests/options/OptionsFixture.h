#pragma once

// The Options dialog over a temporary settings store and base folder, with a phonebook written by
// the test and, when asked for, the real SchedMgr on the test's private bus reached through the
// program's own link. The command layer only records what it was asked.

#include "RecordingCommands.h"
#include "SchedMgrRun.h"
#include "TestEnv.h"

#include "bus/SchedMgrLink.h"
#include "options/OptionsForm.h"
#include "settings/TVRegistry.h"

#include <QTest>
#include <QWidget>

#include <memory>

class TListView;

namespace optionstest {

// A phonebook of four entries: two ready for SmartConnect, one without a password, one that
// needs a login after dialing.
extern const char *const Phonebook;

class OptionsFixture
{
public:
    OptionsFixture();
    ~OptionsFixture();

    TTVRegistry &store() { return *m_store; }
    testsupport::TestEnv &env() { return *m_env; }
    void writePhonebook(const QString &text = QString::fromLatin1(Phonebook));
    // Starts SchedMgr and links to it; false when it did not start.
    bool startSchedMgr();
    // The phonebook and SchedMgr: Dial-Up Networking as the dialog sees it.
    bool startWithDialUp()
    {
        writePhonebook();
        return startSchedMgr();
    }
    ISchedMgrLink *link() { return m_link.get(); }
    hqtest::RecordingCommands &commands() { return m_commands; }

    // Makes the dialog, selects the page and shows it, as Headquarters does.
    TOptionsForm &open(TOptionsForm::TPage page);
    TOptionsForm &form() { return *m_form; }
    void closeForm() { m_form.reset(); }

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
    testsupport::SchedMgrRun m_run;
    std::unique_ptr<TSchedMgrLink> m_link;
    hqtest::RecordingCommands m_commands;
    std::unique_ptr<TOptionsForm> m_form;
};

template<class T> T *part(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// Clicks the named button (push, tool, check or radio) as a user would.
void click(QWidget &form, const char *name);
// The captions of a list view's lines, top to bottom.
QStringList captions(TListView *view);
// The events a real double click on a line makes.
void doubleClickLine(TListView *view, int row);
// What keeps the keyboard from reaching every control under the given widgets: a mnemonic letter
// used twice, a label with a mnemonic but no control to go to. Empty when all is well.
QStringList mnemonicFaults(const QList<QWidget *> &scopes);
// Makes the lines with these captions the selection.
void selectLines(TListView *view, const QStringList &lines);

} // namespace optionstest
