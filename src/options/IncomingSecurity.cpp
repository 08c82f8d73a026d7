/*
 * Offers the incoming server type and the permission for plain login, and keeps a linked port
 * field in step with the type. The table kTypes feeds the combo box, whose item data carries the
 * stored form, and also supplies the usual ports. m_shownType remembers the previous type, which
 * TypeChange needs after the combo box has already moved on.
 */
#include "options/IncomingSecurity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

struct TTypeRow
{
    const char *type;
    const char *text;
    int port;
};
// The first row doubles as the fallback: SetType selects it for an unknown type.
constexpr TTypeRow kTypes[] = {
    {"POP3", QT_TRANSLATE_NOOP("TIncomingSecurity", "POP3 (STARTTLS)"), 110},
    {"POP3S", QT_TRANSLATE_NOOP("TIncomingSecurity", "POP3 over TLS"), 995},
    {"IMAP", QT_TRANSLATE_NOOP("TIncomingSecurity", "IMAP (STARTTLS)"), 143},
    {"IMAPS", QT_TRANSLATE_NOOP("TIncomingSecurity", "IMAP over TLS"), 993}};

} // namespace

TIncomingSecurity::TIncomingSecurity(QSpinBox *port, QWidget *parent)
    : QWidget(parent)
    , m_port(port)
    , m_type(new QComboBox(this))
    , m_allowPlain(new QCheckBox(tr("Allow &login without encryption"), this))
{
    setObjectName(QStringLiteral("IncomingSecurity"));
    m_type->setObjectName(QStringLiteral("ServerTypeCB"));
    for (const TTypeRow &row : kTypes)
        m_type->addItem(tr(row.text), QLatin1String(row.type));
    m_allowPlain->setObjectName(QStringLiteral("AllowPlainCB"));
    auto *warning =
        new QLabel(tr("Only for a server that offers no encryption: the password then travels "
                      "as plain text, readable on the way."),
                   this);
    warning->setObjectName(QStringLiteral("PlainWarningLbl"));
    warning->setWordWrap(true);
    auto *label = new QLabel(tr("Server t&ype:"), this);
    label->setObjectName(QStringLiteral("ServerTypeLbl"));
    label->setBuddy(m_type);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_type, 0, 1);
    layout->addWidget(m_allowPlain, 1, 0, 1, 2);
    layout->addWidget(warning, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Set before the signal is connected, so TypeChange has an old type to compare with from its
    // first call.
    m_shownType = Type();
    connect(m_type, &QComboBox::currentIndexChanged, this, &TIncomingSecurity::TypeChange);
}

QString TIncomingSecurity::Type() const
{
    return m_type->currentData().toString();
}

void TIncomingSecurity::SetType(const QString &type)
{
    const int index = m_type->findData(type.toUpper());
    // Without the blocker, loading a stored IMAPS account with port 110 would run TypeChange and
    // turn the port into 993.
    const QSignalBlocker quiet(m_type);
    m_type->setCurrentIndex(index < 0 ? 0 : index);
    m_shownType = Type();
}

bool TIncomingSecurity::AllowPlain() const
{
    return m_allowPlain->isChecked();
}

void TIncomingSecurity::SetAllowPlain(bool allow)
{
    m_allowPlain->setChecked(allow);
}

int TIncomingSecurity::UsualPort(const QString &type)
{
    for (const TTypeRow &row : kTypes) {
        if (type == QLatin1String(row.type))
            return row.port;
    }
    // An unknown type gets the port of the first row. The comparison is case sensitive, unlike
    // SetType.
    return 110;
}

// Going from POP3 to IMAPS turns 110 into 993, while 2110 stays. A null port field is allowed and
// skipped.
void TIncomingSecurity::TypeChange()
{
    // A port the user typed stays; the usual one of the old type becomes the new type's.
    if (m_port && m_port->value() == UsualPort(m_shownType))
        m_port->setValue(UsualPort(Type()));
    m_shownType = Type();
}
