/*
 * Fills a window from the address trap and refills it on each AddressesChanged signal, so an open
 * window follows new captures. SetTrapping emits no signal, so whoever switches trapping calls
 * FillAddressList to bring the label up to date.
 */
#include "schedmgr/AddrCenterForm.h"

#include "schedmgr/AddressTrap.h"
#include "ui/HelpContext.h"
#include "ui_AddrCenterForm.h"

TAddrCenterForm::TAddrCenterForm(TAddressTrap *trap, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TAddrCenterForm>())
    , m_trap(trap)
{
    m_ui->setupUi(this);
    SetHelpContext(this, 740);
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
