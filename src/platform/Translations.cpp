#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString OurFolder()
{
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../share/tolvane/translations"));
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    if (!QFileInfo::exists(beside) && !build.isEmpty())
        return QDir::cleanPath(build + QStringLiteral("/share/tolvane/translations"));
    return beside;
}

void Install(const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The first of the user's languages that has a file wins; English needs none.
    if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void LoadTranslations()
{
    if (!QCoreApplication::instance())
        return;
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(QStringLiteral("tolvane"), OurFolder());
}
