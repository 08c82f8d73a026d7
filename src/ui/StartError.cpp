/*
 * Warns with the C library's text for an error code, cut to 256 characters; an empty text shows
 * nothing.
 */
#include "ui/StartError.h"

#include "ui/Prompts.h"

#include <QCoreApplication>

#include <cstring>

void ShowStartError(qint32 code)
{
    const QString text = QString::fromLocal8Bit(std::strerror(code)).left(256);
    if (!text.isEmpty())
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok, text, nullptr,
                   QCoreApplication::translate("StartError", "Error Starting Program"));
}
