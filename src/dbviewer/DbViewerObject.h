#pragma once

// The database viewer's bus object (/DbViewer of org.brenlow.Tolvane.DbViewer). Each call opens
// its own window and answers at once; a file that cannot be shown goes back to the caller as the
// error org.brenlow.Tolvane.Error.Exception. Started by bus activation, the program ends when
// its last window closes, or after a while with no window at all.

#include <QDBusContext>
#include <QObject>
#include <QTimer>

class QDBusConnection;

class TDbViewerObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString ServiceName; // org.brenlow.Tolvane.DbViewer
    static const QString ObjectPath;  // /DbViewer

    // idleQuitMs: how long the program waits for a first window before it ends; 0 never ends.
    explicit TDbViewerObject(int idleQuitMs = 0, QObject *parent = nullptr);
    ~TDbViewerObject() override;

    // Serves the object on the bus (the name is taken by the caller).
    bool Register(QDBusConnection &bus);

public slots:
    void BrowseDb(const QString &path);
    void EditDbText(const QString &path, const QString &text);

private:
    template<class Form, class... Args> void Open(Args &&...args);
    void WindowGone();

    QTimer m_idle;
    int m_windows = 0;
};
