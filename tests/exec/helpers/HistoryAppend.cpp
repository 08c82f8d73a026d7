// Appends run-history entries: history_append <agent> <count>. Each entry's message is long, so
// that entries of two such programs running at once would show any mixing inside a line.

#include "exec/TVHistory.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    TTVRegistry store;
    const int count = args.at(2).toInt();
    const QString filler(4000, args.at(1).at(0));
    TTVHistory history;
    history.SetAgent(args.at(1));
    for (int i = 0; i < count; ++i) {
        history.SetMsg(QString::number(i) + u'-' + filler);
        history.WriteInformation();
    }
    return 0;
}
