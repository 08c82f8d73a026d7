#pragma once

// The dialog that adds a phonebook entry or edits one: name, user name and password, number,
// device and the commands that bring the connection up and down.

#include "schedmgr/PhoneEntry.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TPhoneEntryForm;
}

class TPhoneEntryForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TPhoneEntryForm(QWidget *parent = nullptr);
    ~TPhoneEntryForm() override;

    // Fills the fields. An existing entry keeps its name: the name field is then read-only.
    void SetEntry(const TPhoneEntry &entry, bool existing);
    TPhoneEntry Entry() const;
    // Names the new entry may not take (letter case ignored).
    void SetTakenNames(const QStringList &names);

private:
    void UpdateOk();

    std::unique_ptr<Ui::TPhoneEntryForm> m_ui;
    QStringList m_taken;
    bool m_existing = false;
};
