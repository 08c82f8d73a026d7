#include "agents/mailcheck/MailCheck.h"

#include "agents/kit/AgentOutput.h"
#include "agents/mailcheck/Mailbox.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    const QJsonObject o{{QStringLiteral("account"), account},
                        {QStringLiteral("validity"), validity},
                        {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}};
    WriteText(path, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

QString ReportBody(const TMailServer &server, const QList<TMessageHeaders> &messages, int fresh,
                   int waiting)
{
    QString body =
        QStringLiteral("<p>Account: %1 on %2 (%3)</p>\n<p>%4 new, %5 waiting.</p>\n")
            .arg(server.user.toHtmlEscaped(), server.host.toHtmlEscaped(), server.TypeName())
            .arg(fresh)
            .arg(waiting);
    if (fresh > messages.size())
        body += QStringLiteral("<p>The newest %1 are listed.</p>\n").arg(messages.size());
    body += QStringLiteral("<table>\n<tr><th>From</th><th>Subject</th><th>Date</th></tr>\n");
    for (const TMessageHeaders &m : messages) {
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(m.from.toHtmlEscaped(), m.subject.toHtmlEscaped(), m.date.toHtmlEscaped());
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
            throw Exception(QStringLiteral("There is no mail account %1").arg(number));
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
    const QString account = QStringLiteral("%1 %2@%3:%4")
                                .arg(server.TypeName(), server.user, server.host)
                                .arg(server.port);
    const TSeen seen = ReadSeen(seenFile);
    const bool same = seen.account == account && seen.validity == mailbox.Validity();
    QStringList fresh;
    for (const QString &id : ids) {
        if (!same || !seen.ids.contains(id))
            fresh.append(id);
    }
    const int waiting = int(ids.size());
    if (fresh.isEmpty()) {
        WriteSeen(seenFile, account, mailbox.Validity(), ids);
        return {QStringLiteral("No new mail (%1 waiting)").arg(waiting), QString()};
    }
    const QList<TMessageHeaders> listed = mailbox.Headers(fresh.mid(fresh.size() - kReportedMax));
    const QString title =
        kAgent + QStringLiteral(": ") +
        Counted(int(fresh.size()), QStringLiteral("new message"), QStringLiteral("new messages"));
    const QString report = WriteReport(QFileInfo(mission.FileName()).completeBaseName(), title,
                                       ReportBody(server, listed, int(fresh.size()), waiting));
    // Remembered only once the report is on disk, so a failed run reports the same mail again.
    WriteSeen(seenFile, account, mailbox.Validity(), ids);
    return {
        Counted(int(fresh.size()), QStringLiteral("new message"), QStringLiteral("new messages")) +
            QStringLiteral(" (%1 waiting)").arg(waiting),
        report};
}

} // namespace

TAgentDef MailCheckAgent()
{
    return {
        kAgent,
        kSection,
        {{QStringLiteral("Account"),
          QStringLiteral("Mail &account number (empty: the default account):"), QString(), false},
         {QStringLiteral("TimeLimit"), QStringLiteral("&Time limit (seconds):"),
          QString::number(kDefaultLimitS), false}},
        &Check};
}
