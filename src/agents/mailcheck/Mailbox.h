#pragma once

// The waiting messages of an account's inbox, by the ids that stay the same from one session to
// the next: IMAP's UIDs (valid while the mailbox keeps its UIDVALIDITY), POP3's UIDL. Headers
// only are read, and the inbox is opened read-only, so a check marks nothing as read.

#include "agents/mailcheck/MailSession.h"
#include "agents/mailcheck/MessageHeaders.h"

#include <QMap>
#include <QStringList>

class TMailbox final
{
public:
    TMailbox(TMailSession &session, TMailServer::TType type);

    // Asks for the ids of the waiting messages. Throws Exception.
    void Scan();
    QString Validity() const { return m_validity; } // empty for POP3
    QStringList Ids() const { return m_ids; }       // in the server's order, oldest first
    // The headers of the messages with those ids (from the last Scan), in their order.
    QList<TMessageHeaders> Headers(const QStringList &ids);

private:
    TMailSession &m_session;
    TMailServer::TType m_type;
    QString m_validity;
    QStringList m_ids;
    QMap<QString, int> m_numbers; // POP3: the message number of each id in this session
};
