/*
 * Performs one blocking GET on top of Qt's asynchronous network classes. Fetch checks the address,
 * sets the proxy from the settings store, and waits in a local event loop until the reply has
 * finished. If a site asks for a login meanwhile, the handler looks for a stored one by address.
 * The outcome is either the whole body with its final address or an Exception.
 */
#include "agents/kit/WebFetch.h"

#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kMaxRedirects = 10;

// An address without its scheme and trailing "/", in lower case, so that a stored site matches
// whether or not it was typed with "http://".
QString Comparable(const QString &address)
{
    QString s = address.trimmed().toLower();
    for (const char *scheme : {"http://", "https://"}) {
        if (s.startsWith(QLatin1String(scheme)))
            s = s.mid(int(qstrlen(scheme)));
    }
    // Removes every trailing slash: "Site/News//" becomes "site/news".
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

// The stored site whose address the page's address begins with: its user name and password.
bool StoredAuthentication(TTVRegistry &store, const QUrl &url, QString &user, QString &password)
{
    if (!store.WebAuthEnabled())
        return false;
    const QString wanted = Comparable(url.toString());
    // Stored sites are numbered from 1, and the first match wins, so their order counts when one
    // address begins with another.
    for (qint32 i = 1; i <= store.AuthCount(); ++i) {
        const QString site = Comparable(store.GetAuthField(i, TTVRegistry::AuthURL));
        // Every text begins with the empty one, so an entry without an address would otherwise
        // match each page.
        if (site.isEmpty() || !wanted.startsWith(site))
            continue;
        user = store.GetAuthField(i, TTVRegistry::AuthUserName);
        password = store.GetAuthField(i, TTVRegistry::AuthPassword);
        return true;
    }
    return false;
}

QNetworkProxy StoredProxy(TTVRegistry &store)
{
    QString host = store.HttpProxy().trimmed();
    // NoProxy asks for a direct connection, rather than leaving the choice to an application-wide
    // proxy.
    if (!store.ProxyEnabled() || host.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    qint32 port = store.HttpProxyPort();
    // "host:port" typed into the address alone.
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // With no port stored, "proxy:8080" becomes host "proxy" and port 8080. A stored port above 0
    // takes precedence and leaves the host text untouched.
    if (port <= 0 && colon > 0) {
        port = host.mid(colon + 1).toInt();
        host = host.left(colon);
    }
    // Port 80 stands in when none is stored and none can be read from the address.
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(port > 0 ? port : 80));
    proxy.setUser(store.HttpProxyUserName());
    proxy.setPassword(store.HttpProxyPassword());
    return proxy;
}

} // namespace

TFetchResult Fetch(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so the plain comparison is enough.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw Exception(QStringLiteral("Not a web address: %1").arg(url.toString()));
    TTVRegistry &store = TVRegistry();
    QNetworkAccessManager manager;
    manager.setProxy(StoredProxy(store));

    // A site is given its stored password once; asking again means it was refused.
    bool answered = false;
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired,
                     [&](QNetworkReply *reply, QAuthenticator *auth) {
                         QString user, password;
                         // Returning without filling in auth lets the request fail with the site's
                         // refusal. Without the flag, a wrong password would be offered again and
                         // again. reply->url() is the address being asked for, which may differ
                         // from url after a redirect.
                         if (answered || !StoredAuthentication(store, reply->url(), user, password))
                             return;
                         answered = true;
                         auth->setUser(user);
                         auth->setPassword(password);
                     });

    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tolvane agent"));

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // finished is not emitted a second time, so waiting for a reply that is already done would
    // never end.
    if (!reply->isFinished())
        loop.exec();
    // Only schedules the deletion; the reply stays readable for the rest of this function.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        // A status of 400 or more means the server answered with a refusal. Other failures, such
        // as an unknown host or a timeout, are described by Qt's error text.
        if (status >= 400) {
            const QString reason =
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            // Reason and address are filled in by one call, so a "%" sequence in either is not
            // taken for a place marker. simplified() closes the double blank left by an empty
            // reason: "HTTP error 404 (address)".
            throw Exception(QStringLiteral("HTTP error %1 %2 (%3)")
                                .arg(status)
                                .arg(reason, url.toString())
                                .simplified());
        }
        throw Exception(QStringLiteral("%1 (%2)").arg(reply->errorString(), url.toString()));
    }
    return {reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString(),
            reply->url()};
}
