#pragma once

// Servers of the tests on 127.0.0.1, each on a thread of its own, so that the test may wait for
// an agent process while the server answers it: an HTTP server (also serving as a proxy); the mail
// servers are in MailServers.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class QSslSocket;
class QTcpSocket;

namespace testsupport {

class TLocalServer
{
public:
    virtual ~TLocalServer();
    quint16 Port() const { return m_port; }
    // Requests or commands received so far, one text each.
    QStringList Received() const;

protected:
    void Start();
    void Stop();
    void Record(const QString &text);
    // Answers one connection; blocking reads and writes are fine on the server's thread.
    virtual void Serve(QTcpSocket &socket) = 0;

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QStringList m_received;
};

struct THttpResponse
{
    THttpResponse(int status_ = 200, const QByteArray &body_ = {},
                  const QByteArray &contentType_ = "text/html; charset=utf-8",
                  const QByteArray &location_ = {}, const QByteArray &basicLogin_ = {})
        : status(status_)
        , body(body_)
        , contentType(contentType_)
        , location(location_)
        , basicLogin(basicLogin_)
    {
    }
    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;   // for redirects
    QByteArray basicLogin; // "user:password" the client must send, empty for none
    // More header lines, each ending in "\r\n". With an "ETag: <tag>" line, a request whose
    // If-None-Match names the tag is answered 304.
    QByteArray headers = {};
    // Writes the body itself (no Content-Length) until it returns or the client leaves.
    std::function<void(QTcpSocket &)> stream = {};
};

class THttpServer final : public TLocalServer
{
public:
    THttpServer();
    ~THttpServer() override;
    // The path with its query; unknown paths answer 404.
    void Route(const QString &path, const THttpResponse &response);
    QString Url(const QString &path) const;
    // The whole head of each request received (request line and header lines).
    QStringList Requests() const;
    // As a proxy, answers 407 to every request without this "user:password".
    void RequireProxyLogin(const QByteArray &basicLogin);

protected:
    void Serve(QTcpSocket &socket) override;

private:
    mutable std::mutex m_routesMutex;
    QStringList m_requests;
    QByteArray m_proxyLogin;
    QMap<QString, THttpResponse> m_routes;
};

// A line the client sent, without its line end; empty when none came within 10 s.
QByteArray ReadLine(QTcpSocket &socket);

// A port on 127.0.0.1 on which nothing listens.
quint16 ClosedPort();

} // namespace testsupport
