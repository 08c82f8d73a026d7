#pragma once

// The Schedule Manager's application object. An exception that leaves an event handler is
// logged and the event loop goes on, so one bad event never stops the engine. SIGTERM, SIGINT
// and SIGHUP (the session ending, a kill without -9) end the event loop like Quit, so that the
// program ends its runs and writes its state on the way out.

#include <QApplication>

class QSocketNotifier;

class TSchedMgrApp final : public QApplication
{
    Q_OBJECT
public:
    TSchedMgrApp(int &argc, char **argv);
    ~TSchedMgrApp() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    QSocketNotifier *m_quit = nullptr;
};
