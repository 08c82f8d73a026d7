/*
 * Checks when ThemeActionIcon takes a command picture from the icon theme and when it falls back
 * to the program's own. Two small themes are written to a temporary folder, a red hicolor and a
 * blue Desk, while the program's own picture is green, so the colour of one pixel tells which
 * source was used. The icon settings are global to the process, so they are saved first and put
 * back at the end.
 */
#include "TestMain.h"

#include "ui/ThemeIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// An icon theme folder with one command picture, "document-new", drawn in colour.
void WriteTheme(const QString &root, const QString &name, Qt::GlobalColor colour)
{
    const QString folder = root + QLatin1Char('/') + name;
    QDir().mkpath(folder + QStringLiteral("/16x16/actions"));
    QFile index(folder + QStringLiteral("/index.theme"));
    // A failed check here returns from this helper only; the caller carries on with the failure
    // recorded.
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8() +
                "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing flushes the index to disk before the theme is looked up.
    index.close();
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    QVERIFY(picture.save(folder + QStringLiteral("/16x16/actions/document-new.png")));
}

} // namespace

class ThemeIconsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_themes;
    QStringList m_paths;
    QString m_theme;

private slots:
    void initTestCase()
    {
        m_paths = QIcon::themeSearchPaths();
        m_theme = QIcon::themeName();
        WriteTheme(m_themes.path(), QStringLiteral("hicolor"), Qt::red);
        WriteTheme(m_themes.path(), QStringLiteral("Desk"), Qt::blue);
        // This replaces the search paths, so icon themes installed on the machine cannot supply a
        // picture.
        QIcon::setThemeSearchPaths({m_themes.path()});
    }
    void cleanupTestCase()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_theme);
    }

    void commandPicturesComeFromADesktopThemeOnly_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("shown");
        const QRgb own = QColor(Qt::green).rgba();
        QTest::newRow("no theme") << QString() << "document-new" << own;
        QTest::newRow("only the fallback theme, which has it") << "hicolor"
                                                               << "document-new" << own;
        QTest::newRow("a desktop theme that has it") << "Desk"
                                                     << "document-new" << QColor(Qt::blue).rgba();
        // Neither written theme has document-open, so the lookup ends at the green picture.
        QTest::newRow("a desktop theme that lacks it") << "Desk"
                                                       << "document-open" << own;
    }

    void commandPicturesComeFromADesktopThemeOnly()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(QRgb, shown);
        QIcon::setThemeName(theme);
        QCOMPARE(HasDesktopIconTheme(), theme == QLatin1String("Desk"));
        // Counts the calls to the fallback maker, which the lambda reaches by reference.
        int made = 0;
        const QIcon icon = ThemeActionIcon(name.toLatin1().constData(), [&made] {
            ++made;
            QPixmap own(16, 16);
            own.fill(Qt::green);
            return QIcon(own);
        });
        QCOMPARE(icon.pixmap(16, 16).toImage().pixel(8, 8), shown);
        // The program's own picture is made only when it shows.
        QCOMPARE(made, shown == QColor(Qt::green).rgba() ? 1 : 0);
    }
};

TOLVANE_TEST(ThemeIconsTest)
#include "ThemeIconsTest.moc"
