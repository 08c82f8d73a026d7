#pragma once

// The three header fields a mail check reports of a new message, read from a POP3 header block
// or an IMAP envelope, with encoded words (=?charset?B|Q?...?=) decoded.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct TMessageHeaders
{
    QString from;
    QString subject;
    QString date;
};

// "From", "Subject" and "Date" of a header block (folded lines joined).
TMessageHeaders ParseHeaderBlock(const QByteArray &block);

// The messages of IMAP FETCH replies carrying UID and ENVELOPE, by UID.
QMap<QString, TMessageHeaders> ParseEnvelopes(const QByteArray &replies);

// Header text with its encoded words decoded; unknown character sets read as Latin-1.
QString DecodeHeaderText(const QByteArray &text);
