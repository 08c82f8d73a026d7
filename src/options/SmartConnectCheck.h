#pragma once

// Whether a dial-up entry may join the SmartConnect list: only an entry with a saved user name
// and password can be dialled unattended. When they are missing the user is offered to enter them
// (through the Schedule Manager's own dialog). An entry that needs a login after dialing gets a
// recommendation to script it, whatever the answer. Used by the Options dialog and the first-run
// setup.
//   if (SmartConnectAdmits(link, name, this)) selected->addItem(name);

#include <QString>

class ISchedMgrLink;
class QWidget;

bool SmartConnectAdmits(ISchedMgrLink &link, const QString &entryName, QWidget *parent = nullptr);
