/*
 * Lists an inbox and reads message headers by sending commands through a TMailSession that the
 * caller owns and must keep alive. Scan has to come first: it fills the ids, for POP3 the message
 * numbers behind them, and for IMAP opens the mailbox that later commands work on. Headers then
 * turns ids from that Scan into parsed fields, one command per message for POP3 and a single one
 * for IMAP.
 */
#include "agents/mailcheck/Mailbox.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QRegularExpression>

TMailbox::TMailbox(TMailSession &session, TMailServer::TType type)
    : m_session(session)
    , m_type(type)
{
}

void TMailbox::Scan()
{
    m_ids.clear();
    m_numbers.clear();
    if (m_type == TMailServer::TType::Pop3) {
        const QByteArray listing = m_session.Command(
            QStringLiteral("UIDL"),
            QCoreApplication::translate("MailCheck", "The mail server does not list its messages"));
        for (const QByteArray &line : listing.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            bool ok = false;
            const int number = fields.value(0).toInt(&ok);
            // Keeps lines such as "2 abc", giving id "abc" and number 2, and passes over blank
            // lines or others without a number and an id.
            if (!ok || fields.size() < 2)
                continue;
            const QString id = QString::fromLatin1(fields.at(1));
            m_ids.append(id);
            m_numbers.insert(id, number);
        }
        return;
    }
    const QByteArray opened = m_session.Command(
        QStringLiteral("EXAMINE INBOX"),
        QCoreApplication::translate("MailCheck", "The mail server has no mailbox INBOX"));
    static const QRegularExpression validity(QStringLiteral("\\[UIDVALIDITY (\\d+)\\]"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A UID means the same message only under the same UIDVALIDITY, so a mailbox without one is
    // refused: its ids could not be compared with an earlier run's.
    m_validity = validity.match(QString::fromLatin1(opened)).captured(1);
    if (m_validity.isEmpty())
        throw Exception(QCoreApplication::translate(
            "MailCheck", "The mail server gave the mailbox INBOX no UIDVALIDITY"));
    const QByteArray found = m_session.Command(
        QStringLiteral("UID SEARCH ALL"),
        QCoreApplication::translate("MailCheck", "The mail server did not list its messages"));
    QList<quint64> uids;
    // The ids may come on one SEARCH line or several; other untagged replies are skipped.
    for (const QByteArray &line : found.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2 || words.at(0) != "*" || words.at(1).toUpper() != "SEARCH")
            continue;
        for (qsizetype i = 2; i < words.size(); ++i) {
            bool ok = false;
            const quint64 uid = words.at(i).toULongLong(&ok);
            if (ok)
                uids.append(uid);
        }
    }
    // Sorted as numbers, because as text "10" would come before "9". UIDs grow as messages arrive,
    // so this puts the oldest first.
    std::sort(uids.begin(), uids.end());
    for (const quint64 uid : uids)
        m_ids.append(QString::number(uid));
}

QList<TMessageHeaders> TMailbox::Headers(const QStringList &ids)
{
    QList<TMessageHeaders> headers;
    if (ids.isEmpty())
        return headers;
    if (m_type == TMailServer::TType::Pop3) {
        for (const QString &id : ids) {
            // TOP with 0 asks for the headers and no body lines. It takes this session's message
            // number, so the id must come from the last Scan; an unknown one would give number 0.
            const QByteArray block = m_session.Command(
                QStringLiteral("TOP %1 0").arg(m_numbers.value(id)),
                QCoreApplication::translate(
                    "MailCheck", "The mail server did not give the headers of a message"));
            headers.append(ParseHeaderBlock(block));
        }
        return headers;
    }
    const QByteArray replies = m_session.Command(
        QStringLiteral("UID FETCH %1 (UID ENVELOPE)").arg(ids.join(QLatin1Char(','))),
        QCoreApplication::translate(
            "MailCheck", "The mail server did not give the headers of the new messages"));
    const QMap<QString, TMessageHeaders> envelopes = ParseEnvelopes(replies);
    // Follows the order of ids, not of the replies. An id without an envelope gets empty fields,
    // so both lists stay the same length.
    for (const QString &id : ids)
        headers.append(envelopes.value(id));
    return headers;
}
