/*
 * Supplies the agent definition that AgentMain runs: one optional setting, the account number, and
 * the function that uses it. Check selects the account in the settings store, reads its server and
 * login from there and leaves the talking to CountWaitingMessages. The count becomes the history
 * message; there is no report file.
 */
#include "agents/mailcheck/MailCheck.h"

#include "agents/kit/AgentOutput.h"
#include "agents/mailcheck/Pop3Check.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

namespace {

const QString kSection = QStringLiteral("MailCheck");

TRunResult Check(const TIniFile &mission)
{
    TTVRegistry &store = TVRegistry();
    // Without a number the current (default) account is asked.
    const qint32 number = mission.ReadInteger(kSection, QStringLiteral("Account"), 0);
    // 0 stands for no number; otherwise 1 to AccountCount() is accepted.
    if (number != 0) {
        if (number < 1 || number > store.AccountCount())
            throw Exception(QStringLiteral("There is no mail account %1").arg(number));
        // Must come before the reads below, which take the server and login from the store's
        // current account.
        store.SetCurrentAccount(number);
    }
    const TPop3Account account{store.InServer(), store.InPort(), store.InAccount(),
                               store.InPassword()};
    const int count = CountWaitingMessages(account);
    return {Counted(count, QStringLiteral("message waiting"), QStringLiteral("messages waiting")),
            QString()};
}

} // namespace

TAgentDef MailCheckAgent()
{
    return {
        QStringLiteral("Mail Check"),
        kSection,
        {{QStringLiteral("Account"),
          QStringLiteral("Mail &account number (empty: the default account):"), QString(), false}},
        &Check};
}
