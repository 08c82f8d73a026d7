#pragma once

// The Internet Address Center on the bus, /AddrCenter: its window and the address trapping.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPointer>

class TAddressTrap;
class TAddrCenterForm;

class TAddrCenterObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString Path;

    explicit TAddrCenterObject(QObject *parent = nullptr);
    ~TAddrCenterObject() override;

    bool Register(QDBusConnection bus);
    TAddressTrap *Trap() const { return m_trap; }
    TAddrCenterForm *Form(); // made when first asked for

    // Members of the bus interface.
    void Show();
    void ToggleAddressTrapping(bool on);

private:
    TAddressTrap *m_trap;
    QPointer<TAddrCenterForm> m_form;
};
