/*
 * Reports the messages of a mail account that were not there at the mission's last run. Check
 * reads the account from the settings store, scans the mailbox and compares its ids with those in
 * the mission's state file. New messages go into an HTML report listing sender, subject and date,
 * and only then is the state file replaced. The remembered ids count only while account and
 * validity are unchanged; otherwise the whole mailbox is new.
 */
#include "agents/mailcheck/MailCheck.h"

#include "agents/kit/AgentOutput.h"
#include "agents/mailcheck/Mailbox.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>

namespace {

const QString kSection = QStringLiteral("MailCheck");
const QString kAgent = QStringLiteral("Mail Check");
constexpr int kDefaultLimitS = 60;
// Headers only: even a mailbox of many thousand messages lists its ids in far less.
constexpr qint64 kCapBytes = 8 * 1024 * 1024;
// The report names this many of the newest; the count covers them all.
constexpr int kReportedMax = 100;

TMailServer StoredServer(TTVRegistry &store)
{
    TMailServer server;
    const QString type = store.InType();
    // The stored type carries both facts: "IMAPS" gives Imap with implicit TLS, "IMAP" gives Imap
    // without it. Whatever does not start with "IMAP" is treated as POP3.
    server.type = type.startsWith(QLatin1String("IMAP")) ? TMailServer::TType::Imap
                                                         : TMailServer::TType::Pop3;
    server.implicitTls = type.endsWith(QLatin1Char('S'));
    server.host = store.InServer().trimmed();
    server.port = store.InPort();
    server.user = store.InAccount();
    server.allowPlain = store.InAllowPlain();
    server.password = store.InPassword();
    return server;
}

// What the last run saw, kept per mission: the ids stand for the same messages only on the
// same account and, for IMAP, the same UIDVALIDITY.
struct TSeen
{
    QString account;
    QString validity;
    QSet<QString> ids;
};

TSeen ReadSeen(const QString &path)
{
    // Text that is not a JSON object gives empty fields. The account then matches no real one, and
    // Check takes all messages as new.
    const QJsonObject o = QJsonDocument::fromJson(ReadText(path).toUtf8()).object();
    TSeen seen{o.value(QStringLiteral("account")).toString(),
               o.value(QStringLiteral("validity")).toString(),
               {}};
    for (const QJsonValue &id : o.value(QStringLiteral("ids")).toArray())
        seen.ids.insert(id.toString());
    return seen;
}

void WriteSeen(const QString &path, const QString &account, const QString &validity,
               const QStringList &ids)
{
    // Holds the ids of the present mailbox alone, not a growing history, so messages deleted on
    // the server drop out.
    const QJsonObject o{{QStringLiteral("account"), account},
                        {QStringLiteral("validity"), validity},
                        {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}};
    WriteText(path, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

QString ReportBody(const TMailServer &server, const QList<TMessageHeaders> &messages, int fresh,
                   int waiting)
{
    const QLocale locale;
    // The user and host are escaped because they go into HTML. Values passed in a single arg call
    // are filled in together, so a "%2" within a user name is not replaced.
    QString body = QStringLiteral("<p>%1</p>\n<p>%2</p>\n")
                       .arg(QCoreApplication::translate("MailCheck", "Account: %1 on %2 (%3)")
                                .arg(server.user.toHtmlEscaped(), server.host.toHtmlEscaped(),
                                     server.TypeName()),
                            QCoreApplication::translate("MailCheck", "%1 new, %2 waiting.")
                                .arg(locale.toString(fresh), locale.toString(waiting)));
    // With 250 new messages and 100 in the table, this line tells the reader that the table is not
    // complete.
    if (fresh > messages.size())
        body += QStringLiteral("<p>%1</p>\n")
                    .arg(QCoreApplication::translate("MailCheck", "The newest %Ln are listed.",
                                                     nullptr, int(messages.size())));
    body += QStringLiteral("<table>\n<tr><th>%1</th><th>%2</th><th>%3</th></tr>\n")
                .arg(QCoreApplication::translate("MailCheck", "From"),
                     QCoreApplication::translate("MailCheck", "Subject"),
                     QCoreApplication::translate("MailCheck", "Date"));
    for (const TMessageHeaders &m : messages) {
        // Sender, subject and date come from the messages themselves, so each is escaped before it
        // goes into a cell.
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(m.from.toHtmlEscaped(), m.subject.toHtmlEscaped(),
                         ShownDate(m.date).toHtmlEscaped());
    }
    return body + QStringLiteral("</table>\n");
}

TRunResult Check(const TIniFile &mission)
{
    TTVRegistry &store = TVRegistry();
    // Without a number the current (default) account is asked.
    const qint32 number = mission.ReadInteger(kSection, QStringLiteral("Account"), 0);
    if (number != 0) {
        if (number < 1 || number > store.AccountCount())
            throw Exception(QCoreApplication::translate("MailCheck", "There is no mail account %1")
                                .arg(number));
        // Must come before StoredServer, which reads the incoming mail settings of the store's
        // current account.
        store.SetCurrentAccount(number);
    }
    qint32 limitS = mission.ReadInteger(kSection, QStringLiteral("TimeLimit"), kDefaultLimitS);
    if (limitS <= 0)
        limitS = kDefaultLimitS;
    const TMailServer server = StoredServer(store);

    TMailSession session(server, limitS * 1000, kCapBytes);
    TMailbox mailbox(session, server.type);
    mailbox.Scan();
    const QStringList ids = mailbox.Ids();

    const QString seenFile = StateFile(kAgent, mission.FileName(), QStringLiteral(".seen"));
    // Type, user, host and port together identify the account; editing any of them makes the next
    // run start afresh.
    const QString account = QStringLiteral("%1 %2@%3:%4")
                                .arg(server.TypeName(), server.user, server.host)
                                .arg(server.port);
    const TSeen seen = ReadSeen(seenFile);
    const bool same = seen.account == account && seen.validity == mailbox.Validity();
    QStringList fresh;
    // fresh keeps the order of ids, which the choice of the newest below depends on.
    for (const QString &id : ids) {
        if (!same || !seen.ids.contains(id))
            fresh.append(id);
    }
    const int waiting = int(ids.size());
    if (fresh.isEmpty()) {
        // Written even without new mail, so that vanished ids are dropped and a changed account
        // with an empty mailbox is remembered.
        WriteSeen(seenFile, account, mailbox.Validity(), ids);
        return {QCoreApplication::translate("MailCheck", "No new mail (%1 waiting)")
                    .arg(QLocale().toString(waiting)),
                QString()};
    }
    // Takes the last 100 ids: with 250 fresh ones it starts at index 150. With 30 the start is
    // -70, for which mid returns the whole list. Headers are thus asked for listed messages only.
    const QList<TMessageHeaders> listed = mailbox.Headers(fresh.mid(fresh.size() - kReportedMax));
    const int count = int(fresh.size());
    const QString title =
        QCoreApplication::translate("MailCheck", "Mail Check: %Ln new message(s)", nullptr, count);
    const QString report = WriteReport(QFileInfo(mission.FileName()).completeBaseName(), title,
                                       ReportBody(server, listed, count, waiting));
    // Remembered only once the report is on disk, so a failed run reports the same mail again.
    WriteSeen(seenFile, account, mailbox.Validity(), ids);
    return {
        QCoreApplication::translate("MailCheck", "%Ln new message(s) (%1 waiting)", nullptr, count)
            .arg(QLocale().toString(waiting)),
        report};
}

} // namespace

// The labels are marked for the "TMissionForm" context because the form translates them with its
// own tr. The time limit offered there is the same constant Check falls back to for a value of
// zero or less.
TAgentDef MailCheckAgent()
{
    return {
        kAgent,
        kSection,
        {{QStringLiteral("Account"),
          QT_TRANSLATE_NOOP("TMissionForm", "Mail &account number (empty: the default account):"),
          QString(), false},
         {QStringLiteral("TimeLimit"), QT_TRANSLATE_NOOP("TMissionForm", "&Time limit (seconds):"),
          QString::number(kDefaultLimitS), false}},
        &Check};
}
