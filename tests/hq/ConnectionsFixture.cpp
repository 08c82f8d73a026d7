/*
 * Builds what the connection tests run against: it writes the phonebook and its scripts into the
 * base folder, starts SchedMgr, links to it and opens Headquarters over that link. A test that
 * wants a connection state calls startSchedMgr before showForm, because showForm hands the window
 * whatever link exists by then, even none. Direct phonebook calls go through the D-Bus interface
 * that startSchedMgr obtains, so they need it to have succeeded. The free functions work the
 * window through object names, captions and mouse clicks.
 */
#include "ConnectionsFixture.h"

#include "ModalDriver.h"

#include "app/SmartConnectPrompt.h"
#include "hq/WrapTabBar.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDBusReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace conntest {

ConnectionsFixture::ConnectionsFixture()
{
    // Dialing tests must not wait for redials.
    store().SetRedial(false);
    store().SetRedialDelay(1);
}

ConnectionsFixture::~ConnectionsFixture()
{
    // The window unregisters through the link, before the link and SchedMgr go.
    m_form.reset();
    // m_run is declared before these members, so SchedMgr itself is destroyed only after this body
    // has ended.
    m_phonebook.reset();
    m_link.reset();
}

QString ConnectionsFixture::script(const QString &name, const QByteArray &body)
{
    const QString path = base() + QStringLiteral("scripts/") + name;
    QDir().mkpath(base() + QStringLiteral("scripts"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void ConnectionsFixture::writePhonebook(const QString &text)
{
    QFile file(base() + QStringLiteral("rasphone.pbk"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the phonebook");
    file.write(text.toUtf8());
}

bool ConnectionsFixture::startSchedMgr()
{
    // After a false result m_link and m_phonebook are still null, so call and connectEntry must
    // not be used.
    if (!m_run.Start())
        return false;
    m_link = std::make_unique<TSchedMgrLink>();
    m_link->Attach();
    m_phonebook = m_run.Phonebook();
    return true;
}

bool ConnectionsFixture::showForm(const std::function<void()> &asShown)
{
    THQServices services;
    services.commands = &m_commands;
    services.link = m_link.get();
    services.smartConnectPrompt = &SmartConnectPrompt();
    m_form = std::make_unique<THQForm>(services);
    // The connection state arrives after the window has painted.
    QSignalSpy stateShown(m_form.get(), &THQForm::ConnectionStateShown);
    // The spy is already connected, so a state shown during show() or asShown is counted as well.
    m_form->show();
    if (asShown)
        asShown();
    // Without a link exposure is enough. With one, a signal already recorded ends the wait at
    // once; otherwise it lasts up to 10 seconds and a time-out gives false.
    return QTest::qWaitForWindowExposed(m_form.get()) &&
           (!m_link || !stateShown.isEmpty() || stateShown.wait(10000));
}

QVariant ConnectionsFixture::call(const QString &method, const QVariantList &args)
{
    const QDBusMessage reply = m_phonebook->callWithArgumentList(QDBus::Block, method, args);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("%s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    // A reply without arguments yields an invalid QVariant; a failed call only warns and does not
    // end the test.
    return reply.arguments().value(0);
}

void ConnectionsFixture::connectEntry(const QString &name)
{
    // Connect takes no argument and dials what EntryName holds, so the property has to be set
    // first.
    m_phonebook->setProperty("EntryName", name);
    call(QStringLiteral("Connect"));
}

TListItem *itemNamed(TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}

void showTab(THQForm &form, THQForm::TTab tab)
{
    // Clicked where the wrapping tab row draws the tab.
    auto *bar = qobject_cast<TWrapTabBar *>(part<QTabWidget>(form, "PageControl")->tabBar());
    // A failed check in a helper returns from the helper only; the calling test runs on.
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->WrappedTabRect(int(tab)).center());
    QCOMPARE(form.CurrentTab(), tab);
}

void selectItems(TListView *view, const QStringList &captions)
{
    view->beginUpdate();
    view->clearSelection();
    for (const QString &caption : captions) {
        TListItem *item = itemNamed(view, caption);
        QVERIFY2(item, qPrintable(caption));
        item->setSelected(true);
        // The focus ends on the last caption given.
        view->setFocusedItem(item);
    }
    view->endUpdate();
}

void answerSmartConnect(const QStringList &buttons, bool permanent, int *asked)
{
    if (buttons.isEmpty())
        return;
    // The answers unwind one dialog at a time: {"YesBtn", "NoBtn"} clicks YesBtn in the first
    // dialog and leaves {"NoBtn"} for the next. The count is written from inside the dialog, so
    // asked must outlive the last question.
    testsupport::whenModal([buttons, permanent, asked](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("SmartConnect"));
        ++*asked;
        // The next question is answered once this one has closed.
        answerSmartConnect(buttons.mid(1), permanent, asked);
        if (permanent)
            part<QCheckBox>(*dialog, "PermanentBox")->setChecked(true);
        part<QPushButton>(*dialog, buttons.first().toLatin1().constData())->click();
    });
}

} // namespace conntest
