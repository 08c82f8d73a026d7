#pragma once

// Settings store keys as REGEDIT4 text files (export and import), and the full key names those
// files and the command line use: HKEY_CURRENT_USER\..., or short, HKCU\..., HKLM\..., HKCR\....
// Every name and value reads back exactly: quoted names escape "\", the quote, line ends and
// U+0000 (\\ \" \n \r \0), texts with control characters are written as hex(1), and in [key]
// lines CR, LF, U+0000 and "%" are written %0D, %0A, %00 and %25.

#include "platform/Registry.h"

#include <QString>

#include <optional>

struct TRegistryKeyName
{
    HKEY root = HKEY::CurrentUser;
    QString path; // below the root, without a leading "\"; empty: the root itself
};

class TRegistryFile final
{
public:
    // None for an unknown root or a name that is not a key.
    static std::optional<TRegistryKeyName> ParseKeyName(const QString &text);
    static QString FullKeyName(const TRegistryKeyName &key); // long form

    // Writes the key and everything below it. A missing key throws ERegistryException, a file
    // that cannot be written EInOutError.
    static void Export(const TRegistryKeyName &key, const QString &fileName);
    // Reads and checks the whole file before changing anything, so a malformed file (EConvertError
    // naming file and line) or an unreadable one (EInOutError) leaves the store as it was.
    static void Import(const QString &fileName);
};
