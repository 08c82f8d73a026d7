/*
 * Turns the bytes of an RSS, RDF or Atom document into a TFeed in one forward pass over a single
 * QXmlStreamReader. ReadFeed picks the dialect from the root element, TFeedParser walks the feed's
 * children and TItemReader reads each item, all by reference to the same reader. Each step has to
 * leave the reader at the end of the element it was given, or the loops around it lose their
 * depth. XML errors just end the loops and are reported once, after the pass. Links are finished
 * last, because the feed's own link may come after its items.
 */
#include "agents/headlines/FeedReader.h"

#include "agents/kit/HtmlPage.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

// Elements are matched by these namespace strings, so the prefix a feed binds to them makes no
// difference.
const QString kAtomNs = QStringLiteral("http://www.w3.org/2005/Atom");
const QString kRdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString kContentNs = QStringLiteral("http://purl.org/rss/1.0/modules/content/");
const QString kDcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kXmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString kRss1Ns = QStringLiteral("http://purl.org/rss/1.0/");
const QString kRss090Ns = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");

enum class TKind { Rss, Rdf, Atom };

// The feed's own elements: RSS 2.0 has no namespace, RSS 1.0 and 0.90 one each, Atom its own
// (also taken without one); elements of other namespaces (media:title) are not the item's own.
bool IsOwn(const QXmlStreamReader &xml, TKind kind)
{
    // An atom:link inside an RSS channel fails this test, so it cannot stand in for the channel's
    // own link.
    const auto ns = xml.namespaceUri();
    switch (kind) {
    case TKind::Atom:
        return ns == kAtomNs || ns.isEmpty();
    case TKind::Rdf:
        return ns == kRss1Ns || ns == kRss090Ns || ns.isEmpty();
    case TKind::Rss:
        break;
    }
    return ns.isEmpty();
}

bool Is(const QXmlStreamReader &xml, TKind kind, const char *name)
{
    return IsOwn(xml, kind) && xml.name() == QLatin1String(name);
}

bool IsIn(const QXmlStreamReader &xml, const QString &ns, const char *name)
{
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// The base of the element just started: its xml:base against the one around it.
QUrl BaseOf(const QXmlStreamReader &xml, const QUrl &outer)
{
    // Read from the current start element, so this has to run before the reader moves on.
    const auto base = xml.attributes().value(kXmlNs, QLatin1String("base"));
    if (base.isEmpty())
        return outer;
    const QUrl url(base.toString().trimmed());
    // With outer "/news/" and xml:base "2024/" the result is "/news/2024/". With no outer base the
    // value is kept as written, even when relative.
    return outer.isEmpty() ? url : outer.resolved(url);
}

QString Resolved(const QUrl &base, const QString &link)
{
    // An empty link stays empty. Resolving it would give the base itself, and the callers'
    // isEmpty() tests would take that for a real link.
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty() || base.isEmpty())
        return trimmed;
    const QUrl url(trimmed);
    // An absolute link is returned as the feed wrote it, not in the form QUrl would print.
    return url.isRelative() ? base.resolved(url).toString() : trimmed;
}

// An Atom text construct (text, html or xhtml), or an RSS text that may hold markup, as plain
// text.
QString ReadText(QXmlStreamReader &xml, bool markup)
{
    // Taken before readElementText, which moves the reader to the end tag, where these attributes
    // are gone.
    const QString type = xml.attributes().value(QLatin1String("type")).toString().toLower();
    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (type == QLatin1String("html") || type == QLatin1String("text/html") ||
        (markup && type.isEmpty()))
        return HtmlToText(text);
    // Plain text and xhtml end here: the markup of xhtml is real child elements, whose text is
    // already joined, so only white space is left to tidy.
    return text.simplified();
}

QString Summary(const QString &text)
{
    // Lengths are UTF-16 units. A text of 250 units is cut to 200 and gets the ellipsis, so a
    // result has at most 201.
    if (text.size() <= kSummaryLength)
        return text;
    qsizetype cut = kSummaryLength;
    // If unit 200 is the first half of a surrogate pair, the cut moves to 199, so that no half
    // character is left at the end.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut).trimmed() + QChar(0x2026);
}

struct TItemReader
{
    QXmlStreamReader &xml;
    TKind kind;

    // Expects the reader on the start tag of an item or entry and leaves it on the matching end
    // tag. Links may still be relative and the id empty; ReadFeed completes both.
    TFeedItem Read(const QUrl &outer)
    {
        const QUrl base = BaseOf(xml, outer);
        TFeedItem item;
        // RSS 1.0 carries the id as an attribute of the item, so it is taken before the first
        // child is read.
        if (kind == TKind::Rdf)
            item.id = xml.attributes().value(kRdfNs, QLatin1String("about")).toString().trimmed();
        QString description;
        QString content;
        while (xml.readNextStartElement()) {
            const QUrl here = BaseOf(xml, base);
            // The item's own title replaces a dc:title that came earlier, while a dc:title after a
            // title is skipped, so the order in the feed does not matter.
            if (Is(xml, kind, "title") || (IsIn(xml, kDcNs, "title") && item.title.isEmpty())) {
                item.title = ReadText(xml, false);
            } else if (Is(xml, kind, "link")) {
                if (kind == TKind::Atom) {
                    const auto rel = xml.attributes().value(QLatin1String("rel"));
                    const QString href = xml.attributes().value(QLatin1String("href")).toString();
                    // The first usable link wins. One with rel "self" or "enclosure" is passed
                    // over, and an empty href leaves the place open for the next.
                    if (item.link.isEmpty() && (rel.isEmpty() || rel == QLatin1String("alternate")))
                        item.link = Resolved(here, href);
                    // Needed whether or not the link was taken: it moves the reader past the
                    // element, so nothing inside it is read as a child of the entry.
                    xml.skipCurrentElement();
                } else {
                    item.link =
                        Resolved(here, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                }
            } else if ((Is(xml, kind, "guid") && kind == TKind::Rss) ||
                       (Is(xml, kind, "id") && kind == TKind::Atom)) {
                item.id = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (Is(xml, kind, "pubDate") || Is(xml, kind, "updated") ||
                       Is(xml, kind, "published") || IsIn(xml, kDcNs, "date")) {
                // The text is read even when a date is already set, to consume the element. The
                // first date in the feed's order stays, whichever of the names it has.
                const QString date =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (item.date.isEmpty())
                    item.date = date;
            } else if (Is(xml, kind, "description") || Is(xml, kind, "summary")) {
                // RSS descriptions count as HTML unless a type says otherwise; an Atom summary is
                // HTML only when its type says so.
                description = ReadText(xml, kind != TKind::Atom);
            } else if (IsIn(xml, kContentNs, "encoded")) {
                content = HtmlToText(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else if (Is(xml, kind, "content") && kind == TKind::Atom) {
                content = ReadText(xml, false);
            } else {
                xml.skipCurrentElement();
            }
        }
        // Chosen after the loop, so the full content serves only when the description came out
        // empty, wherever either stood in the item.
        item.summary = Summary(description.isEmpty() ? content : description);
        return item;
    }
};

struct TFeedParser
{
    QXmlStreamReader &xml;
    TKind kind;
    TFeed &feed;

    // The children of a channel (RSS), of the rdf:RDF root (RSS 1.0: items beside the channel) or
    // of a feed (Atom).
    void ReadChildren(const QUrl &base)
    {
        TItemReader items{xml, kind};
        while (xml.readNextStartElement()) {
            if (Is(xml, kind, kind == TKind::Atom ? "entry" : "item")) {
                feed.items.append(items.Read(base));
            } else if (kind == TKind::Rdf && Is(xml, kind, "channel")) {
                // In RSS 1.0 the title and link sit inside the channel, the items beside it. The
                // same function reads both levels into the same feed.
                ReadChildren(BaseOf(xml, base));
            } else if ((Is(xml, kind, "title") || IsIn(xml, kDcNs, "title")) &&
                       feed.title.isEmpty()) {
                feed.title = ReadText(xml, false);
            } else if (Is(xml, kind, "link") && feed.link.isEmpty()) {
                const QUrl here = BaseOf(xml, base);
                if (kind == TKind::Atom) {
                    const auto rel = xml.attributes().value(QLatin1String("rel"));
                    if (rel.isEmpty() || rel == QLatin1String("alternate"))
                        feed.link = Resolved(
                            here, xml.attributes().value(QLatin1String("href")).toString());
                    xml.skipCurrentElement();
                } else {
                    feed.link =
                        Resolved(here, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                }
            } else {
                // Skips the whole subtree. An RSS image has a title and link of its own, which
                // must not become the feed's.
                xml.skipCurrentElement();
            }
        }
    }
};

} // namespace

// Returns a feed only when the whole document is well-formed and its root is known; otherwise it
// throws and the items read so far are dropped.
TFeed ReadFeed(const QByteArray &bytes, const QUrl &address)
{
    QXmlStreamReader xml(bytes);
    TFeed feed;
    bool known = false;
    if (xml.readNextStartElement()) {
        // Only xml:base resolves while reading; what stays relative is resolved at the end.
        const QUrl base = BaseOf(xml, QUrl());
        if (xml.name() == QLatin1String("rss") && xml.namespaceUri().isEmpty()) {
            known = true;
            TFeedParser parser{xml, TKind::Rss, feed};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("channel"))
                    parser.ReadChildren(BaseOf(xml, base));
                else
                    xml.skipCurrentElement();
            }
        } else if (IsIn(xml, kRdfNs, "RDF")) {
            known = true;
            TFeedParser parser{xml, TKind::Rdf, feed};
            parser.ReadChildren(base);
        } else if (xml.name() == QLatin1String("feed") &&
                   (xml.namespaceUri() == kAtomNs || xml.namespaceUri().isEmpty())) {
            known = true;
            TFeedParser parser{xml, TKind::Atom, feed};
            parser.ReadChildren(base);
        }
    }
    // Whatever follows the root element must be well-formed too.
    while (known && !xml.atEnd() && !xml.hasError())
        xml.readNext();
    // Tested before known, so broken XML with no readable root is reported as such and not as a
    // foreign format. A feed cut off in the middle is also refused here, since the loops above end
    // quietly on an error.
    if (xml.hasError())
        throw Exception(QCoreApplication::translate("Headlines",
                                                    "The feed is not well-formed XML: %1 (line %2)")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber()));
    if (!known)
        throw Exception(QCoreApplication::translate("Headlines", "Not an RSS or Atom feed"));
    // Links still relative after xml:base: against the feed's own link, else its address.
    const QUrl feedBase = feed.link.isEmpty() ? address : address.resolved(QUrl(feed.link));
    // With the address "/news/feed.xml", a feed link "/blog/" and an item link "a.html", the item
    // ends as "/blog/a.html".
    feed.link = Resolved(address, feed.link);
    for (TFeedItem &item : feed.items) {
        item.link = Resolved(feedBase, item.link);
        // Runs after the link is made absolute, so an id taken from it is the absolute one. An
        // item without id, link and title keeps an empty id.
        if (item.id.isEmpty())
            item.id = item.link.isEmpty() ? item.title : item.link;
    }
    return feed;
}
