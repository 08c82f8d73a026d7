// tolvane-reg: queries, sets, deletes, exports and imports keys of the settings store, with the
// verbs and options of the Windows reg command. Its messages come in the user's language; what
// query prints (key names, value lines, --data) stays as it is, for the scripts that read it.

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"

#include "platform/CommandLine.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

const char *const Usage = QT_TRANSLATE_NOOP(
    "tolvane-reg",
    "Usage:\n"
    "  tolvane-reg query KEY [-v NAME | -ve] [-s] [--data]\n"
    "  tolvane-reg add KEY [-v NAME | -ve] [-t TYPE] [-d DATA] [-f]\n"
    "  tolvane-reg delete KEY [-v NAME | -ve | -va] [-f]\n"
    "  tolvane-reg export KEY FILE [-y]\n"
    "  tolvane-reg import FILE\n"
    "KEY: HKCU\\..., HKLM\\..., HKCR\\... (or HKEY_CURRENT_USER\\... and so on).\n"
    "TYPE: REG_SZ (default), REG_EXPAND_SZ, REG_BINARY (hex digits), REG_DWORD (number).\n"
    "--data prints only the value's data, and nothing when it is absent (exit status 1).\n"
    "export writes FILE readable by you alone (mode 0600): it holds the key's values as\n"
    "stored, scrambled passwords included, and scrambling is no protection.\n");

QString UsageText()
{
    return QCoreApplication::translate("tolvane-reg", Usage);
}

QString NotFound()
{
    return QCoreApplication::translate(
        "tolvane-reg", "The system was unable to find the specified registry key or value.");
}

QString Cancelled()
{
    return QCoreApplication::translate("tolvane-reg", "The operation was cancelled.");
}

QString Completed()
{
    return QCoreApplication::translate("tolvane-reg", "The operation completed successfully.");
}

// One stream serves all normal output, so text from different functions keeps its order. It is
// buffered and flushed when the static is destroyed at exit; a prompt has to flush it itself, as
// Confirm does.
QTextStream &Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream &Err()
{
    static QTextStream err(stderr);
    return err;
}

// A usage or input error: the message is shown (unless quiet) and the tool exits with status 1.
struct Failure
{
    QString message;
    // Set when a --data query finds no key or value, so a script sees empty output and exit status
    // 1 without an error text.
    bool quiet = false;
};

// The command line before a verb is applied; the verb itself is positional[0]. The optionals keep
// an option that was not given apart from one given an empty text.
struct Options
{
    QStringList positional;
    std::optional<QString> valueName; // -v NAME, or "" for -ve
    bool allValues = false;           // -va
    bool recursive = false;
    bool dataOnly = false;
    bool force = false;
    std::optional<QString> type;
    std::optional<QString> data;
};

Options ParseOptions(const QStringList &args)
{
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = args[i];
        const QString flag = arg.toLower();
        const auto operand = [&]() {
            if (i + 1 >= args.size())
                throw Failure{QCoreApplication::translate("tolvane-reg", "Option %1 needs a value.")
                                  .arg(arg)};
            return args[++i];
        };
        if (flag == QLatin1String("-v"))
            options.valueName = operand();
        else if (flag == QLatin1String("-ve"))
            options.valueName = QString();
        else if (flag == QLatin1String("-va"))
            options.allValues = true;
        else if (flag == QLatin1String("-s"))
            options.recursive = true;
        else if (flag == QLatin1String("--data"))
            options.dataOnly = true;
        else if (flag == QLatin1String("-f") || flag == QLatin1String("-y"))
            options.force = true;
        else if (flag == QLatin1String("-t"))
            options.type = operand();
        else if (flag == QLatin1String("-d"))
            options.data = operand();
        else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            throw Failure{
                QCoreApplication::translate("tolvane-reg", "Invalid option %1.").arg(arg)};
        else
            options.positional.append(arg);
    }
    return options;
}

void ExpectOperands(const Options &options, int count)
{
    if (options.positional.size() != count)
        throw Failure{QCoreApplication::translate("tolvane-reg", "Invalid syntax.") +
                      QLatin1Char('\n') + UsageText()};
}

TRegistryKeyName KeyArgument(const QString &text)
{
    const auto key = TRegistryFile::ParseKeyName(text);
    if (!key)
        throw Failure{QCoreApplication::translate("tolvane-reg", "Invalid key name %1.").arg(text)};
    return *key;
}

// The answer is yes in English or in the user's language, whole or by its first letter.
bool Confirm(const QString &question, bool force)
{
    if (force)
        return true;
    Out() << QCoreApplication::translate("tolvane-reg", "%1 (Yes/No)? ").arg(question) << Qt::flush;
    const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
    const QString yes =
        QCoreApplication::translate("tolvane-reg", "Yes", "the answer to a question").toLower();
    for (const QString &word : {QStringLiteral("yes"), yes}) {
        if (!answer.isEmpty() && (answer == word || answer == word.left(1)))
            return true;
    }
    return false;
}

// Opens the key on the accessor, or fails with the not-found message.
void OpenExisting(TRegistry &registry, const TRegistryKeyName &key, bool quiet = false)
{
    registry.SetRootKey(key.root);
    if (!registry.OpenKey(QLatin1Char('\\') + key.path, false))
        throw Failure{NotFound(), quiet};
}

QString TypeName(TRegDataType type)
{
    switch (type) {
    case TRegDataType::String:
        return QStringLiteral("REG_SZ");
    case TRegDataType::ExpandString:
        return QStringLiteral("REG_EXPAND_SZ");
    case TRegDataType::Binary:
        return QStringLiteral("REG_BINARY");
    case TRegDataType::Integer:
        return QStringLiteral("REG_DWORD");
    case TRegDataType::Unknown:
        break;
    }
    // Reached for Unknown. The switch has no default, so a compiler that checks enum switches can
    // point out a type added later.
    return QStringLiteral("REG_NONE");
}

QString DataText(const RegistryValue &value)
{
    switch (value.type) {
    case TRegDataType::String:
    case TRegDataType::ExpandString:
        return value.text;
    case TRegDataType::Integer:
        // The cast to unsigned shows the 32 bits without a sign: a stored -1 prints as 0xffffffff.
        return QStringLiteral("0x") + QString::number(quint32(value.number), 16);
    case TRegDataType::Binary:
    case TRegDataType::Unknown:
        break;
    }
    // Binary data and data of an unknown type are shown as raw bytes in upper-case hex, two digits
    // each and with no separators, the form that add -t REG_BINARY accepts.
    return QString::fromLatin1(value.bytes.toHex().toUpper());
}

void PrintValue(const RegistryValue &value)
{
    const QString name = value.name.isEmpty() ? QStringLiteral("(Default)") : value.name;
    Out() << "    " << name << "    " << TypeName(value.type) << "    " << DataText(value) << '\n';
}

// Prints the key's full name and values, then either the names of its direct subkeys or, when
// recursive, each subkey in the same way, depth first. A subkey that can't be opened any more ends
// the whole query with the not-found error, after the earlier part was printed.
void QueryKey(TRegistry &registry, const TRegistryKeyName &key, bool recursive)
{
    OpenExisting(registry, key);
    Out() << '\n' << TRegistryFile::FullKeyName(key) << '\n';
    for (const QString &name : registry.GetValueNames()) {
        // A value that gives no result when read is left out of the listing instead of failing it.
        if (const auto value = registry.ReadValue(name))
            PrintValue(*value);
    }
    // The names are copied before the loop because the recursive calls reopen the same accessor on
    // other keys; after the first of them it no longer stands on this key.
    const QStringList subKeys = registry.GetKeyNames();
    if (!recursive)
        Out() << '\n';
    for (const QString &sub : subKeys) {
        // Directly below a root the path is empty, and joining would give a path with a stray
        // leading backslash; there the subkey's name is the whole path.
        const TRegistryKeyName child{key.root,
                                     key.path.isEmpty() ? sub : key.path + QLatin1Char('\\') + sub};
        if (recursive)
            QueryKey(registry, child, true);
        else
            Out() << TRegistryFile::FullKeyName(child) << '\n';
    }
}

int Query(const Options &options)
{
    ExpectOperands(options, 2);
    const TRegistryKeyName key = KeyArgument(options.positional[1]);
    TRegistry registry;
    if (!options.valueName) {
        if (options.dataOnly)
            throw Failure{
                QCoreApplication::translate("tolvane-reg", "--data needs -v NAME or -ve.")};
        QueryKey(registry, key, options.recursive);
        return 0;
    }
    OpenExisting(registry, key, options.dataOnly);
    const auto value = registry.ReadValue(*options.valueName);
    if (!value)
        throw Failure{NotFound(), options.dataOnly};
    if (options.dataOnly) {
        Out() << DataText(*value) << '\n';
        return 0;
    }
    Out() << '\n' << TRegistryFile::FullKeyName(key) << '\n';
    PrintValue(*value);
    Out() << '\n';
    return 0;
}

RegistryValue ValueArgument(const Options &options)
{
    RegistryValue value;
    value.name = *options.valueName;
    const QString type = options.type.value_or(QStringLiteral("REG_SZ")).toUpper();
    const QString data = options.data.value_or(QString());
    if (type == QLatin1String("REG_SZ") || type == QLatin1String("REG_EXPAND_SZ")) {
        value.type =
            type == QLatin1String("REG_SZ") ? TRegDataType::String : TRegDataType::ExpandString;
        value.text = data;
    } else if (type == QLatin1String("REG_DWORD")) {
        bool ok = false;
        const QString digits = data.trimmed();
        const bool hex = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        const qint64 number = hex ? qint64(digits.mid(2).toUInt(&ok, 16)) : digits.toLongLong(&ok);
        if (!ok || number < -2147483648LL || number > 4294967295LL)
            throw Failure{QCoreApplication::translate(
                              "tolvane-reg", "Invalid REG_DWORD data \"%1\" (a 32-bit number).")
                              .arg(data)};
        value.type = TRegDataType::Integer;
        value.number = qint32(quint32(number));
    } else if (type == QLatin1String("REG_BINARY")) {
        const QByteArray digits = data.trimmed().toLatin1();
        const QByteArray bytes = QByteArray::fromHex(digits);
        if (digits.size() % 2 != 0 || bytes.toHex() != digits.toLower())
            throw Failure{
                QCoreApplication::translate("tolvane-reg",
                                            "Invalid REG_BINARY data \"%1\" (pairs of hex digits).")
                    .arg(data)};
        value.type = TRegDataType::Binary;
        value.bytes = bytes;
    } else {
        throw Failure{QCoreApplication::translate("tolvane-reg",
                                                  "Invalid type %1 (REG_SZ, REG_EXPAND_SZ, "
                                                  "REG_BINARY or REG_DWORD).")
                          .arg(*options.type)};
    }
    return value;
}

int Add(const Options &options)
{
    ExpectOperands(options, 2);
    const TRegistryKeyName key = KeyArgument(options.positional[1]);
    if (!options.valueName && (options.type || options.data))
        throw Failure{QCoreApplication::translate("tolvane-reg", "-t and -d need -v NAME or -ve.")};
    const std::optional<RegistryValue> value =
        options.valueName ? std::optional(ValueArgument(options)) : std::nullopt;
    TRegistry registry;
    registry.SetRootKey(key.root);
    if (!registry.OpenKey(QLatin1Char('\\') + key.path, true))
        throw Failure{QCoreApplication::translate("tolvane-reg", "Cannot create the key %1.")
                          .arg(options.positional[1])};
    if (value) {
        const QString shown = value->name.isEmpty() ? QStringLiteral("(Default)") : value->name;
        if (registry.ValueExists(value->name) &&
            !Confirm(
                QCoreApplication::translate("tolvane-reg", "Value %1 exists, overwrite").arg(shown),
                options.force))
            throw Failure{Cancelled()};
        registry.WriteValue(*value);
    }
    Out() << Completed() << '\n';
    return 0;
}

int Delete(const Options &options)
{
    ExpectOperands(options, 2);
    const TRegistryKeyName key = KeyArgument(options.positional[1]);
    TRegistry registry;
    OpenExisting(registry, key);
    if (options.valueName) {
        if (!registry.ValueExists(*options.valueName))
            throw Failure{NotFound()};
        const QString shown =
            options.valueName->isEmpty() ? QStringLiteral("(Default)") : *options.valueName;
        if (!Confirm(QCoreApplication::translate("tolvane-reg", "Delete the registry value %1")
                         .arg(shown),
                     options.force))
            throw Failure{Cancelled()};
        registry.DeleteValue(*options.valueName);
    } else if (options.allValues) {
        if (!Confirm(QCoreApplication::translate("tolvane-reg",
                                                 "Delete all values under the registry key %1")
                         .arg(options.positional[1]),
                     options.force))
            throw Failure{Cancelled()};
        for (const QString &name : registry.GetValueNames())
            registry.DeleteValue(name);
    } else {
        if (key.path.isEmpty())
            throw Failure{
                QCoreApplication::translate("tolvane-reg", "A root key cannot be deleted.")};
        if (!Confirm(
                QCoreApplication::translate("tolvane-reg", "Permanently delete the registry key %1")
                    .arg(options.positional[1]),
                options.force))
            throw Failure{Cancelled()};
        registry.CloseKey();
        registry.DeleteKey(QLatin1Char('\\') + key.path);
    }
    Out() << Completed() << '\n';
    return 0;
}

int Export(const Options &options)
{
    ExpectOperands(options, 3);
    const TRegistryKeyName key = KeyArgument(options.positional[1]);
    const QString file = options.positional[2];
    TRegistry registry;
    OpenExisting(registry, key);
    if (QFileInfo::exists(file) &&
        !Confirm(QCoreApplication::translate("tolvane-reg", "File %1 already exists. Overwrite")
                     .arg(file),
                 options.force))
        throw Failure{Cancelled()};
    TRegistryFile::Export(key, file);
    Out() << Completed() << '\n';
    return 0;
}

int Import(const Options &options)
{
    ExpectOperands(options, 2);
    TRegistryFile::Import(options.positional[1]);
    Out() << Completed() << '\n';
    return 0;
}

int Run(const QStringList &args)
{
    const Options options = ParseOptions(args);
    if (options.positional.isEmpty())
        throw Failure{QCoreApplication::translate("tolvane-reg", "Invalid syntax.") +
                      QLatin1Char('\n') + UsageText()};
    const QString verb = options.positional[0].toLower();
    if (verb == QLatin1String("query"))
        return Query(options);
    if (verb == QLatin1String("add"))
        return Add(options);
    if (verb == QLatin1String("delete"))
        return Delete(options);
    if (verb == QLatin1String("export"))
        return Export(options);
    if (verb == QLatin1String("import"))
        return Import(options);
    throw Failure{QCoreApplication::translate("tolvane-reg", "Invalid operation %1.")
                      .arg(options.positional[0]) +
                  QLatin1Char('\n') + UsageText()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    LoadTranslations();
    if (const auto answered =
            AnswerStandardOption(argc, argv, "tolvane-reg", UsageText().toLocal8Bit().constData()))
        return *answered;
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 1 &&
        (args[0] == QLatin1String("-?") || args[0] == QLatin1String("--help"))) {
        Out() << UsageText();
        return 0;
    }
    const auto error = [](const QString &message) {
        Err() << QCoreApplication::translate("tolvane-reg", "ERROR: %1").arg(message) << '\n';
    };
    try {
        return Run(args);
    } catch (const Failure &failure) {
        if (!failure.quiet)
            error(failure.message);
    } catch (const Exception &e) {
        error(e.Message());
    }
    return 1;
}
