#pragma once

// The incoming server's type and encryption in the mail account dialogs: "Server type" (POP3 or
// IMAP, turning to TLS with STARTTLS or speaking it from the first byte) and the check box that
// lets the account log in without encryption, off by default, with its warning beside it. A port
// left at the old type's usual number follows the type.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

class TIncomingSecurity final : public QWidget
{
    Q_OBJECT
public:
    explicit TIncomingSecurity(QSpinBox *port, QWidget *parent = nullptr);

    // The stored form: "POP3", "POP3S", "IMAP", "IMAPS".
    QString Type() const;
    void SetType(const QString &type);
    bool AllowPlain() const;
    void SetAllowPlain(bool allow);

    static int UsualPort(const QString &type);

private:
    void TypeChange();

    QSpinBox *m_port;
    QComboBox *m_type;
    QCheckBox *m_allowPlain;
    QString m_shownType;
};
