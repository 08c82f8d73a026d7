#pragma once

// The database viewer, a program of its own on the session bus (org.brenlow.Tolvane.DbViewer,
// started by bus activation when it does not run). One link is made for one call and dropped
// after it; a failing call, or a viewer that cannot be started, throws Exception with the
// viewer's (or the bus's) message.
//   TDbViewerLink().BrowseDb(path);

#include "TDbViewerProxy.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QString>

class TDbViewerLink final
{
public:
    static const QString ServiceName; // org.brenlow.Tolvane.DbViewer

    explicit TDbViewerLink(QDBusConnection bus = QDBusConnection::sessionBus());

    // A read-only table of a dBASE file.
    void BrowseDb(const QString &path);
    // A text file in a plain editor; text is what a file that does not exist yet starts with.
    void EditDbText(const QString &path, const QString &text);

private:
    void Check() const;
    TDbViewerProxy Viewer() const;
    static void Answer(QDBusPendingReply<> reply);

    QDBusConnection m_bus;
};
