#pragma once

// The information detection: reads the settings of the detected applications (their keys in the
// settings store, or their INI files) as the templates of AppList.ini describe, ranks competing
// values by the applications' priorities and leaves the results in Detected Information.

#include "settings/StoredRecords.h"

#include <QList>
#include <QString>

#include <array>

class TTVRegistry;

// One property: the Priority of the definition that supplied its Value (-1: none), the
// AppList.ini key of its template, and where it goes in Detected Information.
struct TSearchValue
{
    qint32 Priority = -1;
    QString Name;
    QString Path;
    QString Value;
};

inline constexpr int kPropertyCount = 16;
enum TPropertyRow {
    POPServerRow,
    POPPortRow,
    SMTPServerRow,
    SMTPPortRow,
    UserNameRow,
    LoginNameRow,
    ReplyToAddressRow,
    EMailAddressRow,
    OrganizationRow,
    HTTPProxyRow,
    HTTPProxyPortRow,
    FTPProxyRow,
    FTPProxyPortRow,
    IExploreProxiesRow,
    EudoraPOPAccountRow,
    IExploreGoProxyRow,
};

// The property table of the process: values stay from one run to the next until replaced.
std::array<TSearchValue, kPropertyCount> &InternetInfo();

// A definition that takes part in the detection (a line of the Priorities dialog).
struct TAppDef
{
    int Ident = 0; // the section number
    int Priority = -1;
    QString Title;
    QString ConfigType;
    QString ConfigPath;
};

// The definitions the Priorities dialog offers, in file order: with a priority, a known type
// and path, and either a shortcut of the same title or (for registry definitions) an existing
// key with section number 12 or such a shortcut.
QList<TAppDef> PriorityDefinitions(TTVRegistry &store, const QString &appListFile);
// Their order in the dialog: by priority 0, 1, ... up to the number kept less one.
QList<TAppDef> PriorityOrder(const QList<TAppDef> &defs);
// Writes Priority = position for each line.
void WritePriorities(const QString &appListFile, const QList<TAppDef> &lines);

class TInfoDetection final
{
public:
    // Reads Detected Applications.
    void ReadDetectedApps(TTVRegistry &store);
    // Runs the detection over the definitions and stores the table in Detected Information.
    void Run(TTVRegistry &store, const QString &appListFile);

    const TInternetApp &DetectedApp(int ident) const { return m_apps[ident]; }
    int DetectableApps() const { return m_detectable; }

    // The section with its first %Name% token replaced by that property's value.
    static QString ExpandToken(const QString &section);

private:
    QString RegistryValue(const TAppDef &def, int row, const QString &section,
                          const QString &expanded, const QString &ident);
    QString IniValue(int ident, const TAppDef &def, const QString &section, const QString &key);
    static void Combine();

    std::array<TInternetApp, 32> m_apps;
    int m_detectable = 0;
};
