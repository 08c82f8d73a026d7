#pragma once

// The real SchedMgr program of the build, started on the test's private bus with the test's
// settings store and folders (inherited from the TestEnv already in place).

#include "bus/SchedListing.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QObject>
#include <QProcess>

#include <memory>

namespace testsupport {

class SchedMgrRun final
{
public:
    static QString Program(); // <build>/bin/SchedMgr

    SchedMgrRun() = default;
    ~SchedMgrRun();

    // Starts SchedMgr -hide and waits until it owns its bus name. False on failure.
    bool Start();
    QProcess &Process() { return m_process; }

    // Dynamic interfaces on its three objects.
    std::unique_ptr<QDBusInterface> SchedMgr() const;
    std::unique_ptr<QDBusInterface> Phonebook() const;
    std::unique_ptr<QDBusInterface> Entry(const QString &path) const;

    // Its answer to ListSchedules; none when it gave no answer.
    TSchedListings Listings() const;

private:
    QProcess m_process;
};

// Collects the connection reports the Schedule Manager sends to this process.
class ReportLog final : public QObject
{
    Q_OBJECT
public:
    // Connects to the reports and registers receiver id 1 with the phonebook.
    bool Listen(QDBusInterface &phonebook);
    QList<uint> Codes() const { return m_codes; }
    void Clear() { m_codes.clear(); }

public slots:
    void Report(uint code) { m_codes.append(code); }

private:
    QList<uint> m_codes;
};

} // namespace testsupport
