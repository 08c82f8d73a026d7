#pragma once

// Reads the items of an RSS 2.0 or Atom feed. A feed that is not well-formed, or is neither of
// the two, throws Exception naming the fault and its line; it never reads past the end.

#include <QByteArray>
#include <QList>
#include <QString>

struct TFeedItem
{
    QString id; // guid or id, else the link, else the title: what tells items apart between runs
    QString title;
    QString link;
    QString date; // as the feed writes it
};

struct TFeed
{
    QString title;
    QList<TFeedItem> items; // in the feed's order
};

TFeed ReadFeed(const QByteArray &xml);
