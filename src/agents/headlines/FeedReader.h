#pragma once

// Reads the items of a feed: RSS 0.91, 0.92 and 2.0, RSS 1.0 (RDF) and Atom 1.0, with the common
// namespaced elements (content:encoded, dc:date, dc:title). Links are made absolute against
// xml:base, the feed's own link or the feed's address; html and xhtml texts become plain text.
// A feed that is not well-formed, or is none of these, throws Exception naming the fault and its
// line; it never reads past the end.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

struct TFeedItem
{
    QString id; // guid or id, else the link, else the title: what tells items apart between runs
    QString title;
    QString link;
    QString date;    // as the feed writes it
    QString summary; // the first characters of the description as text
};

struct TFeed
{
    QString title;
    QString link;
    QList<TFeedItem> items; // in the feed's order
};

// address is where the feed was fetched from, the last base of its relative links.
TFeed ReadFeed(const QByteArray &xml, const QUrl &address = {});

// The length a summary is cut to.
inline constexpr int kSummaryLength = 200;
