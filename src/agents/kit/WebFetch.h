#pragma once

// Fetching a page the way every agent does: through the proxy of the settings store when it is
// switched on, giving a stored web authentication only to the address it was stored for, with a
// User-Agent naming Tolvane, gzip and deflate accepted, at most 5 redirects, an overall deadline
// and a size limit that bounds the memory an answer takes.
//
// FetchPolitely adds the mission's memory: the validators of the last answer are sent again so
// that an unchanged page answers 304 without a download, and a server that asked to be left
// alone for a while (429 or 503 with Retry-After) is not asked again before then.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

class TAgentState;
class TIniFile;
class TTVRegistry;

struct TFetchLimits
{
    int seconds = 60;                // for the whole fetch, redirects included
    qint64 bytes = 10 * 1024 * 1024; // of the answer's body
    QString etag;                    // sent as If-None-Match when not empty
    QString lastModified;            // sent as If-Modified-Since when not empty
};

struct TFetchResult
{
    QByteArray body;
    QString contentType;
    QUrl url;                 // after redirects
    bool notModified = false; // a 304: body is empty
    QString etag;
    QString lastModified;
};

// Throws Exception with the HTTP status or the network error, naming the address, or the proxy
// when it is the proxy that cannot be reached.
TFetchResult Fetch(const QUrl &url, const TFetchLimits &limits = {});

// The limits a mission sets in its section (TimeLimit in seconds, SizeLimit in MB), else the
// defaults.
TFetchLimits MissionLimits(const TIniFile &mission, const QString &section);

// Fetch with the mission's validators and wait. Keep the new validators with KeepValidators only
// once the run's result is safe, so that a failed run fetches the page whole again.
TFetchResult FetchPolitely(const TAgentState &state, const QUrl &url, TFetchLimits limits);
void KeepValidators(const TAgentState &state, const QUrl &url, const TFetchResult &result);

// The one place the stored passwords are read: site 1..n of the web authentications, 0 for the
// proxy.
QString StoredPassword(TTVRegistry &store, qint32 site);

// Whether a web authentication stored for the address stored applies to the address asked: the
// same scheme, host and port, and a path that starts with the stored one at a "/".
bool AuthenticationCovers(const QUrl &stored, const QUrl &asked);

// Whether a stored password may go to the last of the addresses a fetch was sent to through its
// redirects: not to another host than the first, nor over http once an address was https.
bool MayAuthenticate(const QList<QUrl> &hops);
