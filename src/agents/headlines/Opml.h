#pragma once

// A list of feeds as feed readers export it (OPML 1.0 and 2.0): every outline with an xmlUrl,
// however deeply the outlines are grouped, becomes one News Headlines mission.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TOpmlFeed
{
    QString title; // the outline's title, else its text, else the address
    QString address;
};

// Throws Exception for a file that is not OPML or holds no feed.
QList<TOpmlFeed> ReadOpml(const QByteArray &bytes);

// Reads the file and writes one mission per feed into folder (named after the feed, never over
// an existing file), each naming agentProgram as its agent; the paths of the missions made.
// Throws Exception naming the file when it cannot be read, is not OPML, or a mission cannot be
// written (the missions made before stay).
QStringList ImportOpml(const QString &file, const QString &folder, const QString &agentProgram);
