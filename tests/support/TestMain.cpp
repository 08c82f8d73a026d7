#include "TestMain.h"

#include <QApplication>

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

// Runs every registered class. Arguments after the program name are handed to each class, so
// "-o file,format" style options work; "-class Name" selects one class.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    const int classArg = args.indexOf(QStringLiteral("-class"));
    if (classArg > 0 && classArg + 1 < args.size()) {
        only = args.at(classArg + 1);
        args.remove(classArg, 2);
    }
    int failed = 0;
    for (const auto &[name, factory] : testsupport::registry()) {
        if (!only.isEmpty() && only != QString::fromLatin1(name))
            continue;
        std::unique_ptr<QObject> test(factory());
        if (QTest::qExec(test.get(), args) != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}
