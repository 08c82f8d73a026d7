#pragma once

// The program's commands: the one way an item is opened, run, set up, edited or created, and a
// program command (open a file, show a manager window, options, about, quit) carried out.
// Headquarters, the Schedule Editor's menus, the automation object, instance messages and dropped
// files all call these, so a command behaves the same whichever way it is asked for. The frame
// implements it and hands it to each window when the window is created:
//   commands.RunMission(TVRegistry().Missions() + "Morning news.agm");
//   commands.StartConnect("Home ISP");
// Paths are full paths. An operation given a file that does not exist does nothing at all. The
// Schedule Manager and database viewer calls throw Exception when they fail (ShowScheduleManager
// alone ignores its failure); nothing else reports a failure.
// Header-only (target tolvane_contracts), so that libraries below the frame can use it.

#include <QString>

class ICommands
{
public:
    virtual ~ICommands() = default;

    // Program commands
    virtual void New() = 0;                         // "New Item", then the chosen New...
    virtual void OpenFile(const QString &path) = 0; // by extension, letter case ignored
    virtual void Open() = 0;                        // picks a file below Root, then OpenFile
    virtual void ShowScheduleManager() = 0;         // failure ignored
    virtual void ShowAddressCenter() = 0;
    virtual void ShowConnectionManager() = 0; // starts the ConnMgr program
    // Whether there is a ConnMgr program to start; the ways to it are disabled when there is none.
    virtual bool ConnectionManagerFound() { return true; }
    virtual void ShowOptions(int page) = 0;            // 2 Mail, 3 Networking, 4 Schedule
                                                       // Manager, 5 Miscellaneous, else Connection
    virtual void LaunchDetection(bool detectInfo) = 0; // the search for Internet programs
    virtual void Quit() = 0;
    virtual void About() = 0;
    // The run history window; it has a default so that stand-in command layers need not know it.
    virtual void ShowRunHistory() {}

    // Running items
    virtual void StartAgent(const QString &path) = 0; // agent or mission
    virtual void SetupAgent(const QString &path) = 0; // agent (new mission) or mission
    virtual void StartSched(const QString &path) = 0; // the schedule's details
    virtual void RunMission(const QString &path) = 0; // mission (or agent)
    virtual void RunSched(const QString &path) = 0;   // by the Schedule Manager, now
    virtual void StartConnect(const QString &name) = 0;
    virtual void StartSmartConnect() = 0;
    virtual void StartApp(const QString &path) = 0; // an application shortcut's file

    // Creating items
    virtual void NewAgent() = 0;
    virtual void NewMission() = 0;
    virtual void NewSched() = 0;
    virtual void NewDialUp() = 0;
    virtual void NewApp() = 0;
    virtual void NewAutomation() = 0;

    // Editing items
    virtual void EditAgent(const QString &path) = 0;
    virtual void EditSched(const QString &path) = 0; // an open editor of it comes forward
    virtual void EditDialUp(const QString &name) = 0;
    virtual void EditApp(const QString &name) = 0; // a shortcut by its name
};
