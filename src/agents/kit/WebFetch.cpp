/*
 * Gets a page over HTTP or HTTPS within one time budget and one size limit. Fetch walks the
 * redirects itself and calls Ask once per address, so that each hop is checked anew for a web
 * address, for the time left and for whether a stored password may be sent. Ask runs a single
 * request in a local event loop and turns failures into exceptions. FetchPolitely wraps Fetch with
 * a small memory of key and value lines in the agent's state; the caller completes the cycle with
 * KeepValidators, which also ends a remembered wait.
 */
#include "agents/kit/WebFetch.h"

#include "agents/kit/AgentState.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The longest silence allowed within a transfer; Ask shortens it when less of the whole budget is
// left.
constexpr int kSilenceMs = 30000;
constexpr int kMaxRedirects = 5;
constexpr qint64 kReadBuffer = 256 * 1024;
// A server's wish to be left alone is honoured for a day at most, so that a wrong answer cannot
// stop a mission for good.
constexpr qint64 kLongestWaitSecs = 24 * 3600;
const QString kMemory = QStringLiteral("fetch");

// A 429 or 503: the time the server named, invalid when it named none.
class ERetryLater final : public Exception
{
public:
    ERetryLater(const QString &message, const QDateTime &until)
        : Exception(message)
        , m_until(until)
    {
    }
    QDateTime Until() const { return m_until; }

private:
    QDateTime m_until;
};

int DefaultPort(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

// Used for the first address, for each redirect target and for stored sites, so a redirect to
// another scheme such as ftp or file is refused.
bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString SizeText(qint64 bytes)
{
    const QLocale locale;
    // Whole megabytes are shown as MB, the rest as KB rounded down but at least 1: 10485760 bytes
    // give "10 MB", 1572864 give 1536 KB and 500 give "1 KB".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(locale.toString(bytes / (1024 * 1024)));
    return QStringLiteral("%1 KB").arg(locale.toString(qMax<qint64>(1, bytes / 1024)));
}

QString TimeText(const QDateTime &when)
{
    return QLocale().toString(when.toLocalTime(), QLocale::ShortFormat);
}

// Retry-After as seconds or as an HTTP date, cut to the longest wait; invalid when absent.
QDateTime RetryTime(const QByteArray &value)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool isNumber = false;
    // "120" means two minutes from now, and 999999 is cut to 86400 seconds. A negative number is
    // not taken as a wait; it falls through to the date parser.
    const qint64 seconds = value.trimmed().toLongLong(&isNumber);
    QDateTime until;
    if (isNumber && seconds >= 0)
        until = now.addSecs(qMin(seconds, kLongestWaitSecs));
    else if (!value.trimmed().isEmpty())
        until = QDateTime::fromString(QString::fromLatin1(value).trimmed(), Qt::RFC2822Date);
    if (until.isValid() && until > now.addSecs(kLongestWaitSecs))
        until = now.addSecs(kLongestWaitSecs);
    return until;
}

QNetworkProxy StoredProxy(TTVRegistry &store)
{
    QString host = store.HttpProxy().trimmed();
    if (!store.ProxyEnabled() || host.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    qint32 port = store.HttpProxyPort();
    // "host:port" typed into the address alone.
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // The port inside the address counts only when no port is stored: "proxy:3128" with port 0
    // becomes host "proxy" and port 3128. Text after the colon that is no number gives 0, which
    // becomes 80 below.
    if (port <= 0 && colon > 0) {
        port = host.mid(colon + 1).toInt();
        host = host.left(colon);
    }
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(port > 0 ? port : 80));
    // Only the user name is set here; Ask fetches the password when the proxy asks for it.
    proxy.setUser(store.HttpProxyUserName());
    return proxy;
}

// Through an HTTP proxy every connection is one to the proxy, so a refused connection or a host
// not found is the proxy's, whatever the address asked for.
bool IsProxyError(const QNetworkProxy &proxy, QNetworkReply::NetworkError error)
{
    if (proxy.type() == QNetworkProxy::NoProxy)
        return false;
    return (error >= QNetworkReply::ProxyConnectionRefusedError &&
            error <= QNetworkReply::UnknownProxyError) ||
           error == QNetworkReply::ConnectionRefusedError ||
           error == QNetworkReply::HostNotFoundError;
}

// The stored site covering the address with the longest path: its index, 0 for none.
qint32 CoveringSite(TTVRegistry &store, const QUrl &url)
{
    if (!store.WebAuthEnabled())
        return 0;
    qint32 best = 0;
    // Starts below zero so that a site with an empty path, length 0, can still win. As the
    // comparison is strict, the lowest index wins among paths of equal length.
    qsizetype bestLength = -1;
    for (qint32 i = 1; i <= store.AuthCount(); ++i) {
        const QString text = store.GetAuthField(i, TTVRegistry::AuthURL).trimmed();
        if (text.isEmpty())
            continue;
        // fromUserInput adds "http" to an address stored without a scheme, so such a site covers
        // http addresses but not https ones.
        const QUrl site = QUrl::fromUserInput(text);
        if (AuthenticationCovers(site, url) && site.path().size() > bestLength) {
            best = i;
            bestLength = site.path().size();
        }
    }
    return best;
}

// What Fetch needs of one answer. A status of 0 means no HTTP status arrived; location stays as
// raw bytes because Fetch decodes it as an encoded URL.
struct THopAnswer
{
    int status = 0;
    QByteArray body;
    QString contentType;
    QByteArray location;
    QByteArray retryAfter;
    QString etag;
    QString lastModified;
};

// One request, no redirects followed. mayAuthenticate is false after a redirect that leaves the
// first host or goes from https to http.
THopAnswer Ask(TTVRegistry &store, const QUrl &url, bool mayAuthenticate,
               const TFetchLimits &limits, qint64 msLeft)
{
    // A manager of its own for each request, so that no credential it cached for one address is
    // offered to the next.
    QNetworkAccessManager manager;
    const QNetworkProxy proxy = StoredProxy(store);
    manager.setProxy(proxy);

    bool answered = false;
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired,
                     [&](QNetworkReply *reply, QAuthenticator *auth) {
                         // A site is given its stored password once; asking again means it was
                         // refused.
                         if (answered || !mayAuthenticate)
                             return;
                         // The site is looked up by the address of the reply, not by the one the
                         // whole fetch began with, so scheme, host, port and path must fit this
                         // hop.
                         const qint32 site = CoveringSite(store, reply->url());
                         if (site == 0)
                             return;
                         answered = true;
                         auth->setUser(store.GetAuthField(site, TTVRegistry::AuthUserName));
                         auth->setPassword(StoredPassword(store, site));
                     });
    bool proxyAnswered = false;
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                     [&](const QNetworkProxy &asking, QAuthenticator *auth) {
                         // The password goes out once, and only to the host and port that
                         // StoredProxy gave. Leaving the authenticator untouched makes Qt end the
                         // request with an authentication error.
                         if (proxyAnswered || asking.hostName() != proxy.hostName() ||
                             asking.port() != proxy.port())
                             return;
                         proxyAnswered = true;
                         auth->setUser(proxy.user());
                         auth->setPassword(StoredPassword(store, 0));
                     });

    QNetworkRequest request(url);
    request.setTransferTimeout(int(qMin<qint64>(kSilenceMs, msLeft)));
    // Qt must not follow redirects itself: Fetch has to see each one to count it and to decide
    // again about the password.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(
        QNetworkRequest::UserAgentHeader,
        QStringLiteral("Tolvane/%1 (%2)")
            .arg(QStringLiteral(TOLVANE_VERSION), QCoreApplication::applicationName()));
    if (!limits.etag.isEmpty())
        request.setRawHeader("If-None-Match", limits.etag.toLatin1());
    if (!limits.lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", limits.lastModified.toLatin1());

    THopAnswer answer;
    bool tooBig = false;
    bool late = false;
    QNetworkReply *reply = manager.get(request);
    // Limits what Qt holds back before readyRead takes it; without this its own buffer could grow
    // outside the count kept in answer.body.
    reply->setReadBufferSize(kReadBuffer);
    auto overLimit = [&] {
        tooBig = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
        // Stops before the body arrives when the server announces too much. A missing length reads
        // as 0 and passes, so the count in readyRead remains the real limit.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limits.bytes)
            overLimit();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        // Reads at most one byte more than allowed; that extra byte is what shows the answer is
        // too large. With a limit of 10485760 bytes, body never grows beyond 10485761.
        answer.body += reply->read(limits.bytes + 1 - answer.body.size());
        if (answer.body.size() > limits.bytes)
            overLimit();
    });
    QEventLoop loop;
    QTimer deadline;
    // The transfer timeout starts again whenever data moves, so a server sending a few bytes at a
    // time would never trigger it; this timer bounds the whole request.
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        late = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(int(msLeft));
    // A reply that has already finished will not emit finished again, and the loop would then wait
    // for a signal that never comes.
    if (!reply->isFinished())
        loop.exec();
    reply->deleteLater();

    // late and tooBig are tested before the reply's error, since both abort the reply and would
    // otherwise be reported as a cancelled operation. The message names the whole budget, not the
    // part left to this hop.
    if (late)
        throw Exception(
            QCoreApplication::translate("WebFetch", "No complete answer from %1 within %2 s")
                .arg(url.toString())
                .arg(limits.seconds));
    // Takes what was still buffered when the reply finished; the size is then checked again.
    if (!tooBig)
        answer.body += reply->read(limits.bytes + 1 - answer.body.size());
    if (tooBig || answer.body.size() > limits.bytes)
        throw Exception(
            QCoreApplication::translate("WebFetch", "The answer of %1 is larger than %2")
                .arg(url.toString(), SizeText(limits.bytes)));

    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the general network error so that the message names the proxy and not the
    // page's address.
    if (IsProxyError(proxy, reply->error())) {
        throw Exception(QCoreApplication::translate("WebFetch", "%1 (proxy %2:%3)")
                            .arg(reply->errorString(), proxy.hostName())
                            .arg(proxy.port()));
    }
    if (answer.status == 0 && reply->error() != QNetworkReply::NoError)
        throw Exception(QStringLiteral("%1 (%2)").arg(reply->errorString(), url.toString()));
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    answer.location = reply->rawHeader("Location");
    answer.retryAfter = reply->rawHeader("Retry-After");
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag")).trimmed();
    answer.lastModified = QString::fromLatin1(reply->rawHeader("Last-Modified")).trimmed();
    // Statuses from 400 up leave as exceptions, so Fetch deals only with lower ones. 429 and 503
    // get their own type, which lets FetchPolitely remember the wait.
    if (answer.status >= 400) {
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // The reason phrase may be empty, as in HTTP/2; simplified() then closes the double space
        // it leaves.
        const QString message = QCoreApplication::translate("WebFetch", "HTTP error %1 %2 (%3)")
                                    .arg(answer.status)
                                    .arg(reason, url.toString())
                                    .simplified();
        if (answer.status == 429 || answer.status == 503)
            throw ERetryLater(message, RetryTime(answer.retryAfter));
        throw Exception(message);
    }
    return answer;
}

using TMemory = QMap<QString, QString>;

TMemory ReadMemory(const TAgentState &state)
{
    TMemory memory;
    for (const QString &line : state.Read(kMemory).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Split at the first tab, so a value may contain tabs itself. A line without a tab, or
        // with nothing before it, is skipped.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            memory.insert(line.left(tab), line.mid(tab + 1));
    }
    return memory;
}

void WriteMemory(const TAgentState &state, const TMemory &memory)
{
    QString text;
    for (auto it = memory.begin(); it != memory.end(); ++it) {
        // An empty value is not written, so inserting an empty text for a key is a way to delete
        // it from the file.
        if (!it.value().isEmpty())
            text += it.key() + QLatin1Char('\t') + it.value() + QLatin1Char('\n');
    }
    state.Write(kMemory, text);
}

// Header values kept on one line, so the memory file stays one value a line.
QString OneLine(const QString &value)
{
    QString line = value;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

} // namespace

bool AuthenticationCovers(const QUrl &stored, const QUrl &asked)
{
    if (!IsWebAddress(stored) || !IsWebAddress(asked))
        return false;
    // The default port fills in for a missing one, so an https address without a port equals the
    // same one with :443.
    if (stored.scheme().compare(asked.scheme(), Qt::CaseInsensitive) != 0 ||
        stored.host().compare(asked.host(), Qt::CaseInsensitive) != 0 ||
        stored.port(DefaultPort(stored)) != asked.port(DefaultPort(asked)))
        return false;
    // Without its trailing slashes "/docs/" becomes "/docs", which covers "/docs" and "/docs/a"
    // but not "/docsold". A stored "/" becomes empty and covers the whole host.
    QString path = stored.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString askedPath = asked.path();
    return path.isEmpty() || askedPath == path || askedPath.startsWith(path + QLatin1Char('/'));
}

bool MayAuthenticate(const QList<QUrl> &hops)
{
    if (hops.size() <= 1)
        return true;
    const QUrl &at = hops.last();
    if (at.host().compare(hops.first().host(), Qt::CaseInsensitive) != 0)
        return false;
    // A last address over https needs no look back. For http the earlier hops are searched: http
    // to http is allowed, while https to http is not, even with other hops in between.
    const bool plain = at.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; plain && i + 1 < hops.size(); ++i) {
        if (hops[i].scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

QString StoredPassword(TTVRegistry &store, qint32 site)
{
    return site == 0 ? store.HttpProxyPassword()
                     : store.GetAuthField(site, TTVRegistry::AuthPassword);
}

TFetchResult Fetch(const QUrl &url, const TFetchLimits &limits)
{
    if (!IsWebAddress(url))
        throw Exception(
            QCoreApplication::translate("WebFetch", "Not a web address: %1").arg(url.toString()));
    TTVRegistry &store = TVRegistry();
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = qint64(limits.seconds) * 1000;
    QUrl at = url;
    QList<QUrl> hops;
    for (int hop = 0;; ++hop) {
        hops.append(at);
        // The hops share one budget: if the first takes 45 of 60 seconds, the second gets 15.
        const qint64 left = budget - clock.elapsed();
        if (left <= 0)
            throw Exception(
                QCoreApplication::translate("WebFetch", "No complete answer from %1 within %2 s")
                    .arg(at.toString())
                    .arg(limits.seconds));
        const THopAnswer answer = Ask(store, at, MayAuthenticate(hops), limits, left);
        // Must come before the redirect test, because 304 lies in the same range of 300 to 399.
        if (answer.status == 304)
            return {{}, answer.contentType, at, true, answer.etag, answer.lastModified};
        if (answer.status >= 300 && answer.status < 400 && !answer.location.isEmpty()) {
            // hop counts from 0, so up to six requests are sent: five redirects are followed and a
            // sixth one throws.
            if (hop == kMaxRedirects)
                throw Exception(QCoreApplication::translate(
                                    "WebFetch", "Too many redirects (more than %1) from %2")
                                    .arg(kMaxRedirects)
                                    .arg(url.toString()));
            // Location may be relative: "/login" is resolved against the address that sent it, not
            // against the first one.
            const QUrl next = at.resolved(QUrl::fromEncoded(answer.location));
            if (!IsWebAddress(next))
                throw Exception(QCoreApplication::translate(
                                    "WebFetch", "%1 redirects to %2, which is not a web address")
                                    .arg(at.toString(), next.toString()));
            at = next;
            continue;
        }
        return {answer.body, answer.contentType, at, false, answer.etag, answer.lastModified};
    }
}

TFetchLimits MissionLimits(const TIniFile &mission, const QString &section)
{
    TFetchLimits limits;
    // A missing, zero or negative value leaves the default of TFetchLimits in place.
    const qint32 seconds = mission.ReadInteger(section, QStringLiteral("TimeLimit"), 0);
    if (seconds > 0)
        limits.seconds = seconds;
    const qint32 megabytes = mission.ReadInteger(section, QStringLiteral("SizeLimit"), 0);
    // Widened to 64 bits before multiplying, as the cap of 4096 MB is 4294967296 bytes and does
    // not fit in 32.
    if (megabytes > 0)
        limits.bytes = qint64(qMin(megabytes, 4096)) * 1024 * 1024;
    return limits;
}

TFetchResult FetchPolitely(const TAgentState &state, const QUrl &url, TFetchLimits limits)
{
    TMemory memory = ReadMemory(state);
    const QDateTime until =
        QDateTime::fromString(memory.value(QStringLiteral("Wait-Until")), Qt::ISODate);
    // An expired wait may stay in the memory; it simply no longer holds, and KeepValidators
    // removes it.
    if (until.isValid() && until > QDateTime::currentDateTimeUtc())
        throw Exception(
            QCoreApplication::translate("WebFetch", "Not fetched: %1 asked to wait until %2")
                .arg(url.host(), TimeText(until)));
    // Validators belong to one address. Sent for another page, they could bring a 304 for content
    // the mission never had.
    if (memory.value(QStringLiteral("Address")) == url.toString()) {
        limits.etag = memory.value(QStringLiteral("ETag"));
        limits.lastModified = memory.value(QStringLiteral("Last-Modified"));
    }
    try {
        return Fetch(url, limits);
    } catch (const ERetryLater &e) {
        // Without a time from the server there is nothing to remember: the error goes on unchanged
        // and the memory is not written.
        if (!e.Until().isValid())
            throw;
        // Kept in UTC. The address and validators already in memory are written back with it, so
        // they can still be used after the wait.
        memory.insert(QStringLiteral("Wait-Until"), e.Until().toUTC().toString(Qt::ISODate));
        WriteMemory(state, memory);
        throw Exception(QCoreApplication::translate("WebFetch", "%1. The next try waits until %2")
                            .arg(e.Message(), TimeText(e.Until())));
    }
}

void KeepValidators(const TAgentState &state, const QUrl &url, const TFetchResult &result)
{
    TMemory memory = ReadMemory(state);
    memory.remove(QStringLiteral("Wait-Until"));
    // The old validators go before the new address is stored; otherwise a 304 lacking one of them
    // would leave the other page's value under this address.
    if (memory.value(QStringLiteral("Address")) != url.toString()) {
        memory.remove(QStringLiteral("ETag"));
        memory.remove(QStringLiteral("Last-Modified"));
    }
    memory.insert(QStringLiteral("Address"), url.toString());
    // A 304 may leave out a validator it did not change.
    if (!result.notModified || !result.etag.isEmpty())
        memory.insert(QStringLiteral("ETag"), OneLine(result.etag));
    // A full answer without this header stores an empty text, which drops the old value from the
    // file.
    if (!result.notModified || !result.lastModified.isEmpty())
        memory.insert(QStringLiteral("Last-Modified"), OneLine(result.lastModified));
    WriteMemory(state, memory);
}
