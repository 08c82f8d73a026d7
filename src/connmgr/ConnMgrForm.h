#pragma once

// The Connection Manager's window over the Schedule Manager's phonebook: the dial-up entries and
// their state, the SmartConnect group in its order, Connect / Hang Up / Properties, a log of the
// connection reports as they come and the time the current connection has been up.

#include <QMainWindow>
#include <QTimer>

#include <functional>

class ISchedMgrLink;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TListView;

class TConnMgrForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TConnMgrForm(ISchedMgrLink &link, QWidget *parent = nullptr);
    ~TConnMgrForm() override;

    // Registers for the connection reports and fills the window; throws Exception when the
    // Schedule Manager does not answer.
    void Start();
    // Rereads the phonebook and the SmartConnect group.
    void FillEntries();
    // A phonebook report about the named entry.
    void ConnectionReport(uint code, const QString &entry);

    void ConnectBtnClick();
    void HangUpBtnClick();
    void PropertiesBtnClick();
    void SmartConnectBtnClick();

    // The log's lines as shown, for the user's eye: "12:03:04  Connected to My ISP".
    QStringList LogLines() const;

private:
    void BuildWindow();
    // Runs a phonebook action; a failed call is shown and logged, and the window goes on.
    void Guarded(const std::function<void()> &action);
    void UpdateState();
    void ShowConnectedTime();
    void Log(const QString &text);
    QString SelectedName() const;
    QString CurrentName();

    ISchedMgrLink &m_link;
    quint32 m_receiver = 0;
    bool m_dialing = false;
    bool m_connected = false;
    QString m_current;    // the entry being dialled or up, as last seen
    qint64 m_upSince = 0; // msecs since the epoch when the connection came up
    QTimer m_clock;

    TListView *m_entryView = nullptr;
    TListView *m_smartConnectView = nullptr;
    QPlainTextEdit *m_logView = nullptr;
    QPushButton *m_connectBtn = nullptr;
    QPushButton *m_hangUpBtn = nullptr;
    QPushButton *m_propertiesBtn = nullptr;
    QPushButton *m_smartConnectBtn = nullptr;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
};
