/*
 * Tests TRegistryFile by exporting a key, deleting it, importing the file and comparing. One test
 * does this with random trees from fixed seeds and compares two export files byte for byte; the
 * other uses chosen names and data and compares the values themselves. The second comparison is
 * needed because something left out by the export would be missing from both files alike. The key
 * has to be deleted before the import, or old values would hide what the file failed to bring
 * back.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Registry.h"
#include "platform/RegistryFile.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Has no leading backslash, which is also the form CurrentPath returns; calls to OpenKey and
// DeleteKey put one in front to make it absolute.
const QString Top = QStringLiteral("Software\\RoundTrip");

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Characters that have tripped the file form: line ends, quotes, escapes, blanks at the ends,
// the end mark, brackets, "%" and letters beyond ASCII.
const char16_t Awkward[] = {u'\n', u'\r', u'"', u'\\', u' ', u'\t', u'\0',   u']', u'[', u'%',
                            u'=',  u'@',  u';', u'-',  u'é', u'ß',  u'\x7f', u'€', u'0', u'A'};

QString randomText(QRandomGenerator &random, int maxLength, bool keyName)
{
    QString text;
    // bounded excludes its upper limit, hence the + 1: for maxLength 12 the length is 0 to 12.
    const int length = int(random.bounded(maxLength + 1));
    for (int i = 0; i < length; ++i) {
        QChar c = random.bounded(3) == 0 ? QChar(char16_t(u'a' + random.bounded(26)))
                                         : QChar(Awkward[random.bounded(int(std::size(Awkward)))]);
        if (keyName && c == u'\\')
            c = u'k'; // the separator of key names
        text += c;
    }
    // An empty name between two separators is skipped by OpenKey, so it would not make a key of
    // its own.
    if (keyName && text.isEmpty())
        text = QStringLiteral("k");
    return text;
}

RegistryValue randomValue(QRandomGenerator &random, const QString &name)
{
    RegistryValue value;
    value.name = name;
    switch (random.bounded(4)) {
    case 0:
        value.type = TRegDataType::String;
        value.text = randomText(random, 12, false);
        break;
    case 1:
        value.type = TRegDataType::ExpandString;
        value.text = randomText(random, 12, false);
        break;
    case 2:
        value.type = TRegDataType::Integer;
        // The full 32 bits are used, so about half of the numbers are negative.
        value.number = qint32(random.generate());
        break;
    default:
        value.type = TRegDataType::Binary;
        for (int i = int(random.bounded(40)); i > 0; --i)
            value.bytes.append(char(random.bounded(256)));
    }
    return value;
}

void fillRandomTree(QRandomGenerator &random, TRegistry &registry, const QString &path, int depth)
{
    // Absolute, because the recursion below leaves a child or grandchild open. Values are written
    // before the recursion for the same reason.
    QVERIFY(registry.OpenKey(QLatin1Char('\\') + path, true));
    for (int i = int(random.bounded(4)); i > 0; --i) {
        // About one name in five is deliberately empty and means the default value; a repeated
        // name replaces the earlier value.
        const QString name = random.bounded(5) == 0 ? QString() : randomText(random, 8, false);
        registry.WriteValue(randomValue(random, name));
    }
    if (depth == 0)
        return;
    // Zero to two children per key: starting at depth 2, a tree has at most 1 + 2 + 4 = 7 keys.
    // Equal child names simply fill the same key twice.
    for (int i = int(random.bounded(3)); i > 0; --i)
        fillRandomTree(random, registry, path + QLatin1Char('\\') + randomText(random, 6, true),
                       depth - 1);
}

} // namespace

// What an export writes, an import reads back exactly: a second export of it is the same file.
class RegistryRoundTripTest final : public QObject
{
    Q_OBJECT

private slots:
    void exportImportExportIsIdentity()
    {
        testsupport::TestEnv env;
        const TRegistryKeyName key{HKEY::CurrentUser, Top};
        const QString first = env.path() + QStringLiteral("/first.reg");
        const QString second = env.path() + QStringLiteral("/second.reg");
        for (quint32 seed = 1; seed <= 60; ++seed) {
            // A fixed seed makes the tree repeatable; the seed printed on failure is enough to
            // rebuild it.
            QRandomGenerator random(seed);
            TRegistry registry;
            registry.DeleteKey(QLatin1Char('\\') + Top);
            fillRandomTree(random, registry, Top, 2);
            TRegistryFile::Export(key, first);
            registry.CloseKey();
            registry.DeleteKey(QLatin1Char('\\') + Top);
            TRegistryFile::Import(first);
            TRegistryFile::Export(key, second);
            QVERIFY2(readAll(first) == readAll(second), qPrintable(QString::number(seed)));
        }
    }

    // The cases that were lost before, each checked value by value after the round trip.
    void awkwardNamesAndDataSurvive()
    {
        testsupport::TestEnv env;
        const QString file = env.path() + QStringLiteral("/awkward.reg");
        // Four nested names: one with a line break and a blank at its end, one ending in two
        // blanks, one that looks percent-encoded and one with the bracket that closes a key line
        // in a .reg file.
        const QString keyPath = Top + QStringLiteral("\\two\nlines \\trailing  \\100%25\\x]");
        const RegistryValue values[] = {
            {QStringLiteral("line\nbreak"), TRegDataType::String, QStringLiteral("v"), 0, {}},
            {QStringLiteral("cr\rname"), TRegDataType::Integer, {}, 7, {}},
            {QStringLiteral("ends in nul"),
             TRegDataType::String,
             QStringLiteral("abc") + QChar(0),
             0,
             {}},
            {QStringLiteral("blank end "),
             TRegDataType::ExpandString,
             QStringLiteral("%HOME%") + QChar(0),
             0,
             {}},
        };
        {
            // The block ends this accessor before the export starts.
            TRegistry registry;
            QVERIFY(registry.OpenKey(QLatin1Char('\\') + keyPath, true));
            for (const RegistryValue &value : values)
                registry.WriteValue(value);
        }
        TRegistryFile::Export({HKEY::CurrentUser, Top}, file);
        TRegistry registry;
        registry.DeleteKey(QLatin1Char('\\') + Top);
        TRegistryFile::Import(file);
        QVERIFY(registry.OpenKey(QLatin1Char('\\') + keyPath, false));
        QCOMPARE(registry.CurrentPath(), keyPath);
        for (const RegistryValue &value : values) {
            const auto read = registry.ReadValue(value.name);
            QVERIFY2(read, qPrintable(value.name));
            QCOMPARE(read->name, value.name);
            QCOMPARE(read->type, value.type);
            QCOMPARE(read->text, value.text);
            QCOMPARE(read->number, value.number);
        }
    }
};

TOLVANE_TEST(RegistryRoundTripTest)
#include "RegistryRoundTripTest.moc"
