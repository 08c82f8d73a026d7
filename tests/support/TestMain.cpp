#include "TestMain.h"

#include <QApplication>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

namespace {
std::vector<std::pair<QByteArray, TestFactory>> &registry()
{
    static std::vector<std::pair<QByteArray, TestFactory>> classes;
    return classes;
}
} // namespace

bool registerTestClass(const char *name, TestFactory factory)
{
    registry().emplace_back(name, std::move(factory));
    return true;
}

} // namespace testsupport

namespace {

// "-o file,format" given to a run of several classes: each class writes a file of its own,
// "name-Class.ext", instead of overwriting the one before.
QStringList ArgumentsFor(QStringList args, const QString &className, bool several)
{
    if (!several)
        return args;
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) != QLatin1String("-o"))
            continue;
        QString target = args.at(i + 1);
        const qsizetype comma = target.lastIndexOf(QLatin1Char(','));
        QString file = comma < 0 ? target : target.left(comma);
        const QString format = comma < 0 ? QString() : target.mid(comma);
        if (file == QLatin1String("-"))
            continue;
        const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        const qsizetype at = dot > slash ? dot : file.size();
        file.insert(at, QLatin1Char('-') + className);
        args[i + 1] = file + format;
    }
    return args;
}

} // namespace

// Runs every registered class. Arguments after the program name are handed to each class, so
// "-o file,format" style options work; "-class Name" selects one class, and a name that no class
// has is a failure, not an empty run.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A test program run by hand finds the programs and sources of its own build.
    if (qEnvironmentVariableIsEmpty("TOLVANE_BUILD_DIR"))
        qputenv("TOLVANE_BUILD_DIR", TOLVANE_TEST_BUILD_DIR);
    if (qEnvironmentVariableIsEmpty("TOLVANE_SOURCE_DIR"))
        qputenv("TOLVANE_SOURCE_DIR", TOLVANE_TEST_SOURCE_DIR);
    QApplication app(argc, argv);
    // The texts with a count read as on an English desktop ("1 schedule uses ...").
    QTranslator plurals;
    if (plurals.load(QStringLiteral("tolvane_en"),
                     qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                         QStringLiteral("/share/tolvane/translations")))
        QCoreApplication::installTranslator(&plurals);
    QStringList args = app.arguments();
    QString only;
    const int classArg = args.indexOf(QStringLiteral("-class"));
    if (classArg > 0 && classArg + 1 < args.size()) {
        only = args.at(classArg + 1);
        args.remove(classArg, 2);
    }
    const auto &classes = testsupport::registry();
    if (!only.isEmpty() && std::none_of(classes.begin(), classes.end(), [&only](const auto &entry) {
            return QString::fromLatin1(entry.first) == only;
        })) {
        qCritical("No test class named %s in this program", qPrintable(only));
        return 2;
    }
    const bool several = only.isEmpty() && classes.size() > 1;
    int failed = 0;
    for (const auto &[name, factory] : classes) {
        const QString className = QString::fromLatin1(name);
        if (!only.isEmpty() && only != className)
            continue;
        std::unique_ptr<QObject> test(factory());
        if (QTest::qExec(test.get(), ArgumentsFor(args, className, several)) != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}
