#include "settings/Helpers.h"

#include "ui/Prompts.h"

#include <cstring>

// Apart from the other helpers so that only callers of the prompt link the widget layer.
void ShowStartError(qint32 code)
{
    const QString text = QString::fromLocal8Bit(std::strerror(code)).left(256);
    if (!text.isEmpty())
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok, text, nullptr,
                   QStringLiteral("Error Starting Program"));
}
