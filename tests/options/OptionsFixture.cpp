/*
 * Sets up an Options dialog for tests on a store rooted in a temporary environment, and offers
 * helpers that click, select and read its widgets. A test that needs the scheduler calls
 * startSchedMgr() before open(), because open() hands the dialog whatever link exists at that
 * moment, or null.
 */
#include "OptionsFixture.h"

#include "ui/ListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRadioButton>

namespace optionstest {

const char *const Phonebook = "[Home ISP]\nUserName=ann\nPassword=70617373\nLocalPhoneNumber=1\n\n"
                              "[Work]\nUserName=ann\nPassword=70617373\nLocalPhoneNumber=2\n\n"
                              "[No Password]\nUserName=bob\nLocalPhoneNumber=3\n\n"
                              "[Terminal]\nUserName=cy\nPassword=70617373\nTerminalAfterDial=1\n";

OptionsFixture::OptionsFixture()
    : m_env(std::make_unique<testsupport::TestEnv>())
    , m_store(std::make_unique<TTVRegistry>())
{
    m_store->SetRoot(m_env->baseFolder());
    m_store->SetFirstUse(false);
}

// The form goes first because it was given a raw pointer to the link; the store outlives both.
OptionsFixture::~OptionsFixture()
{
    m_form.reset();
    m_link.reset();
    m_store.reset();
}

void OptionsFixture::writePhonebook(const QString &text)
{
    // The name is joined directly to Root(), which therefore has to end with a separator. An
    // earlier phonebook is overwritten.
    QFile file(store().Root() + QStringLiteral("rasphone.pbk"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the phonebook");
    file.write(text.toUtf8());
}

bool OptionsFixture::startSchedMgr()
{
    if (!m_run.Start())
        return false;
    m_link = std::make_unique<TSchedMgrLink>();
    m_link->Attach();
    return true;
}

// The reference stays valid until the next open() or the end of the fixture. A window that fails
// to show gives only a warning.
TOptionsForm &OptionsFixture::open(TOptionsForm::TPage page)
{
    m_form = std::make_unique<TOptionsForm>(m_link.get(), &m_commands);
    m_form->SelectPage(page);
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qWarning("the Options dialog did not show");
    return *m_form;
}

void click(QWidget &form, const char *name)
{
    auto *button = part<QAbstractButton>(form, name);
    QVERIFY2(button->isEnabled(), name);
    // A box reacts to clicks on its indicator and caption, which start at its left edge.
    const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    // A box 300 wide and 20 high is clicked at (6, 10); its centre, (149, 9), could lie beyond a
    // short caption.
    const QPoint at = box ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

QStringList captions(TListView *view)
{
    QStringList lines;
    for (int i = 0; i < view->count(); ++i)
        lines << view->item(i)->caption();
    return lines;
}

void doubleClickLine(TListView *view, int row)
{
    // visualRect() gives viewport coordinates, so the events must go to the viewport. The presses
    // come first because a Qt item view accepts a double click only on the row it last saw
    // pressed.
    QWidget *viewport = view->currentView()->viewport();
    const QPoint pos = view->currentView()->visualRect(view->model()->index(row, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
    QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
}

// Lists mnemonic letters used twice and labels whose mnemonic has no buddy. All scopes share one
// table, so "&Save" in one and "&Sort" in another clash on s. Scopes must not contain each other,
// or a widget met twice is reported against itself.
QStringList mnemonicFaults(const QList<QWidget *> &scopes)
{
    QStringList faults;
    QHash<QChar, QString> seen;
    auto take = [&](QWidget *widget, const QString &text) {
        const int at = text.indexOf(u'&');
        if (at < 0 || at + 1 >= text.size())
            return;
        const QChar key = text.at(at + 1).toLower();
        if (seen.contains(key))
            faults
                << QStringLiteral("%1 and %2 share %3").arg(seen[key], widget->objectName(), key);
        seen.insert(key, widget->objectName());
    };
    for (QWidget *scope : scopes) {
        QList<QWidget *> widgets = scope->findChildren<QWidget *>();
        // findChildren() leaves out the scope itself, which may be a button or label too.
        widgets.prepend(scope);
        for (QWidget *widget : widgets) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                take(button, button->text());
            } else if (auto *label = qobject_cast<QLabel *>(widget)) {
                take(label, label->text());
                if (label->text().contains(u'&') && !label->buddy())
                    faults << label->objectName() + QStringLiteral(" leads nowhere");
            }
        }
    }
    return faults;
}

// Replaces the selection with all lines whose caption is listed; captions not found are ignored.
// Focus ends on the last match, or stays put if there is none.
void selectLines(TListView *view, const QStringList &lines)
{
    view->beginUpdate();
    view->clearSelection();
    for (int i = 0; i < view->count(); ++i) {
        if (lines.contains(view->item(i)->caption())) {
            view->item(i)->setSelected(true);
            view->setFocusedItem(view->item(i));
        }
    }
    view->endUpdate();
}

} // namespace optionstest
