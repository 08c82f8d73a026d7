#pragma once

// The application definitions of AppList.ini in the base folder ("Application #1", #2, ...) and
// the results of a search: the Detected Applications key read by the information detection, and
// a shortcut per new application.

#include "settings/StoredRecords.h"

#include <QList>
#include <QString>

class TTVRegistry;

inline constexpr int kMaxDefinitions = 31; // the definition table's size, less its end mark

QString AppListFileName();                    // Root + "AppList.ini"
QString DetectedApplicationsKey();            // "Detected Applications"
QString DetectedInformationKey();             // "Detected Information"
QString DefinitionSection(int number);        // "Application #" + number, from 1
void DeleteDetectionKeys(TTVRegistry &store); // both keys, with everything below them
// The two shortcuts of the desktop's mail and news programs ("1mailnews.dll", "2mailnews.dll").
bool IsMailNewsShortcut(const QString &fileName);

// One line of the found list.
struct TFoundApp
{
    QString Title;
    QString Folder; // with a trailing "/"
    QString FileName;
};

// A line found among the desktop's program entries (its file is the ".desktop" entry).
bool IsDesktopEntryLine(const TFoundApp &line);

class TRecognizedApps final
{
public:
    // Reads the definitions of the file (at most kMaxDefinitions; the list ends at the first
    // section without a Title, or one of "ERROR") and rewrites each present Priority as 0.
    // Throws when a Priority cannot be written.
    void Read(const QString &appListFile);

    int Count() const { return static_cast<int>(m_defs.size()); }
    const TInternetApp &At(int i) const { return m_defs[i]; } // Name is the Title
    // The definition whose FileName equals fileName exactly; -1 when none.
    int IndexOfFileName(const QString &fileName) const;
    void SetFolder(int i, const QString &folder) { m_defs[i].Folder = folder; }

    // Stores a completed search: Detected Applications rewritten from the found lines and the
    // stored shortcuts, and a shortcut added for each found application that has none.
    void Store(TTVRegistry &store, const QList<TFoundApp> &lines);

private:
    QList<TInternetApp> m_defs;
};
