#pragma once

// One phonebook entry on the bus, as Phonebook.Entries and CurrentConnection hand it out. Its
// fields are read from the phonebook at each call; the password itself never leaves the program.

#include <QDBusContext>
#include <QObject>
#include <QString>

class TPhonebookObject;
struct TPhoneEntry;

class TPhoneEntryObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_PROPERTY(QString EntryName READ EntryName)
    Q_PROPERTY(QString UserName READ UserName)
    Q_PROPERTY(QString Password READ Password)
    Q_PROPERTY(QString AreaCode READ AreaCode)
    Q_PROPERTY(QString LocalPhoneNumber READ LocalPhoneNumber)
    Q_PROPERTY(QString DeviceName READ DeviceName)
    Q_PROPERTY(int GroupOrder READ GroupOrder)
    Q_PROPERTY(bool TerminalAfterDial READ TerminalAfterDial)
    Q_PROPERTY(QString UpCommand READ UpCommand)
    Q_PROPERTY(QString DownCommand READ DownCommand)
public:
    // What Password shows when a password is stored.
    static const QString PasswordMask;

    TPhoneEntryObject(TPhonebookObject *book, const QString &name);

    // /Phonebook/Entries/ followed by the hexadecimal UTF-8 of the lower-case name, so every
    // spelling of a name finds the same object.
    static QString PathOf(const QString &name);
    QString ObjectPath() const { return PathOf(m_name); }

    QString EntryName() const;
    QString UserName() const;
    QString Password() const;
    QString AreaCode() const;
    QString LocalPhoneNumber() const;
    QString DeviceName() const;
    int GroupOrder() const;
    bool TerminalAfterDial() const;
    QString UpCommand() const;
    QString DownCommand() const;
    int EditUserPassword(int owner);

private:
    TPhoneEntry Entry() const;

    TPhonebookObject *m_book;
    QString m_name;
};
