#include "hq/HQFolderPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "platform/DateTime.h"
#include "settings/Helpers.h"
#include "ui/ListView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStyle>

#include <limits>

namespace {

const QString kUpFolderName = QStringLiteral("..");

const THQItemData &DataOf(const TListItem *item)
{
    static const THQItemData none;
    const THQItemData *data = item->dataAs<THQItemData>();
    return data ? *data : none;
}

// The designed 120 pixels cut many regional date and time texts short, so the Modified column
// takes the width of the widest text the user's formats give, with the item view's margins.
int ModifiedColumnWidth(const TListView *view)
{
    const QFontMetrics metrics = view->fontMetrics();
    int widest = 0;
    // Two-digit fields and an evening hour, in every month for the formats that name it.
    for (int month = 1; month <= 12; ++month) {
        const TDateTime sample = EncodeDate(2000, month, 28) + EncodeTime(22, 58, 58);
        widest = std::max(widest, metrics.horizontalAdvance(DateTimeText(sample)));
    }
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return std::max(120, widest + 2 * margin + 4);
}

// The dropped files (not folders) whose lower-cased extension is one of these.
QStringList FilesWithExtensions(const QStringList &paths, const QStringList &extensions)
{
    QStringList taken;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir() && extensions.contains(info.suffix().toLower()))
            taken.append(path);
    }
    return taken;
}

} // namespace

THQFolderPage::THQFolderPage(THQForm &form, TListView *view, TTab tab, TTVImageSet images)
    : THQPage(form, view, tab)
    , m_images(new TTVImageList(16, 16, this))
    , m_imageSet(images)
{
    m_view->addColumn(QCoreApplication::translate("HQForm", "Name"), 120);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Size"), 60, Qt::AlignRight);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Modified"),
                      ModifiedColumnWidth(m_view));
}

// ---- Filling

QStringList THQFolderPage::BeginFill()
{
    QStringList files;
    for (const TListItem *item : m_view->selectedItems())
        files << item->subItem(kFileNameSubItem);
    m_view->beginUpdate();
    m_view->clear();
    AttachImages(m_view, m_images);
    // Not before: the window opens with one tab filled, in one size, and each strip decoded is
    // time before the first paint.
    if (m_images->ImageSet() != m_imageSet)
        m_images->SetImageSet(m_imageSet);
    return files;
}

void THQFolderPage::FinishFill(const QStringList &selected)
{
    Sort();
    if (!selected.isEmpty()) {
        const QSet<QString> wanted(selected.begin(), selected.end());
        for (int i = 0; i < m_view->count(); ++i) {
            TListItem *item = m_view->item(i);
            if (wanted.contains(item->subItem(kFileNameSubItem)))
                item->setSelected(true);
        }
    }
    m_view->arrange();
    m_view->endUpdate();
}

TListItem *THQFolderPage::AddFileItem(const TFillTexts &texts, const QString &caption, int image,
                                      const TFolderEntry &entry, const QString &sizeText,
                                      qint32 size, TAgentKind kind)
{
    TListItem *item = m_view->addItem(caption, image);
    const TDateTime modified =
        FromQDateTime(QDateTime::fromMSecsSinceEpoch(entry.modifiedMs, texts.zone));
    item->setSubItems({sizeText, texts.dates.Text(modified), entry.name});
    item->data() = THQItemData{size, modified, kind};
    return item;
}

TListItem *THQFolderPage::ItemWithFileName(const QString &fileName) const
{
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->item(i)->subItem(kFileNameSubItem) == fileName)
            return m_view->item(i);
    }
    return nullptr;
}

QString THQFolderPage::WithoutExtension(const QString &fileName)
{
    // A leading dot starts a hidden name, not an extension.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

qint32 THQFolderPage::ClampedSize(qint64 size)
{
    return qint32(std::min<qint64>(size, std::numeric_limits<qint32>::max()));
}

// ---- Sorting

int THQFolderPage::Compare(const TListItem *a, const TListItem *b, int column) const
{
    const bool folderA = IsFolderItem(a);
    const bool folderB = IsFolderItem(b);
    if (folderA != folderB) {
        // Folders lead in the Name and Size orders and trail in the Modified order.
        return (folderA ? -1 : 1) * (column == 2 ? -1 : 1);
    }
    if (column == 0 || (folderA && column == 1))
        return CompareCaptions(a->caption(), b->caption());
    if (column == 1)
        return CompareInts(DataOf(a).Size, DataOf(b).Size);
    return CompareFloats(DataOf(a).Modified, DataOf(b).Modified);
}

// ---- Renaming, deleting, dropping

bool THQFolderPage::RenameOnDisk(const QString &from, const QString &to)
{
    PauseWatch();
    // A typed "/" would move the item into another folder instead of renaming it.
    if (QFileInfo(to).absolutePath() != QFileInfo(from).absolutePath())
        return false;
    return QFileInfo::exists(from) && !QFileInfo::exists(to) && QDir().rename(from, to);
}

void THQFolderPage::Delete()
{
    const QString folder = Folder();
    QStringList paths;
    for (const TSelected &item : Selection(m_view)) {
        // The parent folder is never acted on from below.
        if (item.fileName != kUpFolderName)
            paths.append(folder + item.fileName);
    }
    if (paths.isEmpty())
        return;
    PauseWatch();
    m_form.Files().Delete(paths);
    Fill();
    m_form.RunSelectionHandler();
}

void THQFolderPage::FilesDropped(const QStringList &files)
{
    const QStringList taken = FilesWithExtensions(files, DropExtensions());
    if (taken.isEmpty())
        return;
    PauseWatch();
    m_form.Files().Copy(taken, Folder());
    Fill();
    m_form.RunSelectionHandler();
}
