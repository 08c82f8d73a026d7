#pragma once

// Small path, text and time helpers shared by every part of the program. Path helpers never
// throw: a failing system call gives the empty text or the unchanged input.

#include "platform/DateTime.h"

#include <QLocale>
#include <QString>

// Paths
QString AddBackslash(const QString &path);             // appends "/" unless already there
int LastPos(const QString &part, const QString &text); // 1-based end of the last occurrence; 0
bool FolderExists(const QString &path);
QString DiskSpelling(const QString &path); // each component as the folder listing spells it
QString FreeFileName(const QString &path); // path, or name(n).ext that names nothing yet
// No helper hands out temporary file names: a name freed for later use is open to a link placed
// there meanwhile. Create the file itself (QTemporaryFile, mkstemp) where it is needed.
QString WindowsFolder(); // there is none here: the empty text

// Texts
QString ReplaceFirst(const QString &text, const QString &oldText, const QString &newText);
QString SizeText(qint32 bytes);       // "12KB", "1.50MB"
QString DurationText(qint32 seconds); // "1 day, 1 hour", "2 min 5 sec"
qint32 TrailingNumber(const QString &text);
int CompareInts(qint32 a, qint32 b);   // -1, 0, 1
int CompareFloats(double a, double b); // -1, 0, 1

// Date and time texts: DateTimeText in the user's formats; the others fixed for files,
// "yyyy-mm-dd hh:nn:ss" and "hh:nn:ss".
QString DateTimeText(TDateTime t);
// DateTimeText for many values: the locale and its formats are looked up once.
class TDateTimeTexts final
{
public:
    TDateTimeTexts();
    QString Text(TDateTime t) const;

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};
QString StampText(TDateTime t);
TDateTime StampToDateTime(const QString &text); // -1 for 1899-12-30 00:00:00; EConvertError
QString TimeText(TDateTime t);
TDateTime TimeTextToDateTime(const QString &text); // -1 when it does not convert

// The Internet library is loaded on demand and counted; there is none on this system, so only
// the count is kept.
void LoadInternetLibrary();
void ReleaseInternetLibrary();
int InternetLibraryUsers();
