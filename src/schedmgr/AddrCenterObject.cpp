/*
 * Puts the address trap and its window on the bus. The trap is a child of this object, while the
 * window is made on first use and then shown again by later calls.
 */
#include "schedmgr/AddrCenterObject.h"

#include "schedmgr/AddrCenterForm.h"
#include "schedmgr/AddressTrap.h"
#include "schedmgr/BusCall.h"
#include "settings/TVRegistry.h"

#include "AddrCenterAdaptor.h"

const QString TAddrCenterObject::Path = QStringLiteral("/AddrCenter");

TAddrCenterObject::TAddrCenterObject(QObject *parent)
    : QObject(parent)
    , m_trap(new TAddressTrap(this))
{
    // Owned by this object as its child; registerObject in Register exports the adaptors it finds
    // there.
    new AddrCenterAdaptor(this);
    try {
        m_trap->SetTrapping(TVRegistry().EnableCapture());
    } catch (const std::exception &e) {
        qWarning("%s", e.what()); // an unreadable store leaves capture off
    }
}

TAddrCenterObject::~TAddrCenterObject()
{
    // The form has no parent, so nothing else here deletes it. If it has already gone, the
    // QPointer is null and the delete does nothing.
    delete m_form;
}

bool TAddrCenterObject::Register(QDBusConnection bus)
{
    return bus.registerObject(Path, this);
}

TAddrCenterForm *TAddrCenterObject::Form()
{
    if (!m_form)
        m_form = new TAddrCenterForm(m_trap);
    return m_form;
}

void TAddrCenterObject::Show()
{
    busCall::Guard(*this, [&] {
        TAddrCenterForm *form = Form();
        form->FillAddressList();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TAddrCenterObject::ToggleAddressTrapping(bool on)
{
    m_trap->SetTrapping(on);
    if (m_form)
        m_form->FillAddressList();
}
