#include "schedmgr/PhoneEntryObject.h"

#include "schedmgr/PhoneEntry.h"
#include "schedmgr/PhonebookObject.h"

#include "PhoneEntryAdaptor.h"

const QString TPhoneEntryObject::PasswordMask = QStringLiteral("********");

TPhoneEntryObject::TPhoneEntryObject(TPhonebookObject *book, const QString &name)
    : m_book(book)
    , m_name(name)
{
    new PhoneEntryAdaptor(this);
}

QString TPhoneEntryObject::PathOf(const QString &name)
{
    // A bus path element takes only letters, digits and underscores, which hexadecimal always
    // satisfies: "Ab" becomes "ab" and then 6162.
    return TPhonebookObject::Path + QStringLiteral("/Entries/") +
           QString::fromLatin1(name.toLower().toUtf8().toHex());
}

TPhoneEntry TPhoneEntryObject::Entry() const
{
    const TPhoneEntry *entry = m_book->Find(m_name);
    return entry ? *entry : TPhoneEntry(); // a deleted entry reads as empty
}

QString TPhoneEntryObject::EntryName() const
{
    return Entry().EntryName;
}
QString TPhoneEntryObject::UserName() const
{
    return Entry().UserName;
}
QString TPhoneEntryObject::Password() const
{
    return Entry().HasPassword() ? PasswordMask : QString();
}
QString TPhoneEntryObject::AreaCode() const
{
    return Entry().AreaCode;
}
QString TPhoneEntryObject::LocalPhoneNumber() const
{
    return Entry().LocalPhoneNumber;
}
QString TPhoneEntryObject::DeviceName() const
{
    return Entry().DeviceName;
}
bool TPhoneEntryObject::TerminalAfterDial() const
{
    return Entry().TerminalAfterDial;
}
QString TPhoneEntryObject::UpCommand() const
{
    return Entry().UpCommand;
}
QString TPhoneEntryObject::DownCommand() const
{
    return Entry().DownCommand;
}

int TPhoneEntryObject::GroupOrder() const
{
    try {
        // The phonebook object runs this lookup without a guard of its own, so exceptions have to
        // be caught here.
        return m_book->GroupOrder(m_name);
    } catch (const std::exception &e) {
        qWarning("%s", e.what()); // a property has no error answer of its own
        return 0;
    }
}

int TPhoneEntryObject::EditUserPassword(int owner)
{
    Q_UNUSED(owner); // a window of the caller's; dialogs here have no owner in another program
    return m_book->EditUserPasswordOn(*this, m_name);
}
