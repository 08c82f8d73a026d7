/*
 * Opens a window for each call and ends the program once it has been without windows for the idle
 * time. Both slots go through Open, which counts a window after it is built; the window's
 * destruction leads to WindowGone, which counts it off and restarts the timer when none is left.
 */
#include "dbviewer/DbViewerObject.h"

#include "DbViewerAdaptor.h"
#include "dbviewer/DbBrowseForm.h"
#include "dbviewer/DbTextForm.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <exception>

const QString TDbViewerObject::ServiceName = QStringLiteral("org.brenlow.Tolvane.DbViewer");
const QString TDbViewerObject::ObjectPath = QStringLiteral("/DbViewer");

TDbViewerObject::TDbViewerObject(int idleQuitMs, QObject *parent)
    : QObject(parent)
{
    // Owned by this object as its parent; registerObject, with its default options, exports the
    // object's adaptors.
    new DbViewerAdaptor(this);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleQuitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // The timer is not stopped when a window opens, so a timeout that comes while one is open
        // must do nothing.
        if (m_windows == 0)
            QCoreApplication::quit();
    });
    if (idleQuitMs > 0)
        m_idle.start();
}

TDbViewerObject::~TDbViewerObject() = default;

bool TDbViewerObject::Register(QDBusConnection &bus)
{
    return bus.registerObject(ObjectPath, this);
}

template<class Form, class... Args> void TDbViewerObject::Open(Args &&...args)
{
    try {
        auto *form = new Form(std::forward<Args>(args)...);
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Counted only once the constructor has returned: a form that throws leaves no window to
        // count off.
        ++m_windows;
        connect(form, &QObject::destroyed, this, &TDbViewerObject::WindowGone);
        form->show();
        form->raise();
        form->activateWindow();
    } catch (const std::exception &e) {
        if (calledFromDBus())
            sendErrorReply(QStringLiteral("org.brenlow.Tolvane.Error.Exception"),
                           QString::fromUtf8(e.what()));
        else
            throw;
        // A caller's failed call must not keep a viewer without windows alive.
        if (m_windows == 0 && m_idle.interval() > 0)
            m_idle.start();
    }
}

void TDbViewerObject::WindowGone()
{
    if (--m_windows == 0 && m_idle.interval() > 0)
        m_idle.start();
}

void TDbViewerObject::BrowseDb(const QString &path)
{
    Open<TDbBrowseForm>(path);
}

void TDbViewerObject::EditDbText(const QString &path, const QString &text)
{
    Open<TDbTextForm>(path, text);
}
