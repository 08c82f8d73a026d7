#include "app/AutomationServer.h"

#include "app/BusNameClaim.h"
#include "app/InstanceMessages.h"
#include "app/MainForm.h"
#include "app/TVApp.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kProgId = QStringLiteral("Tolvane.Application");
const QString kClsid = QStringLiteral("{7B3D9A41-52E6-11D0-8C1F-2A6E4D9B0C57}");
const QString kDescription = QStringLiteral("Tolvane Application OLE Automation class");

// Key and default value of each class entry, in the order they are written.
QList<QPair<QString, QString>> ClassEntries(const QString &program)
{
    const QString clsidKey = QStringLiteral("CLSID\\") + kClsid;
    return {{kProgId, kDescription},
            {kProgId + QStringLiteral("\\Clsid"), kClsid},
            {clsidKey, kDescription},
            {clsidKey + QStringLiteral("\\ProgID"), kProgId},
            {clsidKey + QStringLiteral("\\LocalServer32"), program}};
}

// True when the class key's default value already reads value.
bool ClassEntryHolds(TRegistry &store, const QString &key, const QString &value)
{
    if (!store.OpenKeyReadOnly(QLatin1Char('\\') + key))
        return false;
    bool holds = false;
    try {
        holds = store.ValueExists(QString()) && store.ReadString(QString()) == value;
    } catch (const ERegistryException &) {
        // Stored with another type: written again.
    }
    // Reached after a type mismatch as well, because the catch above swallows it with holds still
    // false; the key is closed either way before the caller opens it for writing.
    store.CloseKey();
    return holds;
}

// Quoted for the activation file's Exec line, which is split like a shell command line.
QString Quoted(const QString &text)
{
    QString quoted = text;
    // Inside single quotes a quote can't be escaped, so each one closes the string, adds an
    // escaped quote and reopens it: /opt/it's/tolvane becomes '/opt/it'\''s/tolvane'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

TStartMode StartModeOf(const QStringList &args)
{
    // Starts at 1 to skip the program name. The first start-mode switch decides, wherever it
    // stands, and other arguments are passed over.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!IsStartModeSwitch(arg))
            continue;
        const QString word = arg.mid(1).toUpper();
        if (word == QLatin1String("REGSERVER"))
            return TStartMode::Register;
        if (word == QLatin1String("UNREGSERVER"))
            return TStartMode::Unregister;
        // IsStartModeSwitch has let only four words through, so what remains here is AUTOMATION or
        // EMBEDDING, which mean the same.
        return TStartMode::Automation;
    }
    return TStartMode::Normal;
}

bool IsStartModeSwitch(const QString &argument)
{
    if (!argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1Char('/')))
        return false;
    // Drops one leading character only, so "/RegServer" matches while "--regserver" leaves
    // "-REGSERVER" and does not.
    const QString word = argument.mid(1).toUpper();
    return word == QLatin1String("AUTOMATION") || word == QLatin1String("EMBEDDING") ||
           word == QLatin1String("REGSERVER") || word == QLatin1String("UNREGSERVER");
}

namespace {

const QString kDbViewerService = QStringLiteral("org.brenlow.Tolvane.DbViewer");

QString ActivationFileOf(const QString &service)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/dbus-1/services/") + service + QStringLiteral(".service");
}

// Writes the bus's activation file of service, unless it already says the same.
void WriteActivationFile(const QString &service, const QString &exec)
{
    const QString fileName = ActivationFileOf(service);
    const QByteArray text =
        QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(service, exec).toUtf8();
    QFile current(fileName);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return;
    current.close();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EInOutError(QCoreApplication::translate("AutomationServer", "Could not write %1: %2")
                              .arg(fileName, file.errorString()));
}

void RemoveActivationFile(const QString &service)
{
    const QString fileName = ActivationFileOf(service);
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw EInOutError(
            QCoreApplication::translate("AutomationServer", "Could not remove %1").arg(fileName));
}

} // namespace

QString ActivationFileName()
{
    return ActivationFileOf(TTVApp::ServiceName);
}

QString DbViewerActivationFileName()
{
    return ActivationFileOf(kDbViewerService);
}

void RegisterServer(const QString &program)
{
    // Every ordinary start registers again: what already says the same is left as it is, so a
    // start writes nothing to the store or the disk when nothing moved.
    TRegistry store;
    store.SetRootKey(HKEY::ClassesRoot);
    for (const auto &[key, value] : ClassEntries(program)) {
        if (ClassEntryHolds(store, key, value))
            continue;
        if (!store.OpenKey(QLatin1Char('\\') + key, true))
            throw ERegistryException(
                QCoreApplication::translate("AutomationServer", "Could not create %1")
                    .arg(QStringLiteral("HKEY_CLASSES_ROOT\\") + key));
        store.WriteString(QString(), value);
        store.CloseKey();
    }
    WriteActivationFile(TTVApp::ServiceName, Quoted(program) + QStringLiteral(" -AUTOMATION"));
    // The database viewer installed beside the program: the bus finds it under any prefix, not
    // only where the packaged activation file points.
    const QString viewer = QFileInfo(program).absolutePath() + QStringLiteral("/tolvane-dbview");
    if (QFileInfo(viewer).isExecutable())
        WriteActivationFile(kDbViewerService, Quoted(viewer));
}

void UnregisterServer()
{
    TRegistry store;
    store.SetRootKey(HKEY::ClassesRoot);
    store.DeleteKey(QLatin1Char('\\') + kProgId);
    store.DeleteKey(QStringLiteral("\\CLSID\\") + kClsid);
    RemoveActivationFile(TTVApp::ServiceName);
    RemoveActivationFile(kDbViewerService);
}

TAutomationServer::TAutomationServer(bool endsWithLastClient, QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_app(new TTVApp(m_bus, this))
    , m_messages(new TInstanceMessages(this))
{
    if (endsWithLastClient) {
        connect(m_app, &TTVApp::LastClientGone, this, [] {
            if (TMainForm *form = MainForm())
                QMetaObject::invokeMethod(form, &TMainForm::Quit, Qt::QueuedConnection);
        });
    }
    if (!m_bus.isConnected())
        return;
    m_bus.registerObject(TTVApp::Path, m_app, QDBusConnection::ExportAdaptors);
    m_bus.registerObject(TInstanceMessages::Path, m_messages, QDBusConnection::ExportAdaptors);
    m_name = std::make_unique<TBusNameClaim>(m_bus, TTVApp::ServiceName);
}

TAutomationServer::~TAutomationServer()
{
    // The name goes first, so no caller reaches the objects as they leave.
    m_name.reset();
    if (!m_bus.isConnected())
        return;
    m_bus.unregisterObject(TInstanceMessages::Path);
    m_bus.unregisterObject(TTVApp::Path);
}
