// The Applications tab of Headquarters: the user's shortcuts to other Internet programs, kept in
// the settings. A shortcut whose program has gone is dropped when the tab is rebuilt.

#include "hq/HQ.h"

#include "ui_HQ.h"

#include "hq/TVImages.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ListView.h"

#include <QFileInfo>
#include <QScopeGuard>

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

void THQForm::ConnectApplicationHandlers()
{
    Ui::HQForm *ui = m_ui.get();
    ui->AppView->setEditedHandler(
        [this](TListItem *item, const QString &text) { return AppViewEdited(item, text); });
    connect(ui->AppView, &TDropListView::OnFileDrop, this, &THQForm::AppViewFileDrop);
}

void THQForm::FillAppView()
{
    TBusyCursor busy;
    TListView *view = m_ui->AppView;
    const QStringList selected = SaveSelectedCaptions(view);
    view->beginUpdate();
    const auto endUpdate = qScopeGuard([view] { view->endUpdate(); });
    view->clear();
    AttachImages(view, m_appImages);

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
        TListItem *item = view->addItem(app.Name, m_appImages->AddFileImage(target));
        item->setSubItems({target});
        ++n;
    }
    view->arrange();
    RestoreSelectedCaptions(view, selected);
    SortView(AppTab);
}

bool THQForm::AppViewEdited(TListItem *item, const QString &text)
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

void THQForm::AppViewFileDrop(const QStringList &fileList)
{
    TTVRegistry &store = TVRegistry();
    for (const QString &path : fileList) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString fileName = path.mid(slash + 1);
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        // A leading dot starts a hidden name, not an extension.
        const QString name = dot > 0 ? fileName.left(dot) : fileName;
        store.AddApp({name, path.left(slash + 1), fileName});
    }
    FillAppView();
}
