// tolvane-reg: queries, sets, deletes, exports and imports keys of the settings store, with the
// verbs and options of the Windows reg command.

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"

#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

const char *const Usage =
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
    "stored, scrambled passwords included, and scrambling is no protection.\n";

const QString NotFound =
    QStringLiteral("The system was unable to find the specified registry key or value.");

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
    bool quiet = false;
};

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
                throw Failure{QStringLiteral("Option %1 needs a value.").arg(arg)};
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
            throw Failure{QStringLiteral("Invalid option %1.").arg(arg)};
        else
            options.positional.append(arg);
    }
    return options;
}

void ExpectOperands(const Options &options, int count)
{
    if (options.positional.size() != count)
        throw Failure{QStringLiteral("Invalid syntax.\n") + QLatin1String(Usage)};
}

TRegistryKeyName KeyArgument(const QString &text)
{
    const auto key = TRegistryFile::ParseKeyName(text);
    if (!key)
        throw Failure{QStringLiteral("Invalid key name %1.").arg(text)};
    return *key;
}

bool Confirm(const QString &question, bool force)
{
    if (force)
        return true;
    Out() << question << " (Yes/No)? " << Qt::flush;
    const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

// Opens the key on the accessor, or fails with the not-found message.
void OpenExisting(TRegistry &registry, const TRegistryKeyName &key, bool quiet = false)
{
    registry.SetRootKey(key.root);
    if (!registry.OpenKey(QLatin1Char('\\') + key.path, false))
        throw Failure{NotFound, quiet};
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
    return QStringLiteral("REG_NONE");
}

QString DataText(const RegistryValue &value)
{
    switch (value.type) {
    case TRegDataType::String:
    case TRegDataType::ExpandString:
        return value.text;
    case TRegDataType::Integer:
        return QStringLiteral("0x") + QString::number(quint32(value.number), 16);
    case TRegDataType::Binary:
    case TRegDataType::Unknown:
        break;
    }
    return QString::fromLatin1(value.bytes.toHex().toUpper());
}

void PrintValue(const RegistryValue &value)
{
    const QString name = value.name.isEmpty() ? QStringLiteral("(Default)") : value.name;
    Out() << "    " << name << "    " << TypeName(value.type) << "    " << DataText(value) << '\n';
}

void QueryKey(TRegistry &registry, const TRegistryKeyName &key, bool recursive)
{
    OpenExisting(registry, key);
    Out() << '\n' << TRegistryFile::FullKeyName(key) << '\n';
    for (const QString &name : registry.GetValueNames()) {
        if (const auto value = registry.ReadValue(name))
            PrintValue(*value);
    }
    const QStringList subKeys = registry.GetKeyNames();
    if (!recursive)
        Out() << '\n';
    for (const QString &sub : subKeys) {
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
            throw Failure{QStringLiteral("--data needs -v NAME or -ve.")};
        QueryKey(registry, key, options.recursive);
        return 0;
    }
    OpenExisting(registry, key, options.dataOnly);
    const auto value = registry.ReadValue(*options.valueName);
    if (!value)
        throw Failure{NotFound, options.dataOnly};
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
            throw Failure{
                QStringLiteral("Invalid REG_DWORD data \"%1\" (a 32-bit number).").arg(data)};
        value.type = TRegDataType::Integer;
        value.number = qint32(quint32(number));
    } else if (type == QLatin1String("REG_BINARY")) {
        const QByteArray digits = data.trimmed().toLatin1();
        const QByteArray bytes = QByteArray::fromHex(digits);
        if (digits.size() % 2 != 0 || bytes.toHex() != digits.toLower())
            throw Failure{
                QStringLiteral("Invalid REG_BINARY data \"%1\" (pairs of hex digits).").arg(data)};
        value.type = TRegDataType::Binary;
        value.bytes = bytes;
    } else {
        throw Failure{QStringLiteral("Invalid type %1 (REG_SZ, REG_EXPAND_SZ, REG_BINARY or "
                                     "REG_DWORD).")
                          .arg(*options.type)};
    }
    return value;
}

int Add(const Options &options)
{
    ExpectOperands(options, 2);
    const TRegistryKeyName key = KeyArgument(options.positional[1]);
    if (!options.valueName && (options.type || options.data))
        throw Failure{QStringLiteral("-t and -d need -v NAME or -ve.")};
    const std::optional<RegistryValue> value =
        options.valueName ? std::optional(ValueArgument(options)) : std::nullopt;
    TRegistry registry;
    registry.SetRootKey(key.root);
    if (!registry.OpenKey(QLatin1Char('\\') + key.path, true))
        throw Failure{QStringLiteral("Cannot create the key %1.").arg(options.positional[1])};
    if (value) {
        const QString shown = value->name.isEmpty() ? QStringLiteral("(Default)") : value->name;
        if (registry.ValueExists(value->name) &&
            !Confirm(QStringLiteral("Value %1 exists, overwrite").arg(shown), options.force))
            throw Failure{QStringLiteral("The operation was cancelled.")};
        registry.WriteValue(*value);
    }
    Out() << "The operation completed successfully.\n";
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
            throw Failure{NotFound};
        const QString shown =
            options.valueName->isEmpty() ? QStringLiteral("(Default)") : *options.valueName;
        if (!Confirm(QStringLiteral("Delete the registry value %1").arg(shown), options.force))
            throw Failure{QStringLiteral("The operation was cancelled.")};
        registry.DeleteValue(*options.valueName);
    } else if (options.allValues) {
        if (!Confirm(QStringLiteral("Delete all values under the registry key %1")
                         .arg(options.positional[1]),
                     options.force))
            throw Failure{QStringLiteral("The operation was cancelled.")};
        for (const QString &name : registry.GetValueNames())
            registry.DeleteValue(name);
    } else {
        if (key.path.isEmpty())
            throw Failure{QStringLiteral("A root key cannot be deleted.")};
        if (!Confirm(
                QStringLiteral("Permanently delete the registry key %1").arg(options.positional[1]),
                options.force))
            throw Failure{QStringLiteral("The operation was cancelled.")};
        registry.CloseKey();
        registry.DeleteKey(QLatin1Char('\\') + key.path);
    }
    Out() << "The operation completed successfully.\n";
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
        !Confirm(QStringLiteral("File %1 already exists. Overwrite").arg(file), options.force))
        throw Failure{QStringLiteral("The operation was cancelled.")};
    TRegistryFile::Export(key, file);
    Out() << "The operation completed successfully.\n";
    return 0;
}

int Import(const Options &options)
{
    ExpectOperands(options, 2);
    TRegistryFile::Import(options.positional[1]);
    Out() << "The operation completed successfully.\n";
    return 0;
}

int Run(const QStringList &args)
{
    const Options options = ParseOptions(args);
    if (options.positional.isEmpty())
        throw Failure{QStringLiteral("Invalid syntax.\n") + QLatin1String(Usage)};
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
    throw Failure{QStringLiteral("Invalid operation %1.\n").arg(options.positional[0]) +
                  QLatin1String(Usage)};
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto answered = AnswerStandardOption(argc, argv, "tolvane-reg", Usage))
        return *answered;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 1 &&
        (args[0] == QLatin1String("-?") || args[0] == QLatin1String("--help"))) {
        Out() << Usage;
        return 0;
    }
    try {
        return Run(args);
    } catch (const Failure &failure) {
        if (!failure.quiet)
            Err() << "ERROR: " << failure.message << '\n';
    } catch (const Exception &error) {
        Err() << "ERROR: " << error.Message() << '\n';
    }
    return 1;
}
