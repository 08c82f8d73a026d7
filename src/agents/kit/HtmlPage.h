#pragma once

// A web page as a browser reads it: parsed by libxml2's HTML parser in the encoding the HTTP
// header, the byte order mark or the page's <meta charset> names, its visible text taken one
// line per block (script, style, the head and comments left out, entities decoded).

#include <QByteArray>
#include <QString>
#include <QStringList>

typedef struct _xmlDoc xmlDoc;

class THtmlPage final
{
public:
    // contentType is the HTTP header's value (may be empty). Never fails: broken markup is read
    // as a browser would; bytes that are not HTML at all (no "html" type and no <html tag) are
    // taken as plain text.
    THtmlPage(const QByteArray &bytes, const QString &contentType);
    ~THtmlPage();
    THtmlPage(const THtmlPage &) = delete;
    THtmlPage &operator=(const THtmlPage &) = delete;

    // The visible text of the whole page, without empty lines.
    QStringList Lines() const;
    // The visible text of the nodes an XPath expression selects, in page order; an expression
    // giving a string or a number gives that as one line. found says whether it selected
    // anything. Throws Exception for an expression that is not valid XPath.
    QStringList Select(const QString &xpath, bool *found) const;

private:
    xmlDoc *m_doc = nullptr;
    QStringList m_plain; // the lines of a plain text answer
};

// The text of an HTML fragment (a feed's html title or description) on one line.
QString HtmlToText(const QString &html);

// The charset a Content-Type header names, in lower case, or the empty text.
QString CharsetOf(const QString &contentType);
