#include "schedmgr/AddrCenterForm.h"

#include "platform/Exceptions.h"
#include "platform/Shell.h"
#include "schedmgr/AddressTrap.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"
#include "ui_AddrCenterForm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// ShellExecute's answers above this one are success.
constexpr int kShellFailed = 32;

} // namespace

TAddrCenterForm::TAddrCenterForm(TAddressTrap *trap, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TAddrCenterForm>())
    , m_trap(trap)
    , m_open(new QAction(tr("&Open"), this))
    , m_remove(new QAction(tr("&Remove"), this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 740);
    m_open->setObjectName(QStringLiteral("OpenAddress1"));
    m_remove->setObjectName(QStringLiteral("RemoveAddress1"));
    m_remove->setShortcut(QKeySequence::Delete);
    QListWidget *list = m_ui->AddressList;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemActivated, this, &TAddrCenterForm::OpenAddress1Click);
    connect(m_open, &QAction::triggered, this, &TAddrCenterForm::OpenAddress1Click);
    connect(m_remove, &QAction::triggered, this, &TAddrCenterForm::RemoveAddress1Click);
    connect(m_trap, &TAddressTrap::AddressesChanged, this, &TAddrCenterForm::FillAddressList);
    FillAddressList();
}

TAddrCenterForm::~TAddrCenterForm() = default;

void TAddrCenterForm::FillAddressList()
{
    m_ui->AddressList->clear();
    m_ui->AddressList->addItems(m_trap->Addresses());
    m_ui->TrappingLabel->setText(m_trap->Trapping()
                                     ? tr("Addresses copied to the Clipboard are captured.")
                                     : tr("Address capture is off."));
}

void TAddrCenterForm::OpenAddress1Click()
{
    const QListWidgetItem *item = m_ui->AddressList->currentItem();
    if (!item || !item->isSelected())
        return;
    // Always with a scheme, so that an address never names a file or program to start.
    const QString address = TAddressTrap::OpenableAddress(item->text());
    if (ShellExecute(address, QString(), QString()) <= kShellFailed)
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   tr("Could not open %1: no program on this computer opens such addresses.")
                       .arg(item->text()),
                   this);
}

void TAddrCenterForm::RemoveAddress1Click()
{
    QStringList chosen;
    for (const QListWidgetItem *item : m_ui->AddressList->selectedItems())
        chosen.append(item->text());
    if (chosen.isEmpty())
        return;
    try {
        m_trap->Remove(chosen);
    } catch (const Exception &e) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, e.Message(), this);
    }
}

void TAddrCenterForm::contextMenuEvent(QContextMenuEvent *event)
{
    const bool chosen = !m_ui->AddressList->selectedItems().isEmpty();
    m_open->setEnabled(chosen);
    m_remove->setEnabled(chosen);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("AddressMenu"));
    menu.addAction(m_open);
    menu.addAction(m_remove);
    menu.exec(event->globalPos());
}

bool TAddrCenterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->AddressList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Delete)) {
        RemoveAddress1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
