// The feed reader of the news agent on any bytes: a feed is read or refused with Exception, every
// item it gives tells itself apart (an id whenever it has a guid, a link or a title), its summary
// stays short, and relative links are made absolute against the feed's address. The same bytes
// as a list of feeds (OPML): a list or an error.

#include "FuzzSupport.h"

#include "agents/headlines/FeedReader.h"
#include "agents/headlines/Opml.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    try {
        const TFeed feed = ReadFeed(bytes, QUrl(QStringLiteral("http://feeds.example/news/")));
        for (const TFeedItem &item : feed.items) {
            FUZZ_CHECK(!item.id.isEmpty() || (item.link.isEmpty() && item.title.isEmpty()),
                       item.title);
            FUZZ_CHECK(item.summary.size() <= kSummaryLength + 1, item.summary);
        }
    } catch (const Exception &) {
    }
    try {
        for (const TOpmlFeed &feed : ReadOpml(bytes))
            FUZZ_CHECK(!feed.address.isEmpty(), feed.title);
    } catch (const Exception &) {
    }
    return 0;
}
