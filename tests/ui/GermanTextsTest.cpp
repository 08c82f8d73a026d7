// The widget kit's texts in German, as the programs load the translation: whole sentences, the
// counts in their German plural forms, the help window's buttons.

#include "TestMain.h"

#include "ui/FilesDialogs.h"
#include "ui/HelpForm.h"

#include <QPushButton>
#include <QTranslator>

// The translator is a member because the application keeps only a pointer to it; it has to live as
// long as it is installed. It changes the texts of the whole application, which other test classes
// share, so it is removed again at the end.
class GermanTextsTest : public QObject
{
    Q_OBJECT

    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        // A missing translation file fails here, and Qt Test then runs none of the cases, which
        // would otherwise compare against untranslated texts.
        QVERIFY(m_translator.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                                  QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_translator); }

    void deleteQuestions_data()
    {
        // The files need not exist, only their paths are used: a single one is asked about by its
        // file name, several by their number.
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("question");
        QTest::newRow("one file")
            << QStringList{"/tmp/gone/Daily.agm"}
            << "Möchten Sie „Daily.agm“ wirklich in den Papierkorb verschieben?";
        QTest::newRow("two") << QStringList{"/tmp/gone/a", "/tmp/gone/b"}
                             << "Möchten Sie diese 2 Elemente wirklich in den Papierkorb "
                                "verschieben?";
        QTest::newRow("many") << QStringList{"/tmp/gone/a", "/tmp/gone/b", "/tmp/gone/c",
                                             "/tmp/gone/d", "/tmp/gone/e"}
                              << "Möchten Sie diese 5 Elemente wirklich in den Papierkorb "
                                 "verschieben?";
    }
    void deleteQuestions()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, question);
        QCOMPARE(TFilesDialogs::DeleteText(paths), question);
    }

    void helpWindowButtons()
    {
        THelpForm::ShowTopic(10);
        THelpForm *form = THelpForm::Current();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Tolvane-Hilfe"));
        // The buttons are found by object name, which no translation changes. An ampersand in an
        // expected text marks the access key.
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("BackBtn"))->text(),
                 QStringLiteral("&Zurück"));
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("ContentsBtn"))->text(),
                 QStringLiteral("&Inhalt"));
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("CloseBtn"))->text(),
                 QStringLiteral("Schließen"));
        // The help window is reached through a static function and would otherwise stay open for
        // the classes that run later.
        form->close();
    }
};

TOLVANE_TEST(GermanTextsTest)
#include "GermanTextsTest.moc"
