#pragma once

// The text of an instance message, handed from the sender to the front end in POSIX shared
// memory of this user: the text as UTF-8 ended by a NUL, at most 260 characters. The sender makes
// the object (mode 0600) and removes it once the front end has answered; the front end copies it.

#include <QString>

inline constexpr int kSharedTextMax = 260;

// "/TVMsgDataMap.<uid>" of the running user; the tests give each of their environments a name of
// its own through TOLVANE_SHARED_TEXT.
QString SharedTextName();

// The text up to the first NUL, cut at 260 characters; empty when there is no such object, when
// another user owns it or when group or others may write it (it could have been planted).
QString ReadSharedText(const QString &name = SharedTextName());

// Makes the shared memory with the text (cut at 260 characters) and removes it when destroyed.
// Throws EInOutError when it cannot be made.
class TSharedText final
{
public:
    explicit TSharedText(const QString &text, const QString &name = SharedTextName());
    ~TSharedText();
    TSharedText(const TSharedText &) = delete;
    TSharedText &operator=(const TSharedText &) = delete;

private:
    QByteArray m_name;
};
