/*
 * Turns the bytes of an RSS or Atom document into a TFeed in one forward pass over a single
 * QXmlStreamReader. ReadFeed tells the format from the root element, ReadChannel walks the
 * children of the channel or feed, and ReadItem collects one item. The three share the reader's
 * position, so each has to leave it at the end of the element it was called for.
 */
#include "agents/headlines/FeedReader.h"

#include "platform/Exceptions.h"

#include <QXmlStreamReader>

namespace {

// The item's or entry's fields; unknown children are skipped whole.
TFeedItem ReadItem(QXmlStreamReader &xml, bool atom)
{
    // readNextStartElement() returns false at the item's own end tag. That works only if each
    // branch consumes its child up to the closing tag; otherwise the loop would step into the
    // child or end early.
    TFeedItem item;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("title")) {
            // IncludeChildElements keeps markup inside a title from being raised as an error,
            // which is what readElementText() does by default.
            item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (name == QLatin1String("link")) {
            if (atom) {
                const auto rel = xml.attributes().value(QLatin1String("rel"));
                // An entry may carry several links: the first one without a rel, or with rel
                // "alternate", wins, and one with rel "enclosure" is passed over. The attributes
                // must be read before skipCurrentElement() moves on.
                if (item.link.isEmpty() && (rel.isEmpty() || rel == QLatin1String("alternate")))
                    item.link = xml.attributes().value(QLatin1String("href")).toString();
                xml.skipCurrentElement();
            } else {
                item.link = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            }
        } else if (name == QLatin1String("guid") || name == QLatin1String("id")) {
            item.id = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == QLatin1String("pubDate") || name == QLatin1String("updated") ||
                   name == QLatin1String("published")) {
            const QString date =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // The first date in document order stays: with updated before published, updated is
            // kept.
            if (item.date.isEmpty())
                item.date = date;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (item.id.isEmpty())
        item.id = item.link.isEmpty() ? item.title : item.link;
    return item;
}

// The children of a channel (RSS) or a feed (Atom).
void ReadChannel(QXmlStreamReader &xml, bool atom, TFeed &feed)
{
    const QLatin1String itemName = atom ? QLatin1String("entry") : QLatin1String("item");
    while (xml.readNextStartElement()) {
        if (xml.name() == itemName)
            feed.items.append(ReadItem(xml, atom));
        else if (xml.name() == QLatin1String("title") && feed.title.isEmpty())
            feed.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        else
            xml.skipCurrentElement();
    }
}

} // namespace

TFeed ReadFeed(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    TFeed feed;
    bool known = false;
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("rss")) {
            known = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("channel"))
                    ReadChannel(xml, false, feed);
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == QLatin1String("feed")) {
            known = true;
            ReadChannel(xml, true, feed);
        }
    }
    // Whatever follows the root element must be well-formed too.
    while (known && !xml.atEnd() && !xml.hasError())
        xml.readNext();
    // Checked before the format, so markup broken ahead of the root is reported with its line and
    // not as an unknown format.
    if (xml.hasError())
        throw Exception(QStringLiteral("The feed is not well-formed XML: %1 (line %2)")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber()));
    if (!known)
        throw Exception(QStringLiteral("Not an RSS or Atom feed"));
    return feed;
}
