/*
 * Each override turns its call into one line of text and hands it to record(), which appends it to
 * a public list and then runs an optional hook. No command does any real work, so a window under
 * test can be driven through its menus and buttons without starting a program or opening a dialog.
 * A test compares the list with the calls it expects, and the order of the entries is the order in
 * which the commands arrived.
 */
#pragma once

// A command layer that only writes down what it was asked, "StartAgent(<path>)" and so on, so
// that a window's tests see which operations it called with which argument, in order.

#include "contracts/ICommands.h"

#include <QStringList>

#include <functional>

namespace hqtest {

class RecordingCommands final : public ICommands
{
public:
    // Nothing in the class empties this list, so a test that cares only about later calls clears
    // it first.
    QStringList calls;
    // Runs inside every call, after it has been written down (to rebuild a view, say).
    std::function<void()> during;

    void New() override { record(QStringLiteral("New")); }
    void OpenFile(const QString &path) override { record(QStringLiteral("OpenFile"), path); }
    void Open() override { record(QStringLiteral("Open")); }
    void ShowScheduleManager() override { record(QStringLiteral("ShowScheduleManager")); }
    void ShowAddressCenter() override { record(QStringLiteral("ShowAddressCenter")); }
    void ShowConnectionManager() override { record(QStringLiteral("ShowConnectionManager")); }
    // The page is written in decimal, so ShowOptions(2) is recorded as "ShowOptions(2)".
    void ShowOptions(int page) override
    {
        record(QStringLiteral("ShowOptions"), QString::number(page));
    }
    // The flag is spelled out as a word, so a test expects "LaunchDetection(true)" and not a 1.
    void LaunchDetection(bool detectInfo) override
    {
        record(QStringLiteral("LaunchDetection"),
               detectInfo ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Quit() override { record(QStringLiteral("Quit")); }
    void About() override { record(QStringLiteral("About")); }

    void StartAgent(const QString &path) override { record(QStringLiteral("StartAgent"), path); }
    void SetupAgent(const QString &path) override { record(QStringLiteral("SetupAgent"), path); }
    void StartSched(const QString &path) override { record(QStringLiteral("StartSched"), path); }
    void RunMission(const QString &path) override { record(QStringLiteral("RunMission"), path); }
    void RunSched(const QString &path) override { record(QStringLiteral("RunSched"), path); }
    void StartConnect(const QString &name) override
    {
        record(QStringLiteral("StartConnect"), name);
    }
    void StartSmartConnect() override { record(QStringLiteral("StartSmartConnect")); }
    void StartApp(const QString &path) override { record(QStringLiteral("StartApp"), path); }

    void NewAgent() override { record(QStringLiteral("NewAgent")); }
    void NewMission() override { record(QStringLiteral("NewMission")); }
    void NewSched() override { record(QStringLiteral("NewSched")); }
    void NewDialUp() override { record(QStringLiteral("NewDialUp")); }
    void NewApp() override { record(QStringLiteral("NewApp")); }
    void NewAutomation() override { record(QStringLiteral("NewAutomation")); }

    void EditAgent(const QString &path) override { record(QStringLiteral("EditAgent"), path); }
    void EditSched(const QString &path) override { record(QStringLiteral("EditSched"), path); }
    void EditDialUp(const QString &name) override { record(QStringLiteral("EditDialUp"), name); }
    void EditApp(const QString &name) override { record(QStringLiteral("EditApp"), name); }

private:
    // The default argument is a null string, which marks a command without parameters and gives
    // the bare name. An empty but non-null argument still gets its brackets: "EditApp" with ""
    // gives "EditApp()", while a null QString passed by the caller gives "EditApp".
    void record(const QString &operation, const QString &argument = {})
    {
        // The entry goes in before the hook runs, so the hook can already read its own call as the
        // last one. A hook that issues a command itself comes back here and adds a further entry.
        calls << (argument.isNull() ? operation : operation + u'(' + argument + u')');
        if (during)
            during();
    }
};

} // namespace hqtest
