#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace {

// Where a program finds our .qm files: beside its bin/ (an agent sits in lib/tolvane/agents/),
// else the build's for a test program, else where the installation put them, which is where a
// copy of an agent in the base folder's Agents folder finds them.
QString OurFolder()
{
    const QString programs = QCoreApplication::applicationDirPath();
    QStringList candidates{programs + QStringLiteral("/../share/tolvane/translations"),
                           programs + QStringLiteral("/../../../share/tolvane/translations")};
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    if (!build.isEmpty())
        candidates.append(build + QStringLiteral("/share/tolvane/translations"));
    candidates.append(QStringLiteral(TOLVANE_INSTALLED_TRANSLATIONS));
    for (const QString &folder : std::as_const(candidates)) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return QDir::cleanPath(candidates.constFirst());
}

bool Install(const QString &name, const QString &folder, const QLocale &locale)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The first of the user's languages that has a file wins.
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace

std::string TranslatedUsage(int &argc, char **argv, const char *context, const char *usage)
{
    QCoreApplication core(argc, argv);
    LoadTranslations();
    return QCoreApplication::translate(context, usage).toStdString();
}

void LoadTranslations()
{
    if (!QCoreApplication::instance())
        return;
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QLocale::system());
    // A language we have no file for reads the English texts, whose plural forms ("1 message",
    // "2 messages") come from the English file.
    const QString ours = OurFolder();
    if (!Install(QStringLiteral("tolvane"), ours, QLocale::system()))
        Install(QStringLiteral("tolvane"), ours, QLocale(QLocale::English));
}
