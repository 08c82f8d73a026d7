// The end of the discovery sequence and its desktop shortcut, whatever the desktop's folder: the
// standard one or the one the user's desktop names, made when missing; none at all said so.

#include "TestEnv.h"
#include "TestMain.h"

#include "discovery/ReadyForm.h"
#include "settings/TVRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Runs the form once for each kind of desktop folder, from the state of its controls to the file
// on disk.
class ReadyFormTest final : public QObject
{
    Q_OBJECT

private slots:
    void theShortcutGoesWhereTheDesktopKeepsFiles_data()
    {
        QTest::addColumn<QByteArray>("userDirs"); // user-dirs.dirs; empty: none
        QTest::addColumn<QString>("folder");      // below HOME; empty: no shortcut possible
        QTest::newRow("the standard folder, missing") << QByteArray() << "Desktop";
        QTest::newRow("the desktop's own, missing")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n") << "Bureau";
        // The entry names the home folder itself, which by the user-dirs convention means that
        // there is no such folder.
        QTest::newRow("a desktop that keeps no files")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"\n") << "";
    }

    void theShortcutGoesWhereTheDesktopKeepsFiles()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, folder);
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        // Written before the form is built, so the form finds it whenever it looks.
        if (!userDirs.isEmpty())
            env.writeFile(QStringLiteral("config/user-dirs.dirs"), userDirs);
        TReadyForm form;
        form.show();
        // isVisible() is true only once the window itself is shown, so the check of the note
        // further down depends on this.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *box = form.findChild<QCheckBox *>(QStringLiteral("CreateShortcutBox"));
        auto *note = form.findChild<QLabel *>(QStringLiteral("NoDesktopLbl"));
        QCOMPARE(box->isEnabled(), !folder.isEmpty());
        QCOMPARE(box->isChecked(), !folder.isEmpty());
        QCOMPARE(note->isVisible(), folder.isEmpty());
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("FinishBtn")),
                          Qt::LeftButton);
        // Finishing succeeds with or without a shortcut.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QString home = QDir::homePath();
        if (folder.isEmpty()) {
            // "$HOME/" could also be taken literally, which would put the file straight into the
            // home folder.
            QVERIFY(!QFile::exists(home + QStringLiteral("/Tolvane.desktop")));
            return;
        }
        // The test never makes this folder, so opening the file also proves that the form did. For
        // the second row the path is Bureau/Tolvane.desktop below HOME.
        QFile shortcut(home + QLatin1Char('/') + folder + QStringLiteral("/Tolvane.desktop"));
        QVERIFY2(shortcut.open(QIODevice::ReadOnly), qPrintable(shortcut.fileName()));
        QVERIFY(shortcut.readAll().startsWith("[Desktop Entry]"));
    }
};
TOLVANE_TEST(ReadyFormTest)
#include "ReadyFormTest.moc"
