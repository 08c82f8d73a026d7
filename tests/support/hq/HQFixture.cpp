/*
 * Gives tests of the Headquarters windows a base folder with three item folders and a settings
 * store whose paths lead there, and adds free functions that drive a list view as a user would.
 * The fixture owns both parts; the store points into the folder, so it is taken down first. The
 * driving functions send mouse, key and drag events to the view's current inner view, and return
 * or check what came of them.
 */
#include "HQFixture.h"

#include "hq/HQForm.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

namespace hqtest {

HQFixture::HQFixture()
    : m_env(std::make_unique<testsupport::TestEnv>())
    , m_store(std::make_unique<TTVRegistry>())
{
    QDir().mkpath(agents());
    QDir().mkpath(missions());
    QDir().mkpath(schedules());
    m_store->SetRoot(m_env->baseFolder());
    m_store->SetAgents(agents());
    m_store->SetMissions(missions());
    m_store->SetSchedules(schedules());
    m_store->SetOutput(m_env->baseFolder() + QStringLiteral("Output/"));
    m_store->SetFirstUse(false);
}

HQFixture::~HQFixture()
{
    m_store.reset();
    m_env.reset();
}

void HQFixture::writeFile(const QString &path, qint64 size, const QDateTime &modified)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QByteArray(size, 'x'));
    // Bytes still buffered would reach the disk when the file closes, after setFileTime(), and the
    // system would stamp the file with the current time again.
    file.flush();
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
}

void HQFixture::makeFolder(const QString &path, const QDateTime &modified)
{
    QDir().mkpath(path);
    if (!modified.isValid())
        return;
    const qint64 seconds = modified.toSecsSinceEpoch();
    // The first entry is the access time, the second the modification time. Both get whole
    // seconds, so a fraction of a second in modified is dropped.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

QStringList captions(const TListView *view)
{
    QStringList texts;
    for (int i = 0; i < view->count(); ++i)
        texts << view->item(i)->caption();
    return texts;
}

QStringList selectedCaptions(const TListView *view)
{
    QStringList texts;
    for (const TListItem *item : view->selectedItems())
        texts << item->caption();
    return texts;
}

void clickHeader(TListView *view, int column)
{
    // Only Details style has a tree with a header. A failed check leaves this helper alone; the
    // calling test runs on with the failure recorded.
    auto *tree = qobject_cast<QTreeView *>(view->currentView());
    QVERIFY2(tree, "the view is not in Details style");
    QHeaderView *header = tree->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

DropResult dropUrls(TListView &view, const QList<QUrl> &urls)
{
    QWidget *target = view.currentView()->viewport();
    const QPoint pos = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QMimeData mime;
    mime.setUrls(urls);
    DropResult result;
    QDragEnterEvent enter(pos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    QDragMoveEvent move(pos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    return result;
}

bool dropFiles(TListView *view, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    return dropUrls(*view, urls).dropAccepted;
}

void renameSelected(THQForm &form, TListView *view, const QString &text)
{
    view->currentView()->setFocus();
    QTest::keyClick(view->currentView(), Qt::Key_F2);
    QTRY_VERIFY(form.IsEditing());
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    // Typing an empty text sends no key at all and would leave the old caption in the editor, so
    // an empty name is made with Delete.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!form.IsEditing());
}

} // namespace hqtest
