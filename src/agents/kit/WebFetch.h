#pragma once

// Fetching a page the way every agent does: through the proxy of the settings store when it is
// switched on, with the stored web authentication of a site that asks for a password, at most 10
// redirects and 30 s without progress.

#include <QByteArray>
#include <QString>
#include <QUrl>

struct TFetchResult
{
    QByteArray body;
    QString contentType;
    QUrl url; // after redirects
};

// Throws Exception with the HTTP status or the network error, naming the address.
TFetchResult Fetch(const QUrl &url);
