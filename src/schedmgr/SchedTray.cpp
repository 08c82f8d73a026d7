/*
 * Keeps a tray icon, its menu and its tooltip in step with the engine's schedules. The engine's
 * Changed signal leads to Update, at once or at the end of a short window, and Update reads the
 * list again. Stop entries call the engine directly, while the other commands leave as signals for
 * the owner to handle. The engine is held by reference and must outlive this object.
 */
#include "schedmgr/SchedTray.h"

#include "schedmgr/SchedEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
constexpr int kUpdateWindowMs = 250;

// The installed theme has the mark; a build run in place takes the one rendered beside bin/.
QIcon TrayIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("org.brenlow.Tolvane"));
    if (!icon.isNull())
        return icon;
    const QString built =
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/../share/icons/hicolor/48x48/apps/org.brenlow.Tolvane.png");
    return QIcon(QFileInfo(built).absoluteFilePath());
}
} // namespace

TSchedTray::TSchedTray(TSchedEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(TrayIcon(), this))
{
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    QAction *show =
        m_menu->addAction(tr("&Show Schedule Manager"), this, &TSchedTray::ShowRequested);
    show->setObjectName(QStringLiteral("ShowSchedMgr1"));
    m_menu->setDefaultAction(show);
    m_menu->addAction(tr("&Address Center"), this, &TSchedTray::AddressCenterRequested)
        ->setObjectName(QStringLiteral("AddressCenter1"));
    m_menu->addAction(tr("Run &History"), this, &TSchedTray::RunHistoryRequested)
        ->setObjectName(QStringLiteral("RunHistory1"));
    m_stop = m_menu->addMenu(tr("S&top"));
    m_stop->setObjectName(QStringLiteral("Stop1"));
    m_menu->addSeparator();
    m_nextRun = m_menu->addAction(QString());
    m_nextRun->setObjectName(QStringLiteral("NextRun1"));
    m_nextRun->setEnabled(false); // information, not a command
    m_menu->addSeparator();
    m_menu->addAction(tr("&Quit"), this, &TSchedTray::QuitRequested)
        ->setObjectName(QStringLiteral("Quit1"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as the request for the context menu, must not bring up the
                // window.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit ShowRequested();
            });
    // A change shows at once; the ones that follow within the window show once at its end, so
    // that a burst of runs ending does not go through every schedule for each of them.
    m_update.setSingleShot(true);
    m_update.setInterval(kUpdateWindowMs);
    connect(&m_update, &QTimer::timeout, this, [this] {
        if (std::exchange(m_pending, false))
            Update();
    });
    // Changes at 0, 100 and 200 ms give two updates, at 0 and 250 ms. The second does not start
    // the timer, so a change at 260 ms shows at once.
    connect(&m_engine, &TSchedEngine::Changed, this, [this] {
        if (m_update.isActive()) {
            m_pending = true;
            return;
        }
        Update();
        m_update.start();
    });
    // Fills the next-run line, the tooltip and the stop menu, which are empty until now.
    Update();
}

// The icon is a child object, deleted by the QObject destructor after the members are gone; it
// must let go of the menu before m_menu frees it.
TSchedTray::~TSchedTray()
{
    m_icon->setContextMenu(nullptr);
}

bool TSchedTray::Show()
{
    // Looked up on each call and not watched: if a tray appears later, Show has to be called
    // again.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icon->show();
    return true;
}

QString TSchedTray::NextRunText() const
{
    const TSchedInfo *next = nullptr;
    // Kept in a local until the end, because next points into it.
    const QList<TSchedInfo> list = m_engine.List();
    for (const TSchedInfo &info : list) {
        // A NextRun of 0 means none is planned. The strict comparison keeps the first of several
        // schedules due at the same time.
        if (info.NextRun != 0 && info.Status != TSchedStatus::Suspended &&
            (!next || info.NextRun < next->NextRun))
            next = &info;
    }
    if (!next)
        return tr("No run planned");
    const QLocale locale; // the system's unless a test sets another
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(next->NextRun);
    return tr("Next run: %1 %2 (%3)")
        .arg(locale.toString(at.date(), QLocale::ShortFormat),
             locale.toString(at.time(), QLocale::ShortFormat), next->Name);
}

void TSchedTray::Update()
{
    const QString next = NextRunText();
    m_nextRun->setText(next);
    m_icon->setToolTip(tr("Schedule Manager") + QLatin1Char('\n') + next);
    // Clearing also deletes the old actions, which the menu owns, so no entry stays for a run that
    // has ended.
    m_stop->clear();
    const QList<TSchedInfo> list = m_engine.List();
    for (const TSchedInfo &info : list) {
        if (info.Status != TSchedStatus::Running)
            continue;
        // Copied into the lambda, as info is gone by the time the entry is clicked.
        const QString path = info.Path;
        m_stop->addAction(info.Name, this, [this, path] { m_engine.Stop(path); });
    }
    m_stop->setEnabled(!m_stop->isEmpty());
}
