#include "agents/kit/CssSelector.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// A string as an XPath literal: quoted with whichever quote it lacks, else pieced with concat().
QString Literal(const QString &text)
{
    if (!text.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    if (!text.contains(QLatin1Char('"')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    QStringList parts;
    for (const QString &piece : text.split(QLatin1Char('\'')))
        parts.append(QLatin1Char('\'') + piece + QLatin1Char('\''));
    return QStringLiteral("concat(") + parts.join(QStringLiteral(", \"'\", ")) + QLatin1Char(')');
}

class TCssParser
{
public:
    explicit TCssParser(const QString &text)
        : m_text(text)
    {
    }

    QString Group()
    {
        QStringList alternatives;
        do {
            SkipBlanks();
            alternatives.append(Selector());
            SkipBlanks();
        } while (Take(u','));
        if (!AtEnd())
            Fail();
        return alternatives.join(QStringLiteral(" | "));
    }

private:
    QString Selector()
    {
        QString path = QStringLiteral("//") + Compound();
        for (;;) {
            const bool blank = SkipBlanks();
            if (AtEnd() || Peek() == u',')
                return path;
            if (Take(u'>')) {
                SkipBlanks();
                path += QLatin1Char('/') + Compound();
            } else if (Take(u'+')) {
                SkipBlanks();
                const QString next = Compound();
                path += QStringLiteral("/following-sibling::*[1]/self::") + next;
            } else if (Take(u'~')) {
                SkipBlanks();
                path += QStringLiteral("/following-sibling::") + Compound();
            } else if (blank) {
                path += QStringLiteral("//") + Compound();
            } else {
                Fail();
            }
        }
    }

    // A type (or "*") and its conditions, as "name[cond][cond]".
    QString Compound()
    {
        QString name = QStringLiteral("*");
        bool typed = Take(u'*');
        if (!typed && IsNameChar(Peek())) {
            name = Name().toLower();
            typed = true;
        }
        QString conditions;
        for (;;) {
            if (Take(u'#')) {
                conditions += QStringLiteral("[@id=%1]").arg(Literal(Name()));
            } else if (Take(u'.')) {
                conditions += HasWord(QStringLiteral("@class"), Name());
            } else if (Take(u'[')) {
                conditions += Attribute();
            } else if (Take(u':')) {
                conditions += Pseudo();
            } else {
                break;
            }
        }
        if (!typed && conditions.isEmpty())
            Fail();
        return name + conditions;
    }

    static QString HasWord(const QString &attribute, const QString &word)
    {
        return QStringLiteral("[contains(concat(' ', normalize-space(%1), ' '), %2)]")
            .arg(attribute, Literal(QLatin1Char(' ') + word + QLatin1Char(' ')));
    }

    QString Attribute()
    {
        SkipBlanks();
        const QString attribute = QLatin1Char('@') + Name().toLower();
        SkipBlanks();
        if (Take(u']'))
            return QLatin1Char('[') + attribute + QLatin1Char(']');
        QString op;
        if (Peek() != u'=') {
            op = Peek();
            ++m_pos;
        }
        if (!Take(u'='))
            Fail();
        SkipBlanks();
        const QString value = Value();
        SkipBlanks();
        if (!Take(u']'))
            Fail();
        const QString v = Literal(value);
        if (op.isEmpty())
            return QStringLiteral("[%1=%2]").arg(attribute, v);
        if (op == QLatin1String("~"))
            return HasWord(attribute, value);
        if (op == QLatin1String("^"))
            return QStringLiteral("[starts-with(%1, %2)]").arg(attribute, v);
        if (op == QLatin1String("$"))
            return QStringLiteral("[substring(%1, string-length(%1) - string-length(%2) + 1) = %2]")
                .arg(attribute, v);
        if (op == QLatin1String("*"))
            return QStringLiteral("[contains(%1, %2)]").arg(attribute, v);
        if (op == QLatin1String("|"))
            return QStringLiteral("[%1=%2 or starts-with(%1, %3)]")
                .arg(attribute, v, Literal(value + QLatin1Char('-')));
        Fail();
    }

    QString Pseudo()
    {
        const QString name = Name().toLower();
        if (name == QLatin1String("first-child"))
            return QStringLiteral("[not(preceding-sibling::*)]");
        if (name == QLatin1String("last-child"))
            return QStringLiteral("[not(following-sibling::*)]");
        if (name == QLatin1String("nth-child") && Take(u'(')) {
            SkipBlanks();
            const qsizetype start = m_pos;
            while (!AtEnd() && Peek().isDigit())
                ++m_pos;
            bool ok = false;
            const int n = m_text.mid(start, m_pos - start).toInt(&ok);
            SkipBlanks();
            if (ok && n > 0 && Take(u')'))
                return QStringLiteral("[count(preceding-sibling::*) = %1]").arg(n - 1);
        }
        Fail();
    }

    QString Value()
    {
        if (Peek() == u'"' || Peek() == u'\'') {
            const QChar quote = Peek();
            const qsizetype end = m_text.indexOf(quote, m_pos + 1);
            if (end < 0)
                Fail();
            const QString value = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return value;
        }
        return Name();
    }

    QString Name()
    {
        const qsizetype start = m_pos;
        while (!AtEnd() && IsNameChar(Peek()))
            ++m_pos;
        if (m_pos == start)
            Fail();
        return m_text.mid(start, m_pos - start);
    }

    static bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : m_text[m_pos]; }
    bool Take(char16_t c)
    {
        if (Peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    bool SkipBlanks()
    {
        const qsizetype start = m_pos;
        while (!AtEnd() && Peek().isSpace())
            ++m_pos;
        return m_pos > start;
    }
    [[noreturn]] void Fail() const
    {
        throw Exception(QCoreApplication::translate(
                            "CssSelector", "Not a CSS selector this agent can use: %1 (at \"%2\")")
                            .arg(m_text, m_text.mid(m_pos, 12)));
    }

    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString CssToXPath(const QString &selector)
{
    return TCssParser(selector.trimmed()).Group();
}
