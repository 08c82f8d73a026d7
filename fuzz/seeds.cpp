// Writes the seed inputs that the tests' fixtures make in code (PE files with icons, dBASE
// tables) into the corpus folders named on the command line: fuzz_seeds PEICONS_DIR DBF_DIR.

#include "../tests/hq/TVImageListPeFixture.h"
#include "../tests/support/DbfFixture.h"

#include <QFile>
#include <QGuiApplication>

namespace {

void Put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString pe = QString::fromLocal8Bit(argv[1]);
    const QString dbf = QString::fromLocal8Bit(argv[2]);
    Put(pe, QStringLiteral("no-icons.exe"), pefixture::Executable({}));
    Put(pe, QStringLiteral("palette.exe"), pefixture::Executable({{16, 8, Qt::red}}));
    Put(pe, QStringLiteral("alpha-png.exe"),
        pefixture::Executable({{32, 32, Qt::blue}, {48, 0, Qt::green}}));
    Put(dbf, QStringLiteral("sample.dbf"), dbffixture::sample());
    Put(dbf, QStringLiteral("wide.dbf"),
        dbffixture::table({{"CITY", 'C', 10}, {"N", 'N', 6, 2}, {"D", 'D', 8}, {"L", 'L', 1}},
                          {{"Z\xfcrich", "1.50", "20240131", "T"}, {"", "", "", ""}},
                          {false, true}));
    return 0;
}
