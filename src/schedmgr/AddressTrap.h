#pragma once

// The Internet addresses captured for the Address Center: while trapping is on, every web or
// e-mail address in text copied to the clipboard joins the list, kept one per line in
// Addresses.txt in the AddressBook folder. The file is read before each change and replaced
// atomically, so another reader never sees half of it.

#include <QObject>
#include <QStringList>

class TAddressTrap final : public QObject
{
    Q_OBJECT
public:
    explicit TAddressTrap(QObject *parent = nullptr);

    bool Trapping() const { return m_trapping; }
    void SetTrapping(bool on);

    // The addresses captured so far, oldest first; empty when there is no AddressBook folder.
    QStringList Addresses() const;
    // Adds the addresses found in the text that are not in the list yet; returns how many.
    int AddFromText(const QString &text);
    // Takes the addresses off the list (letter case ignored). Throws Exception when the file
    // could not be replaced; the list is then as it was.
    void Remove(const QStringList &addresses);
    // The address as something to open: a web address with its scheme, an e-mail one as mailto:.
    static QString OpenableAddress(const QString &address);

    // The web and e-mail addresses in a text, in order of appearance, each once.
    static QStringList FindAddresses(const QString &text);
    // Addresses.txt in the AddressBook folder; empty when that folder is not an absolute path.
    static QString FileName();

signals:
    void AddressesChanged();

private:
    void ClipboardChanged();

    bool m_trapping = false;
};
