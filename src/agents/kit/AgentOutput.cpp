#include "agents/kit/AgentOutput.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>

QString OldStateFile(const QString &agent, const QString &mission, const QString &suffix)
{
    return TVRegistry().Output() + agent + QLatin1Char('/') +
           QFileInfo(mission).completeBaseName() + suffix;
}

QString StateFile(const QString &agent, const QString &mission, const QString &suffix)
{
    const QString path = OldStateFile(agent, mission, suffix);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(
            QCoreApplication::translate("AgentOutput", "Cannot create the folder %1").arg(folder));
    return path;
}

QString ReadText(const QString &path, bool *exists)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // An empty file gives the empty text as well; only this flag tells it from a file that could
    // not be opened.
    if (exists)
        *exists = opened;
    return opened ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QCoreApplication::translate("AgentOutput", "Unable to write to %1").arg(path));
}

QString WriteReport(const QString &base, const QString &title, const QString &bodyHtml)
{
    const QString output = TVRegistry().Output();
    if (!QDir().mkpath(output))
        throw Exception(
            QCoreApplication::translate("AgentOutput", "Cannot create the folder %1").arg(output));
    QString stamp = StampText(Now());
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString path =
        FreeFileName(output + base + QLatin1Char(' ') + stamp + QStringLiteral(".html"));
    WriteText(path, QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                        title.toHtmlEscaped() + QStringLiteral("</title></head>\n<body>\n<h1>") +
                        title.toHtmlEscaped() + QStringLiteral("</h1>\n") + bodyHtml +
                        QStringLiteral("</body></html>\n"));
    return path;
}

QString ShownDate(const QString &date)
{
    const QString text = date.trimmed();
    // A day alone ("2024-02-02"); QDate would also read the day of a longer ISO time.
    const QDate day = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (day.isValid())
        return QLocale().toString(day, QLocale::ShortFormat);
    QDateTime t = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? QLocale().toString(t.toLocalTime(), QLocale::ShortFormat) : date;
}

QString LinkHtml(const QString &address, const QString &text)
{
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    const bool live = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                      scheme == QLatin1String("mailto");
    const QString shown = (text.isEmpty() ? address : text).toHtmlEscaped();
    if (!live)
        return shown;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.trimmed().toHtmlEscaped(), shown);
}
