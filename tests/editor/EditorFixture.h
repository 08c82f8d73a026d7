#pragma once

// The world of the editor tests: item folders and a settings store (HQFixture), a private
// temporary folder, and the real frame with the stand-in Schedule Manager link, in which the
// editors open as the program opens them.

#include "FakeSchedMgrLink.h"
#include "HQFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class QAbstractButton;
class QMdiSubWindow;
class TMainForm;
class TSchedEditForm;
class TListView;

namespace editortest {

class EditorFixture final
{
public:
    EditorFixture();
    ~EditorFixture();

    TMainForm &frame() { return *m_frame; }
    FakeSchedMgrLink &link() { return m_link; }
    hqtest::HQFixture &items() { return m_items; }
    QString tempFolder() const { return m_temp.path(); }
    // The "~AS" copies the editors left in the temporary folder.
    QStringList temporaryCopies() const;

    QString writeMission(const QString &name) const;   // "News" -> <Missions>/News.agm
    QString writeAgent(const QString &relative) const; // "Mail/Reader" -> <Agents>/Mail/Reader.agp

    // A new untitled editor, as File > New > Schedule makes it.
    TSchedEditForm *newEditor();
    // An editor of the schedule file, as opening it does.
    TSchedEditForm *openEditor(const QString &path);
    QList<TSchedEditForm *> editors() const;
    static QMdiSubWindow *windowOf(TSchedEditForm *editor);

private:
    hqtest::HQFixture m_items;
    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
    FakeSchedMgrLink m_link;
    std::unique_ptr<TMainForm> m_frame;
};

// Runs action on the next modal dialog, then presses its button named button ("OKBtn").
void onModal(std::function<void(QWidget *dialog)> action, const QString &button = "OKBtn");
// A button of a window by its object name; a lent tool button is found on the frame.
QAbstractButton *button(QWidget *window, const QString &name);
// Clicks a button of a window by its object name.
void click(QWidget *window, const QString &name);
template<class T> T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}
QStringList captions(const TListView *view);
// One drag of the selected items of source dropped on the empty part of target.
bool dragSelected(TListView *source, TListView *target);

} // namespace editortest
