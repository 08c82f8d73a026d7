#pragma once

#include <QtGlobal>

// Shows the system's text for an error code in a warning titled "Error Starting Program".
void ShowStartError(qint32 code);
