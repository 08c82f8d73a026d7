#pragma once

// The "Check All", "Uncheck All" and "Toggle All" buttons of the day and month dialogs.

#include <QList>

class QCheckBox;

enum class TCheckAll { Check, Uncheck, Toggle };

void CheckAll(const QList<QCheckBox *> &boxes, TCheckAll how);
