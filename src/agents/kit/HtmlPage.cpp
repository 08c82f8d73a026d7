#include "agents/kit/HtmlPage.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>

namespace {

// No depth limit (XML_PARSE_HUGE): a browser shows the text of a page nested deeper than 256
// elements, and the walk over the tree below does not recurse.
constexpr int kParseOptions = int(XML_PARSE_HUGE) | HTML_PARSE_RECOVER | HTML_PARSE_NOERROR |
                              HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT;

bool NameIs(const xmlNode *node, const char *name)
{
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

bool IsHidden(const xmlNode *node)
{
    for (const char *name : {"script", "style", "head", "noscript", "template"}) {
        if (NameIs(node, name))
            return true;
    }
    return false;
}

// Elements that start a line of their own.
bool IsBlock(const xmlNode *node)
{
    static const char *const blocks[] = {
        "address", "article", "aside",    "blockquote", "br",     "dd",     "details", "div",
        "dl",      "dt",      "fieldset", "figcaption", "figure", "footer", "form",    "h1",
        "h2",      "h3",      "h4",       "h5",         "h6",     "header", "hr",      "li",
        "main",    "nav",     "ol",       "option",     "p",      "pre",    "section", "summary",
        "table",   "td",      "th",       "title",      "tr",     "ul",     "body"};
    for (const char *name : blocks) {
        if (NameIs(node, name))
            return true;
    }
    return false;
}

class TLineCollector
{
public:
    explicit TLineCollector(QStringList &lines)
        : m_lines(lines)
    {
    }
    void Add(const xmlChar *text)
    {
        if (text)
            m_current += QString::fromUtf8(reinterpret_cast<const char *>(text));
    }
    void Break()
    {
        const QString line = m_current.simplified();
        if (!line.isEmpty())
            m_lines.append(line);
        m_current.clear();
    }

private:
    QStringList &m_lines;
    QString m_current;
};

// The text under top, walked without recursion so that no nesting depth can overflow the stack.
void CollectLines(xmlNode *top, TLineCollector &out)
{
    xmlNode *node = top;
    while (node) {
        xmlNode *down = nullptr;
        if (node->type == XML_ELEMENT_NODE) {
            if (node == top || !IsHidden(node)) {
                if (IsBlock(node))
                    out.Break();
                down = node->children;
            }
        } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            out.Add(node->content);
        } else if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE ||
                   node->type == XML_HTML_DOCUMENT_NODE) {
            down = node->children;
        }
        if (down) {
            node = down;
            continue;
        }
        // Up until a node with a next sibling, ending each block left on the way.
        while (node != top && !node->next) {
            node = node->parent;
            if (node && node->type == XML_ELEMENT_NODE && IsBlock(node))
                out.Break();
        }
        if (node == top)
            break;
        node = node->next;
    }
    out.Break();
}

QString Utf8(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

// The encoding a byte order mark names, else the header's charset when libxml2 knows it; none
// lets the parser find <meta charset> and guess as browsers do.
QByteArray ParseEncoding(const QByteArray &bytes, const QString &contentType)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    if (bytes.startsWith("\xFF\xFE"))
        return "UTF-16LE";
    if (bytes.startsWith("\xFE\xFF"))
        return "UTF-16BE";
    const QByteArray charset = CharsetOf(contentType).toLatin1();
    if (charset.isEmpty())
        return {};
    xmlCharEncodingHandler *handler = xmlFindCharEncodingHandler(charset.constData());
    if (!handler)
        return {};
    xmlCharEncCloseFunc(handler);
    return charset;
}

void Quiet(void *, const char *, ...) {}
void QuietStructured(void *, xmlError *) {}

struct TXPathError
{
    QString message;
};

void KeepXPathError(void *context, xmlError *error)
{
    auto *kept = static_cast<TXPathError *>(context);
    if (error && error->message && kept->message.isEmpty())
        kept->message = QString::fromUtf8(error->message).trimmed();
}

QStringList PlainLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines;
}

QString DecodePlain(const QByteArray &bytes, const QString &contentType)
{
    const QString charset = CharsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QString CharsetOf(const QString &contentType)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\\s;\"]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset.match(contentType).captured(1).toLower();
}

THtmlPage::THtmlPage(const QByteArray &bytes, const QString &contentType)
{
    const bool html = contentType.contains(QLatin1String("html"), Qt::CaseInsensitive) ||
                      bytes.left(4096).toLower().contains("<html") ||
                      (contentType.isEmpty() && bytes.left(4096).toLower().contains("<!doctype"));
    if (!html || bytes.size() > INT_MAX) {
        m_plain = PlainLines(DecodePlain(bytes, contentType));
        return;
    }
    xmlSetGenericErrorFunc(nullptr, Quiet);
    xmlSetStructuredErrorFunc(nullptr, QuietStructured);
    const QByteArray encoding = ParseEncoding(bytes, contentType);
    m_doc = htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr,
                           encoding.isEmpty() ? nullptr : encoding.constData(), kParseOptions);
}

THtmlPage::~THtmlPage()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

QStringList THtmlPage::Lines() const
{
    if (!m_doc)
        return m_plain;
    QStringList lines;
    TLineCollector out(lines);
    CollectLines(reinterpret_cast<xmlNode *>(m_doc), out);
    return lines;
}

QStringList THtmlPage::Select(const QString &xpath, bool *found) const
{
    *found = false;
    if (!m_doc)
        return {};
    TXPathError error;
    xmlSetGenericErrorFunc(nullptr, Quiet);
    xmlSetStructuredErrorFunc(&error, KeepXPathError);
    xmlXPathContextPtr context = xmlXPathNewContext(m_doc);
    const QByteArray expression = xpath.toUtf8();
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(expression.constData()), context);
    xmlSetStructuredErrorFunc(nullptr, QuietStructured);
    xmlXPathFreeContext(context);
    if (!result) {
        throw Exception(
            QCoreApplication::translate("HtmlPage", "Not a valid XPath expression: %1 (%2)")
                .arg(xpath, error.message.isEmpty() ? QStringLiteral("error") : error.message));
    }
    QStringList lines;
    if (result->type == XPATH_NODESET) {
        const xmlNodeSet *nodes = result->nodesetval;
        const int count = nodes ? nodes->nodeNr : 0;
        *found = count > 0;
        TLineCollector out(lines);
        for (int i = 0; i < count; ++i) {
            CollectLines(nodes->nodeTab[i], out);
        }
    } else {
        xmlChar *text = xmlXPathCastToString(result);
        const QString value = Utf8(text).simplified();
        xmlFree(text);
        // An empty string or a false test finds nothing; a number (a count) is a value to watch.
        *found = !value.isEmpty() && !(result->type == XPATH_BOOLEAN && !result->boolval);
        if (*found)
            lines.append(value);
    }
    xmlXPathFreeObject(result);
    return lines;
}

QString HtmlToText(const QString &html)
{
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html.simplified();
    const QByteArray bytes = "<html><body>" + html.toUtf8() + "</body></html>";
    return THtmlPage(bytes, QStringLiteral("text/html; charset=utf-8"))
        .Lines()
        .join(QLatin1Char(' '));
}
