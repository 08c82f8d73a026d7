#include "LocalServers.h"

#include <QSslSocket>
#include <QTcpServer>

#include <future>
#include <vector>

#include <unistd.h>

namespace testsupport {

namespace {
constexpr int kReadMs = 10000;
} // namespace

// An empty result can mean a blank line, a timeout or a closed connection; callers take each as
// the end of input. The buffer is tested before waiting, because waitForReadyRead reports new data
// only and a whole line may already be there.
QByteArray ReadLine(QTcpSocket &socket)
{
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kReadMs))
            return {};
    }
    return socket.readLine().trimmed();
}

TLocalServer::~TLocalServer() = default;

void TLocalServer::Start()
{
    // The promise carries the port from the server thread; Start returns only once it is set, so
    // Port() is valid as soon as a derived constructor ends.
    std::promise<quint16> listening;
    auto port = listening.get_future();
    m_thread = std::thread([this, &listening] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        listening.set_value(server.serverPort());
        std::vector<std::thread> connections;
        while (!m_stop) {
            // One wait may take in several connections at once; each is served, or a client
            // waiting on the second would wait for ever.
            if (!server.hasPendingConnections() && !server.waitForNewConnection(20))
                continue;
            // Each connection on a thread of its own: a client may open one it does not use
            // yet, which must not hold up the others.
            while (QTcpSocket *accepted = server.nextPendingConnection()) {
                // The descriptor is duplicated because deleting the accepted socket closes its
                // own; the copy lets a new socket be built on the connection's thread, where it is
                // used.
                const int fd = ::dup(int(accepted->socketDescriptor()));
                delete accepted;
                connections.emplace_back([this, fd] {
                    // A server that speaks TLS turns the same socket encrypted.
                    QSslSocket socket;
                    socket.setSocketDescriptor(fd);
                    Serve(socket);
                    socket.flush();
                    socket.disconnectFromHost();
                    if (socket.state() != QAbstractSocket::UnconnectedState)
                        socket.waitForDisconnected(1000);
                });
            }
        }
        // Stop therefore returns only after each running Serve has ended, which a silent client
        // can delay by a read timeout.
        for (std::thread &connection : connections)
            connection.join();
    });
    m_port = port.get();
}

void TLocalServer::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TLocalServer::Record(const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_received.append(text);
}

QStringList TLocalServer::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

THttpServer::THttpServer()
{
    Start();
}

THttpServer::~THttpServer()
{
    // Stopping here, not in the base destructor, keeps the routes and the Serve override alive
    // until the last connection thread is joined.
    Stop();
}

void THttpServer::Route(const QString &path, const THttpResponse &response)
{
    std::lock_guard lock(m_routesMutex);
    m_routes[path] = response;
}

void THttpServer::RequireProxyLogin(const QByteArray &basicLogin)
{
    std::lock_guard lock(m_routesMutex);
    m_proxyLogin = basicLogin;
}

QStringList THttpServer::Requests() const
{
    std::lock_guard lock(m_routesMutex);
    return m_requests;
}

QString THttpServer::Url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path);
}

void THttpServer::Serve(QTcpSocket &socket)
{
    const QByteArray requestLine = ReadLine(socket);
    if (requestLine.isEmpty())
        return;
    QByteArray authorization;
    QByteArray proxyAuthorization;
    QByteArray ifNoneMatch;
    QByteArray head = requestLine + "\r\n";
    for (QByteArray line = ReadLine(socket); !line.isEmpty(); line = ReadLine(socket)) {
        head += line + "\r\n";
        if (line.toLower().startsWith("authorization:"))
            authorization = line.mid(14).trimmed();
        if (line.toLower().startsWith("if-none-match:"))
            ifNoneMatch = line.mid(14).trimmed();
        if (line.toLower().startsWith("proxy-authorization:"))
            proxyAuthorization = line.mid(20).trimmed();
    }
    {
        std::lock_guard lock(m_routesMutex);
        m_requests.append(QString::fromUtf8(head));
    }
    Record(QString::fromUtf8(requestLine));
    QByteArray target = requestLine.split(' ').value(1);
    // A proxy is sent the whole address; it serves the path of it all the same.
    if (target.startsWith("http://")) {
        // The search starts behind the 7 characters of the scheme, so a proxy request for host/a?b
        // leaves "/a?b"; an address without a path becomes "/".
        const int slash = target.indexOf('/', 7);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    THttpResponse response{404, "<html><body>Not here</body></html>"};
    {
        std::lock_guard lock(m_routesMutex);
        // The response is copied under the lock, so Route may replace it while this connection is
        // still writing.
        const auto it = m_routes.constFind(QString::fromUtf8(target));
        if (it != m_routes.cend())
            response = *it;
    }
    QByteArray extra;
    QByteArray proxyLogin;
    {
        std::lock_guard lock(m_routesMutex);
        proxyLogin = m_proxyLogin;
    }
    if (!proxyLogin.isEmpty() && proxyAuthorization != "Basic " + proxyLogin.toBase64()) {
        socket.write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic "
                     "realm=\"proxy\"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket.waitForBytesWritten(kReadMs);
        return;
    }
    if (!response.basicLogin.isEmpty() &&
        authorization != "Basic " + response.basicLogin.toBase64()) {
        // Replacing the whole response also drops the route's redirect, extra headers and stream,
        // so none of them reaches a client without the login.
        response = {401, "<html><body>Who are you?</body></html>"};
        extra = "WWW-Authenticate: Basic realm=\"test\"\r\n";
    }
    if (!response.location.isEmpty())
        extra += "Location: " + response.location + "\r\n";
    const int etagAt = response.headers.indexOf("ETag: ");
    // The tag runs from behind the 6 characters of "ETag: " to the carriage return and must equal
    // If-None-Match exactly, quotes included.
    if (etagAt >= 0 && !ifNoneMatch.isEmpty() &&
        response.headers.mid(etagAt + 6).split('\r').value(0) == ifNoneMatch) {
        socket.write("HTTP/1.1 304 Not Modified\r\n" + response.headers +
                     "Connection: close\r\n\r\n");
        socket.waitForBytesWritten(kReadMs);
        return;
    }
    extra += response.headers;
    if (response.stream) {
        // Without a Content-Length the client knows the end of the body by the closing of the
        // connection, which follows when stream returns.
        socket.write("HTTP/1.1 " + QByteArray::number(response.status) + " OK\r\nContent-Type: " +
                     response.contentType + "\r\n" + extra + "Connection: close\r\n\r\n");
        socket.waitForBytesWritten(kReadMs);
        response.stream(socket);
        return;
    }
    const QByteArray reason = response.status == 200   ? "OK"
                              : response.status == 302 ? "Found"
                              : response.status == 401 ? "Unauthorized"
                              : response.status == 404 ? "Not Found"
                              : response.status == 429 ? "Too Many Requests"
                                                       : "Status";
    socket.write("HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason + "\r\n" +
                 "Content-Type: " + response.contentType + "\r\n" +
                 "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n" + extra +
                 "Connection: close\r\n\r\n" + response.body);
    socket.waitForBytesWritten(kReadMs);
}

// Binds a free port to learn its number, then releases it as the local server is destroyed on
// return.
quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace testsupport
