#pragma once

// The Schedule Manager in the desktop's tray (status notifier area): its menu brings up the
// Schedule Manager, the Address Center and the Run History, stops a run going, tells the next
// run and quits; the
// tooltip tells the next run too. Where the desktop has no tray the icon is not shown and the
// windows stay reachable through the front end.

#include <QObject>
#include <QTimer>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TSchedEngine;

class TSchedTray final : public QObject
{
    Q_OBJECT
public:
    explicit TSchedTray(TSchedEngine &engine, QObject *parent = nullptr);
    ~TSchedTray() override;

    // Shows the icon when the desktop has a tray; false when it has none.
    bool Show();
    QMenu *Menu() const { return m_menu.get(); }
    QSystemTrayIcon *Icon() const { return m_icon; }
    // "Next run: <time> (<schedule>)", or that none is planned.
    QString NextRunText() const;
    void Update();

signals:
    void ShowRequested();
    void AddressCenterRequested();
    void RunHistoryRequested();
    void QuitRequested();

private:
    TSchedEngine &m_engine;
    QTimer m_update; // a burst of changes is shown once
    bool m_pending = false;
    std::unique_ptr<QMenu> m_menu; // a tray icon does not own its menu
    QSystemTrayIcon *m_icon;
    QAction *m_nextRun;
    QMenu *m_stop; // one entry per run going
};
