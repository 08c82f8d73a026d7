/*
 * Copies the store's current mail account into a plain value and back, field by field. Both
 * functions list the same fields, so a new one has to be added to the struct and to both of them,
 * or it is lost on the way.
 */
#include "options/MailAccount.h"

#include "settings/TVRegistry.h"

TMailAccount ReadCurrentAccount()
{
    TTVRegistry &store = TVRegistry();
    TMailAccount account;
    account.name = store.AccountName();
    account.organisation = store.AccountOrganisation();
    account.email = store.AccountEmail();
    account.inAccount = store.InAccount();
    account.inPassword = store.InPassword();
    account.replyTo = store.OutReplyTo();
    account.inServer = store.InServer();
    account.inPort = store.InPort();
    account.inType = store.InType();
    account.inAllowPlain = store.InAllowPlain();
    account.outServer = store.OutServer();
    account.outPort = store.OutPort();
    return account;
}

// Overwrites the whole current account, empty fields included. To change a single value, start
// from ReadCurrentAccount() and not from a fresh TMailAccount.
void WriteCurrentAccount(const TMailAccount &account)
{
    TTVRegistry &store = TVRegistry();
    store.SetAccountName(account.name);
    store.SetAccountOrganisation(account.organisation);
    store.SetAccountEmail(account.email);
    store.SetInAccount(account.inAccount);
    store.SetInPassword(account.inPassword);
    store.SetOutReplyTo(account.replyTo);
    store.SetInServer(account.inServer);
    store.SetInPort(account.inPort);
    store.SetInType(account.inType);
    store.SetInAllowPlain(account.inAllowPlain);
    store.SetOutServer(account.outServer);
    store.SetOutPort(account.outPort);
}
