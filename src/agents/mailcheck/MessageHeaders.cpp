/*
 * Turns raw header bytes into readable sender, subject and date. ParseHeaderBlock works on the
 * header lines of a POP3 message, while ParseEnvelopes has TImapReader break each FETCH reply into
 * nested lists and picks the fields by position. Both pass the values through DecodeHeaderText,
 * which decodes encoded words and reads the text around them as UTF-8. Absent or NIL fields come
 * out as empty strings.
 */
#include "agents/mailcheck/MessageHeaders.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QVariant>
#include <QVariantList>

namespace {

// Latin-1 gives every byte a character, so text in an unknown character set still shows something
// for each byte.
QString Decoded(const QByteArray &charset, const QByteArray &bytes)
{
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// Undoes the Q encoding: "a_b=21" becomes "a b!". An "=" without two hex digits after it stays as
// it is, and the characters behind it are read as usual.
QByteArray QuotedPrintableWord(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '_') {
            out += ' ';
        } else if (c == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int byte = text.mid(i + 1, 2).toInt(&ok, 16);
            out += ok ? char(byte) : c;
            if (ok)
                i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// An IMAP reply's parenthesised lists, quoted strings and atoms (NIL is a null variant).
class TImapReader
{
public:
    explicit TImapReader(const QByteArray &text)
        : m_text(text)
    {
    }
    bool AtEnd()
    {
        Skip();
        return m_at >= m_text.size();
    }
    // Reads one value at m_at and moves past it, calling itself for the members of a list: (UID 7
    // ENVELOPE (...)) gives four items, the last a list. Text that ends inside a list or string
    // yields what was read so far. m_at may then lie beyond the end, which the bounds checks allow
    // for.
    QVariant Next()
    {
        Skip();
        if (m_at >= m_text.size())
            return {};
        const char c = m_text.at(m_at);
        if (c == '(') {
            ++m_at;
            QVariantList list;
            while (!AtEnd() && m_text.at(m_at) != ')')
                list.append(Next());
            ++m_at;
            return list;
        }
        if (c == '"') {
            QByteArray s;
            for (++m_at; m_at < m_text.size() && m_text.at(m_at) != '"'; ++m_at) {
                // A backslash makes the next character plain text, so \" does not end the string.
                if (m_text.at(m_at) == '\\' && m_at + 1 < m_text.size())
                    ++m_at;
                s += m_text.at(m_at);
            }
            ++m_at;
            return s;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !QByteArrayView(" ()\"\r\n").contains(m_text.at(m_at)))
            ++m_at;
        if (m_at == start) {
            // Without this step the reader would stay on the same character for good.
            ++m_at; // a stray ')' or the like
            return {};
        }
        const QByteArray atom = m_text.mid(start, m_at - start);
        // Only a bare NIL becomes null; the quoted text "NIL" was returned above as a string.
        return atom.compare("NIL", Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(atom);
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && QByteArrayView(" \r\n").contains(m_text.at(m_at)))
            ++m_at;
    }
    QByteArray m_text;
    qsizetype m_at = 0;
};

QString Text(const QVariant &v)
{
    return DecodeHeaderText(v.toByteArray()).trimmed();
}

// The first address of an envelope's address list: "Name <box@host>" or "box@host".
QString FirstAddress(const QVariant &v)
{
    // An address is a list of name, route, mailbox and host; the route at index 1 is left out.
    // (("Name" NIL "box" "host")) gives "Name <box@host>", and NIL in place of the list gives an
    // empty string.
    const QVariantList addresses = v.toList();
    if (addresses.isEmpty())
        return {};
    const QVariantList a = addresses.first().toList();
    const QString name = Text(a.value(0));
    const QString box = Text(a.value(2)) + QLatin1Char('@') + Text(a.value(3));
    return name.isEmpty() ? box : name + QStringLiteral(" <") + box + QLatin1Char('>');
}

} // namespace

// The bytes go through Latin-1 so that each becomes one character: the pattern can search them,
// and toLatin1() gives the same bytes back for the real decoding.
QString DecodeHeaderText(const QByteArray &text)
{
    static const QRegularExpression word(
        QStringLiteral("=\\?([^?\\s]+)\\?([BbQq])\\?([^?\\s]*)\\?="));
    static const QRegularExpression between(QStringLiteral("\\?=\\s+=\\?"));
    // Blanks between two encoded words belong to neither.
    QString raw = QString::fromLatin1(text);
    // "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" thus reads "ab"; blanks next to ordinary text stay.
    raw.replace(between, QStringLiteral("?==?"));
    QString out;
    qsizetype done = 0;
    auto it = word.globalMatch(raw);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += Decoded("UTF-8", raw.mid(done, m.capturedStart() - done).toLatin1());
        QByteArray charset = m.captured(1).toLatin1();
        // A language may follow the character set after a star; "UTF-8*en" is cut to "UTF-8".
        charset = charset.left(charset.indexOf('*') < 0 ? charset.size() : charset.indexOf('*'));
        const QByteArray payload = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0
                                     ? QByteArray::fromBase64(payload)
                                     : QuotedPrintableWord(payload);
        out += Decoded(charset, bytes);
        done = m.capturedEnd();
    }
    // The text after the last encoded word, or the whole of it when there is none.
    out += Decoded("UTF-8", raw.mid(done).toLatin1());
    return out;
}

TMessageHeaders ParseHeaderBlock(const QByteArray &block)
{
    TMessageHeaders headers;
    QByteArray unfolded = block;
    unfolded.replace("\r\n", "\n");
    // A line starting with a blank continues the one before it.
    for (qsizetype at = unfolded.indexOf('\n'); at >= 0 && at + 1 < unfolded.size();
         at = unfolded.indexOf('\n', at)) {
        // Only the line break goes, and the blank stays to part the words: "Subject: a", then "
        // b", becomes "Subject: a b". The search resumes at the same place, now one character
        // further into the text.
        if (unfolded.at(at + 1) == ' ' || unfolded.at(at + 1) == '\t')
            unfolded.remove(at, 1);
        else
            ++at;
    }
    for (const QByteArray &line : unfolded.split('\n')) {
        if (line.isEmpty())
            break; // the end of the headers
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        QString *field = name == "from"      ? &headers.from
                         : name == "subject" ? &headers.subject
                         : name == "date"    ? &headers.date
                                             : nullptr;
        // When a field is repeated, the first one with any text wins.
        if (field && field->isEmpty())
            *field = DecodeHeaderText(line.mid(colon + 1)).trimmed();
    }
    return headers;
}

QMap<QString, TMessageHeaders> ParseEnvelopes(const QByteArray &replies)
{
    QMap<QString, TMessageHeaders> messages;
    for (const QByteArray &line : replies.split('\n')) {
        // "* 3 FETCH (UID 7 ENVELOPE (date subject from sender reply-to to cc bcc ...))"
        const qsizetype open = line.indexOf('(');
        // The word must stand before the first parenthesis, so a subject that contains it does not
        // make another reply pass for a FETCH.
        if (!line.startsWith("* ") || open < 0 || !line.left(open).toUpper().contains(" FETCH"))
            continue;
        TImapReader reader(line.mid(open));
        const QVariantList items = reader.Next().toList();
        QString uid;
        QVariantList envelope;
        // The items are name and value in turn, and a server may send them in any order, so they
        // are found by name. A last name without a value is ignored.
        for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
            const QByteArray key = items.at(i).toByteArray().toUpper();
            if (key == "UID")
                uid = QString::fromLatin1(items.at(i + 1).toByteArray());
            else if (key == "ENVELOPE")
                envelope = items.at(i + 1).toList();
        }
        if (uid.isEmpty() || envelope.isEmpty())
            continue;
        // The envelope starts with date, subject and from, while TMessageHeaders takes from,
        // subject and date. A second reply for the same UID replaces the first.
        messages.insert(uid, {FirstAddress(envelope.value(2)), Text(envelope.value(1)),
                              Text(envelope.value(0))});
    }
    return messages;
}
