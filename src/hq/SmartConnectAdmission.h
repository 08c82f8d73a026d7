#pragma once

// Whether a dial-up entry may join the SmartConnect list: only an entry with a saved user name
// and password can be dialled unattended, so the user is offered to enter them first. Shared by
// the Options dialog and the first-run setup.

#include <QString>

class ISchedMgrLink;
class QWidget;

bool SmartConnectAdmits(ISchedMgrLink &link, const QString &entryName, QWidget *parent = nullptr);
