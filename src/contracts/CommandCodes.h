#pragma once

// The command codes by which another program asks the running front end for one of its commands
// (instance messages, tolvane-send): one table, one dispatcher.
//   RunCommandCode(commands, TCommandCode::RunMission, path, 0);
// Header-only (target tolvane_contracts), so the sending tool knows the same codes.

#include "contracts/ICommands.h"

#include <QString>

enum class TCommandCode : unsigned {
    New = 1,
    OpenFile = 2,
    Open = 3,
    ShowScheduleManager = 4,
    ShowAddressCenter = 5,
    ShowConnectionManager = 6,
    ShowOptions = 7,     // number: the page
    LaunchDetection = 8, // number: its lowest byte, non-zero meaning true
    Quit = 9,
    About = 10,
    StartAgent = 20,
    SetupAgent = 21,
    StartSched = 22,
    RunMission = 23,
    RunSched = 24,
    StartConnect = 25,
    StartSmartConnect = 26,
    StartApp = 27,
    NewAgent = 40,
    NewMission = 41,
    NewSched = 42,
    NewDialUp = 43,
    NewApp = 44,
    NewAutomation = 45,
    EditAgent = 60,
    EditSched = 61,
    EditDialUp = 62,
    EditApp = 63,
};

// The codes of the table: 1-10, 20-27, 40-45 and 60-63.
constexpr bool IsCommandCode(unsigned code)
{
    return (code >= 1 && code <= 10) || (code >= 20 && code <= 27) || (code >= 40 && code <= 45) ||
           (code >= 60 && code <= 63);
}

// Runs the command of the code with the text or the number; false (and nothing done) for a code
// that is not in the table.
inline bool RunCommandCode(ICommands &c, unsigned code, const QString &text, qint32 number)
{
    switch (TCommandCode(code)) {
    case TCommandCode::New:
        c.New();
        break;
    case TCommandCode::OpenFile:
        c.OpenFile(text);
        break;
    case TCommandCode::Open:
        c.Open();
        break;
    case TCommandCode::ShowScheduleManager:
        c.ShowScheduleManager();
        break;
    case TCommandCode::ShowAddressCenter:
        c.ShowAddressCenter();
        break;
    case TCommandCode::ShowConnectionManager:
        c.ShowConnectionManager();
        break;
    case TCommandCode::ShowOptions:
        c.ShowOptions(number);
        break;
    case TCommandCode::LaunchDetection:
        c.LaunchDetection((number & 0xFF) != 0);
        break;
    case TCommandCode::Quit:
        c.Quit();
        break;
    case TCommandCode::About:
        c.About();
        break;
    case TCommandCode::StartAgent:
        c.StartAgent(text);
        break;
    case TCommandCode::SetupAgent:
        c.SetupAgent(text);
        break;
    case TCommandCode::StartSched:
        c.StartSched(text);
        break;
    case TCommandCode::RunMission:
        c.RunMission(text);
        break;
    case TCommandCode::RunSched:
        c.RunSched(text);
        break;
    case TCommandCode::StartConnect:
        c.StartConnect(text);
        break;
    case TCommandCode::StartSmartConnect:
        c.StartSmartConnect();
        break;
    case TCommandCode::StartApp:
        c.StartApp(text);
        break;
    case TCommandCode::NewAgent:
        c.NewAgent();
        break;
    case TCommandCode::NewMission:
        c.NewMission();
        break;
    case TCommandCode::NewSched:
        c.NewSched();
        break;
    case TCommandCode::NewDialUp:
        c.NewDialUp();
        break;
    case TCommandCode::NewApp:
        c.NewApp();
        break;
    case TCommandCode::NewAutomation:
        c.NewAutomation();
        break;
    case TCommandCode::EditAgent:
        c.EditAgent(text);
        break;
    case TCommandCode::EditSched:
        c.EditSched(text);
        break;
    case TCommandCode::EditDialUp:
        c.EditDialUp(text);
        break;
    case TCommandCode::EditApp:
        c.EditApp(text);
        break;
    default:
        return false;
    }
    return true;
}
