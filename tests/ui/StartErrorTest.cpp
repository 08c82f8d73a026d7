#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "ui/StartError.h"

#include <cerrno>
#include <cstring>

// A program that cannot start is reported with the system's own text for its error code.
class StartErrorTest final : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSystemTextAsAWarning()
    {
        testsupport::ScriptedPrompts prompts;
        const QString text = QString::fromLocal8Bit(std::strerror(ENOENT));
        prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, text, TMsgAnswer::Ok);
        ShowStartError(ENOENT);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(prompts.History().size(), 1);
    }
};

TOLVANE_TEST(StartErrorTest)
#include "StartErrorTest.moc"
