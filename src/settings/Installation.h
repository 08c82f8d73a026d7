#pragma once

// Sets up a base folder: the folder itself, Folders\Root, the item folders below it and the data
// files that live there. Safe to repeat: what exists is kept as it is.

#include <QString>
#include <QStringList>

class TTVRegistry;

// The base folder used when none is named: the current Root, else $XDG_DATA_HOME/Tolvane/.
QString DefaultBaseFolder(TTVRegistry &store);

// Returns the base folder as stored. Throws EInOutError when a folder cannot be made.
QString InstallBaseFolder(TTVRegistry &store, const QString &folder);

// The data files copied into a new base folder when missing, and where their originals are looked
// for: the installed share/tolvane folder beside the program, then the source tree's resources.
QStringList InstalledDataFiles();
QStringList DataFileSources();

// The sample agents, "<Name>.exe", copied into the Agents folder when missing, from the installed
// lib/tolvane/agents folder beside the program (the build tree has the same layout). Returns how
// many were copied. Throws EInOutError when one cannot be copied.
QStringList SampleAgentSources();
int InstallSampleAgents(TTVRegistry &store);
