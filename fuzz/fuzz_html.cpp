// The web page reader of the agents on any bytes: the text of a page, and of the parts a few
// selectors pick, is read without a crash or a hang, whatever the markup or its encoding.

#include "FuzzSupport.h"

#include "agents/kit/CssSelector.h"
#include "agents/kit/HtmlPage.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the header the page came with.
    static const char *const types[] = {"text/html", "text/html; charset=iso-8859-1",
                                        "text/html; charset=utf-16", "text/plain", ""};
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const THtmlPage page(bytes, QString::fromLatin1(types[data[0] % 5]));
    for (const QString &line : page.Lines())
        FUZZ_CHECK(!line.isEmpty() && line == line.simplified(), line);
    bool found = false;
    for (const char *css : {"#main", "div.price > span", "ul li:first-child, p[lang|=en]"})
        page.Select(CssToXPath(QString::fromLatin1(css)), &found);
    // The bytes as a selector too: a selector or an error, nothing else.
    try {
        page.Select(CssToXPath(QString::fromUtf8(bytes.left(200))), &found);
    } catch (const Exception &) {
    }
    (void)HtmlToText(QString::fromUtf8(bytes.left(4096)));
    return 0;
}
