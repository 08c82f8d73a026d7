/*
 * Runs mail commands through one libcurl handle, which keeps the connection and its login from one
 * command to the next. The constructor checks the account, builds the URL and sets the lasting
 * options; Command then sets the request and the time left and runs the transfer. Meanwhile
 * libcurl hands what arrives to Received and StatusLine, which charge it to one byte cap through
 * Take. A transfer that fails ends in Fail, which turns libcurl's code, its error text and the
 * kept status lines into an Exception.
 */
#include "agents/mailcheck/MailSession.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

// The class holds the handle as void *, so its header needs no libcurl header; the cast back is
// made here.
CURL *Handle(void *curl)
{
    return static_cast<CURL *>(curl);
}

} // namespace

TMailSession::TMailSession(const TMailServer &server, int deadlineMs, qint64 capBytes)
    : m_server(server)
    , m_deadlineMs(deadlineMs)
    , m_capBytes(capBytes)
{
    static std::once_flag initialised;
    // curl_global_init is meant to run once per process, before the first handle; call_once also
    // holds back other threads until it is done.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (m_server.host.trimmed().isEmpty())
        throw Exception(
            QCoreApplication::translate("MailCheck", "No incoming mail server is set up"));
    const bool imap = m_server.type == TMailServer::TType::Imap;
    QString scheme = imap ? QStringLiteral("imap") : QStringLiteral("pop3");
    if (m_server.ImplicitTls())
        scheme += QLatin1Char('s');
    // The host goes in as a host only: a user name or path typed into it cannot change where the
    // session goes or what it asks.
    QUrl url;
    url.setScheme(scheme);
    url.setHost(m_server.host.trimmed(), QUrl::StrictMode);
    url.setPort(m_server.port);
    // The path names no mailbox or message, so after the login libcurl runs just the request that
    // Command sets.
    url.setPath(QStringLiteral("/"));
    // QUrl takes port -1 as "no port given" and still counts as valid, hence the test of the port
    // itself. A host that StrictMode rejects leaves url.host() empty.
    if (!url.isValid() || url.host().isEmpty() || m_server.port <= 0)
        throw Exception(
            QCoreApplication::translate(
                "MailCheck", "The incoming mail server \"%1\" port %2 is no server address")
                .arg(m_server.host.trimmed())
                .arg(m_server.port));
    m_url = url.toEncoded();
    // A line break would end the login command and start another.
    for (const QString *text : {&m_server.user, &m_server.password}) {
        // A NUL would cut the value short, since libcurl gets it as a C string.
        if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n')) ||
            text->contains(QChar(0)))
            throw Exception(QCoreApplication::translate(
                "MailCheck", "The mail account's user name or password holds a line break"));
    }
    m_user = m_server.user.toUtf8();
    m_password = m_server.password.toUtf8();

    // Started before any connection, so connecting, logging in and every command draw on the same
    // deadline.
    m_clock.start();
    // Created after the checks above: a constructor that throws runs no destructor, so a handle
    // made earlier would leak.
    m_curl = curl_easy_init();
    if (!m_curl)
        throw Exception(
            QCoreApplication::translate("MailCheck", "The mail library could not start"));
    CURL *curl = Handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "imap,imaps,pop3,pop3s");
    // libcurl keeps this pointer, and below also this, for the life of the handle, so the object
    // must stay where it is; copying is deleted.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    // With ALL a server without STARTTLS ends the transfer in CURLE_USE_SSL_FAILED before the
    // login; with TRY the session goes on in clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(m_server.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; VERIFYPEER only checks who issued it.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The variable OpenSSL's own programs honour for another set of trusted certificates.
    m_caFile = qgetenv("SSL_CERT_FILE");
    if (!m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TMailSession::Received);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TMailSession::StatusLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
}

// The handle is not null here, because the constructor throws when it gets none.
TMailSession::~TMailSession()
{
    // The goodbye (LOGOUT, QUIT) keeps to a short time of its own.
    curl_easy_setopt(Handle(m_curl), CURLOPT_TIMEOUT_MS, 2000L);
    curl_easy_cleanup(Handle(m_curl));
}

// Blocks until the server has answered or the time is up. The answer and status lines start afresh
// with each command, while the clock and the byte count run on over the session.
QByteArray TMailSession::Command(const QString &command, const QString &refused)
{
    // With a deadline of 30000 ms and 12000 gone, this command gets 18000. Zero must not reach
    // libcurl, which reads a timeout of 0 as no limit.
    const qint64 left = m_deadlineMs - m_clock.elapsed();
    if (left <= 0)
        Fail(CURLE_OPERATION_TIMEDOUT, refused);
    CURL *curl = Handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::max<qint64>(left, 1)));
    m_answer.clear();
    m_statusLines.clear();
    // Emptied so that a failure without a text of its own does not show that of an earlier
    // command.
    m_error[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK)
        Fail(code, refused);
    return m_answer;
}

size_t TMailSession::Received(char *data, size_t size, size_t count, void *session)
{
    auto *self = static_cast<TMailSession *>(session);
    const size_t bytes = size * count;
    // Returning fewer bytes than were handed over makes libcurl stop the transfer with
    // CURLE_WRITE_ERROR.
    if (!self->Take(qint64(bytes)))
        return 0;
    self->m_answer.append(data, qsizetype(bytes));
    return bytes;
}

size_t TMailSession::StatusLine(char *data, size_t size, size_t count, void *session)
{
    auto *self = static_cast<TMailSession *>(session);
    const size_t bytes = size * count;
    if (!self->Take(qint64(bytes)))
        return 0;
    // Fail looks for the refusal in these lines, so a bounded number of shortened ones will do;
    // lines past the 64th still count towards the cap.
    if (self->m_statusLines.size() < 64)
        self->m_statusLines.append(
            QByteArray(data, qsizetype(std::min<size_t>(bytes, 200))).trimmed());
    return bytes;
}

// Counts answers and status lines together. With a cap of 1000, 600 bytes and then 400 pass, and
// one more sets m_capped, by which Fail knows the reason.
bool TMailSession::Take(qint64 bytes)
{
    m_receivedBytes += bytes;
    m_capped = m_receivedBytes > m_capBytes;
    return !m_capped;
}

// The password is replaced before simplified() runs, as one with two blanks in a row would no
// longer match afterwards. An empty one is skipped, since replacing an empty string would put
// stars between all the characters.
QString TMailSession::Clean(QString text) const
{
    // A server may echo what it was sent.
    if (!m_server.password.isEmpty())
        text.replace(m_server.password, QStringLiteral("********"));
    return text.simplified();
}

void TMailSession::Fail(int code, const QString &refused)
{
    const QString host = m_server.host.trimmed();
    const QString detail = Clean(QString::fromUtf8(m_error));
    QString message;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        message =
            QCoreApplication::translate("MailCheck", "Cannot find the mail server %1").arg(host);
        break;
    case CURLE_COULDNT_CONNECT:
        message = QCoreApplication::translate("MailCheck", "Cannot reach the mail server %1:%2")
                      .arg(host)
                      .arg(m_server.port);
        break;
    case CURLE_USE_SSL_FAILED:
        message = QCoreApplication::translate(
            "MailCheck", "The mail server offers no encryption; the password was not sent.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        message = QCoreApplication::translate("MailCheck",
                                              "No secure connection to the mail server %1: %2")
                      .arg(host, detail);
        break;
    case CURLE_LOGIN_DENIED:
        message =
            QCoreApplication::translate("MailCheck", "The mail server %1 refused the login of %2")
                .arg(host, m_server.user);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        // Names the deadline of the whole session, not the share this command had left: 2500 ms
        // reads as 2.5 in an English locale.
        message = QCoreApplication::translate("MailCheck",
                                              "The mail server %1 did not finish within %2 seconds")
                      .arg(host)
                      .arg(QLocale().toString(m_deadlineMs / 1000.0));
        break;
    case CURLE_WRITE_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
        // libcurl keeps status lines to a bound of its own; the answers keep to ours.
        if (m_capped || detail.contains(QLatin1String("Too large"), Qt::CaseInsensitive)) {
            message = QCoreApplication::translate(
                          "MailCheck", "The mail server %1 sent more than a mail check accepts")
                          .arg(host);
            break;
        }
        message = QCoreApplication::translate(
                      "MailCheck", "The mail server %1 gave an answer that is not %2: %3")
                      .arg(host, m_server.TypeName(), detail);
        break;
    case CURLE_QUOTE_ERROR: {
        // The server's refusal: "A004 NO [NONEXISTENT] ..." or "-ERR ...", without the tag.
        QString said;
        for (const QByteArray &line : std::as_const(m_statusLines)) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "-ERR") {
                said = QString::fromUtf8(line.mid(5));
                break;
            }
            const QByteArray status = words.value(1).toUpper();
            // An untagged "* NO" is a warning and not the command's outcome, so only a tagged line
            // counts.
            if (words.value(0) != "*" && (status == "NO" || status == "BAD")) {
                // The 2 stands for the blanks after tag and status: "A004 NO gone" is cut at 4 + 2
                // + 2 = 8, leaving "gone".
                said = QString::fromUtf8(line.mid(words.value(0).size() + status.size() + 2));
                break;
            }
        }
        said = Clean(said);
        message = said.isEmpty() ? refused : refused + QStringLiteral(": ") + said;
        break;
    }
    default:
        message =
            QCoreApplication::translate("MailCheck", "The mail check of %1 failed: %2")
                .arg(host, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code)))
                                            : detail);
    }
    // The finished text is cleaned once more, because the host, the user name and the caller's
    // words went in as they were.
    throw Exception(Clean(message));
}
