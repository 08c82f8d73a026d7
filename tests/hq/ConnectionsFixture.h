#pragma once

// Headquarters over a real Schedule Manager: a base folder with its item folders, a phonebook
// written by the test, SchedMgr on the test's private bus reached through the program's own link,
// a command layer that records what it was asked, and the real SmartConnect question.

#include "HQFixture.h"
#include "RecordingCommands.h"
#include "SchedMgrRun.h"

#include "bus/SchedMgrLink.h"
#include "hq/HQForm.h"

#include <QDBusInterface>
#include <QUrl>

#include <functional>
#include <memory>

class QAbstractButton;

namespace conntest {

using hqtest::dropFiles;
using hqtest::renameSelected;

class ConnectionsFixture
{
public:
    ConnectionsFixture();
    ~ConnectionsFixture();

    hqtest::HQFixture &files() { return m_files; }
    TTVRegistry &store() { return m_files.store(); }
    QString base() { return store().Root(); }
    // An executable script below the test's folder; its body follows "#!/bin/sh".
    QString script(const QString &name, const QByteArray &body);
    // rasphone.pbk of the base folder, as a user would write it.
    void writePhonebook(const QString &text);

    // Starts SchedMgr and links to it; false when it did not start.
    bool startSchedMgr();
    // Shows Headquarters with the link (and the Dial-Up Networking tab when it is there) and
    // waits for the connection state it asks for over a link; asShown runs before that has
    // arrived.
    bool showForm(const std::function<void()> &asShown = {});
    bool start() { return startSchedMgr() && showForm(); }
    THQForm &form() { return *m_form; }
    hqtest::RecordingCommands &commands() { return m_commands; }
    // Direct calls on the Schedule Manager's phonebook, past the window.
    QVariant call(const QString &method, const QVariantList &args = {});
    // Dials an entry as the command layer's StartConnect would.
    void connectEntry(const QString &name);

private:
    hqtest::HQFixture m_files;
    testsupport::SchedMgrRun m_run;
    std::unique_ptr<TSchedMgrLink> m_link;
    std::unique_ptr<QDBusInterface> m_phonebook;
    hqtest::RecordingCommands m_commands;
    std::unique_ptr<THQForm> m_form;
};

template<class T> T *part(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

TListItem *itemNamed(TListView *view, const QString &caption);
// Clicks the tab as a user would.
void showTab(THQForm &form, THQForm::TTab tab);
// Makes the items with these captions the selection.
void selectItems(TListView *view, const QStringList &captions);
// Answers the coming SmartConnect questions in turn with these buttons ("YesBtn", "NoBtn",
// "CancelBtn"), ticking "Make this choice permanent" first when asked to; counts them in asked.
void answerSmartConnect(const QStringList &buttons, bool permanent, int *asked);

} // namespace conntest
