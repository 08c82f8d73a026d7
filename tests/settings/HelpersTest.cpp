/*
 * Checks small helpers for path texts, file lookups, size and duration texts, comparisons and date
 * stamps, mostly through tables of input and expected result. The tests that need files build them
 * in a QTemporaryDir of their own, which is deleted when the slot returns, so one row cannot
 * disturb the next. Expected texts that depend on the user's settings are put together from
 * QLocale::system() instead of being written out. Failure is reported in different ways, by 0, by
 * -1.0, by unchanged input or by an exception, and the rows pin down which helper uses which.
 */
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Creates an empty file together with its missing parent folders. The path must contain a slash,
// since the text before the last one is taken as the folder; an existing file is emptied.
void touch(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class HelpersTest final : public QObject
{
    Q_OBJECT

private slots:
    // The meaning of a and b depends on the function: LastPos takes the part sought and then the
    // text, ReplaceFirst takes the text and then the old part, and the other two use a alone.
    void pathTexts_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslash added") << "AddBackslash"
                                         << "/x/y"
                                         << ""
                                         << "/x/y/";
        QTest::newRow("backslash kept") << "AddBackslash"
                                        << "/x/y/"
                                        << ""
                                        << "/x/y/";
        QTest::newRow("backslash of empty") << "AddBackslash"
                                            << ""
                                            << ""
                                            << "/";
        // The result is where the last match ends, counted from 1. In "xabyab" the last "ab"
        // covers characters 5 and 6, so 6 is expected; for a single character, as in the next row,
        // start and end coincide.
        QTest::newRow("last pos of word") << "LastPos"
                                          << "ab"
                                          << "xabyab"
                                          << "6";
        QTest::newRow("last pos of char") << "LastPos"
                                          << "/"
                                          << "/a/b/c"
                                          << "5";
        QTest::newRow("last pos missing") << "LastPos"
                                          << "q"
                                          << "abc"
                                          << "0";
        // An empty part counts as not found, which is reported as 0 because positions start at 1.
        QTest::newRow("last pos empty part") << "LastPos"
                                             << ""
                                             << "abc"
                                             << "0";
        QTest::newRow("replace first only") << "ReplaceFirst"
                                            << "a-a-a"
                                            << "a"
                                            << "b-a-a";
        QTest::newRow("replace case counts") << "ReplaceFirst"
                                             << "Abc"
                                             << "a"
                                             << "Abc";
        QTest::newRow("replace absent") << "ReplaceFirst"
                                        << "abc"
                                        << "z"
                                        << "abc";
        // An empty old part matches nothing, so the new text is not inserted in front.
        QTest::newRow("replace empty old") << "ReplaceFirst"
                                           << "abc"
                                           << ""
                                           << "abc";
        QTest::newRow("trailing number") << "TrailingNumber"
                                         << "Mission12"
                                         << ""
                                         << "12";
        // Digits count as a trailing number only when something else stands before them, so a text
        // of digits alone gives 0.
        QTest::newRow("digits only") << "TrailingNumber"
                                     << "123"
                                     << ""
                                     << "0";
        QTest::newRow("no digits") << "TrailingNumber"
                                   << "abc"
                                   << ""
                                   << "0";
        QTest::newRow("digits inside") << "TrailingNumber"
                                       << "a1b"
                                       << ""
                                       << "0";
        // 99999999999 exceeds the 32-bit range. It gives 0, the same result as having no number,
        // instead of a wrapped value.
        QTest::newRow("number too big") << "TrailingNumber"
                                        << "x99999999999"
                                        << ""
                                        << "0";
    }
    // ReplaceFirst always gets "b" as the new text, so its rows must expect that letter. Numeric
    // results are turned into text so that one column serves all four functions.
    void pathTexts()
    {
        QFETCH(QString, function);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        QString result;
        if (function == QLatin1String("AddBackslash"))
            result = AddBackslash(a);
        else if (function == QLatin1String("LastPos"))
            result = QString::number(LastPos(a, b));
        else if (function == QLatin1String("ReplaceFirst"))
            result = ReplaceFirst(a, b, QStringLiteral("b"));
        else
            result = QString::number(TrailingNumber(a));
        QCOMPARE(result, expected);
    }

    void folderExists()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("file")));
        QVERIFY(FolderExists(dir.path()));
        QVERIFY(FolderExists(dir.path() + QLatin1Char('/')));
        // Existing is not enough: a plain file with that path must be refused.
        QVERIFY(!FolderExists(dir.filePath(QStringLiteral("file"))));
        QVERIFY(!FolderExists(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!FolderExists(QString()));
    }

    // Asks for paths in the wrong case and expects the names as they are stored on disk, with a
    // trailing slash kept.
    void diskSpelling_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected"); // relative to the fixture; "=" for unchanged
        QTest::newRow("exact") << "Program Files/Tolvane/"
                               << "Program Files/Tolvane/";
        QTest::newRow("case differs") << "program files/TOLVANE/"
                                      << "Program Files/Tolvane/";
        // Both Mission.agm and mission.agm exist and neither equals mission.AGM exactly; the
        // expected choice is the one with the capital M.
        QTest::newRow("file part") << "PROGRAM FILES/tolvane/mission.AGM"
                                   << "Program Files/Tolvane/Mission.agm";
        QTest::newRow("exact wins over case") << "Program Files/Tolvane/mission.agm"
                                              << "Program Files/Tolvane/mission.agm";
        // Correction is all or nothing. "program files" could be matched, but because Nowhere is
        // missing the whole path comes back as asked, wrong case included.
        QTest::newRow("missing folder") << "program files/Nowhere/Mission.agm"
                                        << "=";
        QTest::newRow("missing file") << "program files/tolvane/none.agm"
                                      << "=";
        // Folder listings in Qt leave out names with a leading dot unless hidden entries are
        // requested, so this row fails if the lookup does not ask for them.
        QTest::newRow("hidden folder") << ".LOCAL/share/"
                                       << ".local/share/";
    }
    void diskSpelling()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        touch(root + QStringLiteral("Program Files/Tolvane/Mission.agm"));
        // This name differs from the one above only in case, so the fixture needs a case-sensitive
        // file system to hold two files.
        touch(root + QStringLiteral("Program Files/Tolvane/mission.agm"));
        QDir().mkpath(root + QStringLiteral(".local/share"));
        QCOMPARE(DiskSpelling(root + asked),
                 expected == QLatin1String("=") ? root + asked : root + expected);
    }

    // Texts without a leading slash are returned untouched, as is the root itself, which has no
    // name to correct.
    void diskSpellingLeavesRelativePaths()
    {
        QCOMPARE(DiskSpelling(QStringLiteral("Agents/")), QStringLiteral("Agents/"));
        QCOMPARE(DiskSpelling(QString()), QString());
        QCOMPARE(DiskSpelling(QStringLiteral("/")), QStringLiteral("/"));
    }

    // A name in the existing column that ends in a slash becomes a folder, the others become empty
    // files. Counting starts at 1 and goes on until a name is free, so with x.agm and x(1).agm
    // taken the answer is x(2).agm.
    void freeFileName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free already") << QStringList{"A/"} << "A/x.agm"
                                      << "A/x.agm";
        QTest::newRow("two taken") << QStringList{"A/x.agm", "A/x(1).agm"} << "A/x.agm"
                                   << "A/x(2).agm";
        QTest::newRow("folder counts") << QStringList{"A/x.agm/"} << "A/x.agm"
                                       << "A/x(1).agm";
        // The dot of a folder name is not the file's extension.
        QTest::newRow("dotted folder, no extension") << QStringList{"my.dir/file"} << "my.dir/file"
                                                     << "my.dir/file(1)";
        QTest::newRow("dotted folder with extension")
            << QStringList{".local/a.b/x.ags"} << ".local/a.b/x.ags"
            << ".local/a.b/x(1).ags";
        // A dot in first place does not start an extension, so the number goes to the end and not
        // in front of ".profile".
        QTest::newRow("hidden file") << QStringList{".profile"} << ".profile"
                                     << ".profile(1)";
        QTest::newRow("last dot") << QStringList{"a.tar.gz"} << "a.tar.gz"
                                  << "a.tar(1).gz";
    }
    void freeFileName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        for (const QString &name : existing) {
            if (name.endsWith(QLatin1Char('/')))
                QDir().mkpath(root + name);
            else
                touch(root + name);
        }
        const QString result = FreeFileName(root + asked);
        QCOMPARE(result, root + expected);
        // The folder of the returned name must be there, so that a file can be created under that
        // name straight away.
        QVERIFY(QDir(result.left(result.lastIndexOf(QLatin1Char('/')))).exists());
    }

    void windowsFolderIsEmpty() { QCOMPARE(WindowsFolder(), QString()); }

    void sizeText_data()
    {
        // The expected megabyte texts use the system's decimal point, so the rows also hold where
        // that is a comma.
        const QChar point = QLocale::system().decimalPoint().at(0);
        QTest::addColumn<qint32>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << "0KB";
        // 1/1024 would round to 0, yet a size above zero shows at least 1KB; only 0 bytes give
        // "0KB".
        QTest::newRow("one byte") << 1 << "1KB";
        QTest::newRow("1023") << 1023 << "1KB";
        // Halves go to the even neighbour: 1536/1024 is 1.5 and becomes 2, while 2560/1024 is 2.5
        // and also becomes 2.
        QTest::newRow("half up to even") << 1536 << "2KB";
        QTest::newRow("half down to even") << 2560 << "2KB";
        // The unit is chosen from the byte count before rounding, so 1023.999 shows as 1024KB and
        // does not move up to 1.00MB.
        QTest::newRow("just below a megabyte") << 1048575 << "1024KB";
        QTest::newRow("one megabyte")
            << 1048576 << QStringLiteral("1") + point + QStringLiteral("00MB");
        QTest::newRow("largest") << 2147483647
                                 << QStringLiteral("2048") + point + QStringLiteral("00MB");
    }
    void sizeText()
    {
        QFETCH(qint32, bytes);
        QFETCH(QString, expected);
        QCOMPARE(SizeText(bytes), expected);
    }

    // At most the two largest units that are not zero are shown, and what remains is dropped. Days
    // are followed by a comma, hours and minutes by a space only.
    void durationText_data()
    {
        QTest::addColumn<qint32>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << 0 << "";
        QTest::newRow("one second") << 1 << "1 sec";
        QTest::newRow("min and sec") << 61 << "1 min 1 sec";
        // 3725 is 3600 + 2 * 60 + 5; hour and minutes fill the two places, so the 5 seconds
        // disappear.
        QTest::newRow("hour and min") << 3725 << "1 hour 2 min";
        QTest::newRow("hours only") << 7200 << "2 hours";
        QTest::newRow("day only") << 86400 << "1 day";
        QTest::newRow("day and hour") << 90061 << "1 day, 1 hour";
        // 172861 is 2 * 86400 + 61. The zero hours are skipped without using up a place, so the
        // minute still appears and only the second is lost.
        QTest::newRow("days skip a unit") << 172861 << "2 days, 1 min";
        QTest::newRow("days and sec") << 172801 << "2 days, 1 sec";
    }
    void durationText()
    {
        QFETCH(qint32, seconds);
        QFETCH(QString, expected);
        QCOMPARE(DurationText(seconds), expected);
    }

    void compare()
    {
        QCOMPARE(CompareInts(1, 2), -1);
        QCOMPARE(CompareInts(2, 2), 0);
        QCOMPARE(CompareInts(-1, -2), 1);
        // The difference of -0.25 would become 0 if it were cut to an integer, so the sign must
        // come from a real comparison.
        QCOMPARE(CompareFloats(0.25, 0.5), -1);
        QCOMPARE(CompareFloats(0.5, 0.5), 0);
        QCOMPARE(CompareFloats(1e9, -1e9), 1);
    }

    void stamps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("s");
        QTest::newRow("a moment") << "1999-07-04 13:05:09" << 1999 << 7 << 4 << 13 << 5 << 9;
        QTest::newRow("leap day") << "2000-02-29 00:00:01" << 2000 << 2 << 29 << 0 << 0 << 1;
        // Covers a negative day number combined with a time other than midnight, where splitting
        // the value into date and time is easiest to get wrong.
        QTest::newRow("before the epoch")
            << "1899-12-29 06:00:00" << 1899 << 12 << 29 << 6 << 0 << 0;
        QTest::newRow("last second") << "9999-12-31 23:59:59" << 9999 << 12 << 31 << 23 << 59 << 59;
    }
    void stamps()
    {
        QFETCH(QString, text);
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, h);
        QFETCH(int, n);
        QFETCH(int, s);
        const TDateTime t = StampToDateTime(text);
        int yy, mm, dd, hh, nn, ss, ms;
        DecodeDate(t, yy, mm, dd);
        DecodeTime(t, hh, nn, ss, ms);
        // Milliseconds must come out as exactly 0, although the time is stored as a fraction of a
        // day that often has no exact binary form.
        QCOMPARE(QList<int>({yy, mm, dd, hh, nn, ss, ms}), QList<int>({y, m, d, h, n, s, 0}));
        QCOMPARE(StampText(t), text);
        // The date and the space after it take 11 characters, so mid(11) leaves the time, such as
        // "13:05:09".
        QCOMPARE(TimeText(t), text.mid(11));
    }

    void stampEdges()
    {
        QCOMPARE(StampToDateTime(QString()), -1.0);
        // Midnight on the epoch day counts as no date and gives -1.0, just like empty text.
        QCOMPARE(StampToDateTime(QStringLiteral("1899-12-30 00:00:00")), -1.0);
        QCOMPARE(StampToDateTime(QStringLiteral("1999-07-04")), EncodeDate(1999, 7, 4));
        // A part that does not parse takes its default (here the month: December).
        QCOMPARE(StampToDateTime(QStringLiteral("2001-xx-05 00:00:00")), EncodeDate(2001, 12, 5));
        // Parts that parse but name no real date or time throw instead of taking a default: month
        // 13, 29 February in a year that is not a leap year, and hour 24.
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 StampToDateTime(QStringLiteral("1999-13-01 00:00:00")));
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 StampToDateTime(QStringLiteral("1999-02-29 00:00:00")));
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 StampToDateTime(QStringLiteral("1999-01-01 24:00:00")));
    }

    // A time is a fraction of a day, so 06:00:00 is 6/24 = 0.25. Since midnight is a valid 0.0,
    // failure needs a negative value, and here bad input returns -1.0 where a stamp with hour 24
    // throws.
    void timeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("noon") << "12:00:00" << 0.5;
        QTest::newRow("morning") << "06:00:00" << 0.25;
        QTest::newRow("midnight") << "00:00:00" << 0.0;
        QTest::newRow("hour too big") << "24:00:00" << -1.0;
        QTest::newRow("not a number") << "ab:00:00" << -1.0;
        // Missing seconds are not filled in, unlike the missing time of a stamp, so this is a
        // failure and not noon.
        QTest::newRow("short") << "12:00" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void timeTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(TimeTextToDateTime(text), expected);
    }

    void dateTimeTextUsesTheUsersFormats()
    {
        const QLocale locale = QLocale::system();
        const TDateTime t = EncodeDate(2003, 4, 5) + EncodeTime(6, 7, 8);
        const QString text = DateTimeText(t);
        QVERIFY2(text.startsWith(locale.toString(QDate(2003, 4, 5), QLocale::ShortFormat) + ' '),
                 qPrintable(text));
        // Only minutes and seconds are looked for, because the hour may be written without a
        // leading zero. Neither 07 nor 08 occurs in the date 2003-04-05, so a match must come from
        // the time.
        QVERIFY2(text.contains(QLatin1String("07")) && text.contains(QLatin1String("08")),
                 qPrintable(text));
    }

    void internetLibraryCountsItsUsers()
    {
        // The count is shared by the whole process, so the test compares with the value found here
        // and releases as often as it loads, leaving the count as it was.
        const int before = InternetLibraryUsers();
        LoadInternetLibrary();
        LoadInternetLibrary();
        QCOMPARE(InternetLibraryUsers(), before + 2);
        ReleaseInternetLibrary();
        ReleaseInternetLibrary();
        QCOMPARE(InternetLibraryUsers(), before);
    }
};

TOLVANE_TEST(HelpersTest)
#include "HelpersTest.moc"
