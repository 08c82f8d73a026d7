// The feed reader of the news agent on any bytes: a feed is read or refused with Exception, and
// every item it gives tells itself apart (an id whenever it has a guid, a link or a title).

#include "FuzzSupport.h"

#include "agents/headlines/FeedReader.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const TFeed feed = ReadFeed(fuzz::Bytes(data, size));
        for (const TFeedItem &item : feed.items)
            FUZZ_CHECK(!item.id.isEmpty() || (item.link.isEmpty() && item.title.isEmpty()),
                       item.title);
    } catch (const Exception &) {
    }
    return 0;
}
