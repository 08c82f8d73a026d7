/*
 * Runs a dialog that offers five kinds of item as large icons and keeps the row of the chosen one.
 * FormShow fills the list and its pictures at a showing, and done() empties both again. OkBtnClick
 * therefore stores the row in m_kind before it accepts: by the time the caller reads the result,
 * the rows are gone.
 */
#include "hq/NewItemForm.h"

#include "platform/BuiltInPicture.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include "ui_NewItemForm.h"

#include <QPixmap>
#include <QShowEvent>

// The pictures live in a static library, so they are registered by hand before first use
// (outside any namespace, as the resource macro requires).
static void initNewItemResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(NewItemImages);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The order matters: a name's position is also its picture in the strip, its row in the list and
// the value Kind() returns. Moving an entry changes what callers start.
const char *const Kinds[] = {
    QT_TRANSLATE_NOOP("TNewItemForm", "Agent"), QT_TRANSLATE_NOOP("TNewItemForm", "Mission"),
    QT_TRANSLATE_NOOP("TNewItemForm", "Schedule"), QT_TRANSLATE_NOOP("TNewItemForm", "Connection"),
    QT_TRANSLATE_NOOP("TNewItemForm", "Shortcut")};

} // namespace

TNewItemForm::TNewItemForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TNewItemForm>())
    , m_imageList(new TImageList(32, 32, this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 500);
    m_ui->ListView->setObjectName(QStringLiteral("ListView"));
    m_ui->ListView->setViewStyle(TListView::LargeIcons);
    m_ui->ListView->setMultiSelect(false);
    m_ui->ListView->setLargeImages(m_imageList);
    m_ui->ListView->setEditingHandler([](TListItem *) { return false; });
    connect(m_ui->ListView, &TListView::selectionChanged, this, &TNewItemForm::ListViewChange);
    connect(m_ui->ListView, &TListView::itemActivated, this, &TNewItemForm::ListViewDblClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TNewItemForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNewItemForm::~TNewItemForm() = default;

void TNewItemForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and need no fill.
    if (!event->spontaneous())
        FormShow();
}

void TNewItemForm::FormShow()
{
    // A list that is still filled must not get its pictures and rows a second time.
    if (m_ui->ListView->count() > 0)
        return;
    initNewItemResources();
    const QPixmap strip = BuiltInPixmap(QStringLiteral(":/images/L_NEWIMAGES.png"));
    // Cuts the strip into 32-pixel squares: a width of 160 gives pictures at 0, 32, 64, 96 and
    // 128. A narrower rest is left out.
    for (int x = 0; x + 32 <= strip.width(); x += 32)
        m_imageList->Add(QIcon(strip.copy(x, 0, 32, 32)));
    m_ui->ListView->beginUpdate();
    for (int i = 0; i < 5; ++i)
        m_ui->ListView->addItem(tr(Kinds[i]), i);
    m_ui->ListView->endUpdate();
    m_ui->ListView->arrange();
    ListViewChange();
}

void TNewItemForm::FormClose()
{
    m_ui->ListView->clear();
    m_imageList->Clear();
}

void TNewItemForm::ListViewChange()
{
    m_ui->OkBtn->setEnabled(m_ui->ListView->selectedItem() != nullptr);
}

void TNewItemForm::ListViewDblClick()
{
    if (m_ui->ListView->selectedItem())
        OkBtnClick();
}

void TNewItemForm::OkBtnClick()
{
    if (TListItem *item = m_ui->ListView->selectedItem()) {
        m_kind = item->index();
        accept();
    }
}

void TNewItemForm::done(int result)
{
    // The base class closes the dialog first; the list is emptied only afterwards, when the choice
    // is already in m_kind.
    QDialog::done(result);
    FormClose();
}
