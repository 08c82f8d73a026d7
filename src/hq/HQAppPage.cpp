#include "hq/HQAppPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "hq/TVImageList.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The mail and news programs of the desktop stand behind these names; they are no files.
bool IsMailOrNews(const QString &fileName)
{
    return fileName.mid(1).toLower() == QLatin1String("mailnews.dll");
}

// The stored number of the shortcut an item shows: the one of its name and target, so that of
// two shortcuts with one name the right one is changed; else the first of the name.
qint32 AppIndexOfItem(TTVRegistry &store, const TListItem *item)
{
    const qint32 count = store.AppCount();
    for (qint32 n = 1; n <= count; ++n) {
        const TInternetApp app = store.GetApp(n);
        if (app.Name.compare(item->caption(), Qt::CaseInsensitive) == 0 &&
            app.Folder + app.FileName == item->subItem(0))
            return n;
    }
    return store.AppIndexOfName(item->caption());
}

} // namespace

THQAppPage::THQAppPage(THQForm &form, TListView *view)
    : THQPage(form, view, THQForm::AppTab)
    , m_images(new TTVImageList(16, 16, this))
{
    m_images->SetImageSet(TTVImageSet::isApplications);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Name"), 120);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Executable file"), 180);
}

void THQAppPage::Fill()
{
    const TCaptionFill fill(*this, m_images);
    TTVRegistry &store = TVRegistry();
    qint32 n = 1;
    while (n <= store.AppCount()) {
        const TInternetApp app = store.GetApp(n);
        const QString target = app.Folder + app.FileName;
        if (!QFileInfo::exists(target) && !IsMailOrNews(app.FileName)) {
            // Removed by number: another shortcut may carry the same name. The next one moves
            // into this place.
            store.DeleteAppAt(n);
            continue;
        }
        TListItem *item = m_view->addItem(app.Name, m_images->AddFileImage(target));
        item->setSubItems({target});
        ++n;
    }
}

int THQAppPage::Compare(const TListItem *a, const TListItem *b, int column) const
{
    if (column == 0)
        return CompareCaptions(a->caption(), b->caption());
    return column == 1 ? CompareCaptions(a->subItem(0), b->subItem(0)) : 0;
}

void THQAppPage::ShowTabCommands()
{
    m_ui.StartBtn->setText(QCoreApplication::translate("HQForm", "&Open"));
    m_ui.AssignMission1->setEnabled(false);
    m_ui.bySize1->setText(QCoreApplication::translate("HQForm", "by &Executable File"));
    m_ui.bySize1->setStatusTip(
        QCoreApplication::translate("HQForm", "Sort items by executable file"));
    // Shortcuts have no second column to sort by.
    m_ui.byDate1->setVisible(false);
}

void THQAppPage::Open()
{
    for (const TSelected &item : Selection(m_view)) {
        if (!m_form.ConfirmConnection())
            return;
        if (ICommands *commands = m_form.Commands())
            commands->StartApp(item.target);
    }
}

void THQAppPage::Modify()
{
    ICommands *commands = m_form.Commands();
    if (!commands)
        return;
    for (const TSelected &item : Selection(m_view))
        commands->EditApp(item.caption);
    Fill();
}

void THQAppPage::Delete()
{
    for (const TSelected &item : Selection(m_view)) {
        const TMsgAnswer answer =
            MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       QCoreApplication::translate(
                           "HQForm", "Are you sure you want to delete the shortcut to '%1'?")
                           .arg(item.caption),
                       &m_form);
        if (answer == TMsgAnswer::Cancel)
            break;
        if (answer != TMsgAnswer::Yes)
            continue;
        TVRegistry().DeleteApp(item.caption);
        if (TListItem *listed = ItemWithCaption(m_view, item.caption))
            m_view->deleteItem(listed);
    }
    m_form.RunSelectionHandler();
}

bool THQAppPage::Edited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    TTVRegistry &store = TVRegistry();
    const qint32 n = AppIndexOfItem(store, item);
    if (n == 0)
        return false; // removed meanwhile: there is nothing to rename
    TInternetApp app = store.GetApp(n);
    app.Name = text;
    store.SetApp(n, app);
    return true;
}

void THQAppPage::FilesDropped(const QStringList &files)
{
    TTVRegistry &store = TVRegistry();
    for (const QString &path : files) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString fileName = path.mid(slash + 1);
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        // A leading dot starts a hidden name, not an extension.
        const QString name = dot > 0 ? fileName.left(dot) : fileName;
        store.AddApp({name, path.left(slash + 1), fileName});
    }
    Fill();
}
