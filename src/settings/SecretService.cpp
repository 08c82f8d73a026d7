/*
 * Turns a password into the text the settings store keeps for it, and that text back into the
 * password. Seal hands the secret to the desktop's service and returns a marker holding its id, or
 * returns the scrambled form when no service answers; Reveal tells the two apart by the marker's
 * prefix. Calls to the service go through one table of functions, taken from a module that is
 * looked for once per run, so a failed search also stands until the program ends.
 */
#include "settings/SecretService.h"

#include "platform/Exceptions.h"
#include "settings/SafeRegIniFile.h"
#include "settings/Scrambler.h"
#include "settings/SecretBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <dlfcn.h>

namespace {

// The asterisk is no hexadecimal digit, so a marker cannot be mistaken for the scrambled form,
// which is stored as hexadecimal digits.
const QString kMarkerPrefix = QStringLiteral("*secret-service:");
int g_unlockWaitMs = 0;

// Where the module is looked for: beside the program's own folder (bin/../lib/tolvane/modules),
// where the installation put it (an agent runs from the user's Agents folder), and in the build of
// a program run from elsewhere (a test program).
QStringList ModulePlaces()
{
    const QString file = QLatin1String(kSecretBackendFile);
    // The link is resolved first, so the folder is that of the real executable: /opt/t/bin/prog
    // looks in /opt/t/lib/tolvane/modules.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QStringList places = {QDir::cleanPath(QFileInfo(program).path() +
                                          QStringLiteral("/../lib/tolvane/modules/") + file),
                          QStringLiteral(TOLVANE_MODULE_DIR "/") + file};
    // Added last, so an installed module is taken before one from a build folder.
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    if (!build.isEmpty())
        places.append(QDir::cleanPath(build + QStringLiteral("/lib/tolvane/modules/") + file));
    return places;
}

// After loading, either backend is set or failure says why not.
struct TLoaded
{
    const TSecretBackend *backend = nullptr;
    QString failure; // why there is none
};

const TLoaded &Loaded()
{
    // A static local is initialised once, even with several threads calling, so success and
    // failure are both remembered.
    static const TLoaded loaded = [] {
        TLoaded result;
        for (const QString &place : ModulePlaces()) {
            // The first file that exists decides: if it cannot be used, the later places are not
            // tried.
            if (!QFileInfo::exists(place))
                continue;
            // Kept for the rest of the run: GLib's types cannot be unloaded.
            void *module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                // dlerror reports the latest failure only, so it is read before any other dl call.
                result.failure = QString::fromLocal8Bit(dlerror());
                return result;
            }
            auto *entry =
                reinterpret_cast<TSecretBackendEntry *>(dlsym(module, kSecretBackendEntry));
            result.backend = entry ? entry() : nullptr;
            if (!result.backend)
                result.failure =
                    QCoreApplication::translate("TSecretService", "%1 is no module of Tolvane's")
                        .arg(place);
            return result;
        }
        result.failure =
            QCoreApplication::translate("TSecretService", "its module %1 is not installed")
                .arg(QLatin1String(kSecretBackendFile));
        return result;
    }();
    return loaded;
}

const TSecretBackend &Backend(const QString &what)
{
    // Callers that cannot go on without the service come through here; what names the failed
    // action at the head of the message.
    const TLoaded &loaded = Loaded();
    if (!loaded.backend)
        throw Exception(
            QCoreApplication::translate("TSecretService",
                                        "%1: the desktop's secret service cannot be used (%2)")
                .arg(what, loaded.failure));
    return *loaded.backend;
}

} // namespace

bool TSecretService::Available()
{
    // A missing module gives false instead of an exception, which lets Seal fall back to
    // scrambling.
    const TSecretBackend *backend = Loaded().backend;
    return backend && backend->Available();
}

QString TSecretService::Marker(const QString &id)
{
    return kMarkerPrefix + id;
}

QString TSecretService::IdOfMarker(const QString &text)
{
    // "*secret-service:ab" gives "ab"; a marker with nothing after the prefix gives the empty
    // text, as does text that is no marker.
    return text.startsWith(kMarkerPrefix) ? text.mid(kMarkerPrefix.size()) : QString();
}

QString TSecretService::NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void TSecretService::Store(const QString &id, const QString &label, const QString &password)
{
    QString failure;
    if (!Backend(QCoreApplication::translate("TSecretService", "The password was not saved"))
             .Store(id, label, password, failure))
        throw Exception(failure);
}

QString TSecretService::Lookup(const QString &id)
{
    QString password;
    QString failure;
    if (!Backend(QCoreApplication::translate("TSecretService", "The password could not be read"))
             .Lookup(id, g_unlockWaitMs, password, failure))
        throw Exception(failure);
    return password;
}

void TSecretService::Remove(const QString &id)
{
    if (const TSecretBackend *backend = Loaded().backend)
        backend->Remove(id);
}

QString TSecretService::Reveal(const QString &stored)
{
    const QString id = IdOfMarker(stored);
    if (!id.isEmpty())
        return Lookup(id);
    return QString::fromUtf8(Unscramble(TSafeRegIniFile::DecodeBinary(stored)));
}

QString TSecretService::Seal(const QString &stored, const QString &password, const QString &label)
{
    // The old id is used again, so a changed password replaces its entry in the service instead of
    // adding a second one.
    const QString oldId = IdOfMarker(stored);
    if (password.isEmpty()) {
        if (!oldId.isEmpty())
            Remove(oldId);
        return {};
    }
    if (!Available())
        return TSafeRegIniFile::EncodeBinary(Scramble(password.toUtf8()));
    // The secret first: a marker never names a password that is not there.
    const QString id = oldId.isEmpty() ? NewId() : oldId;
    // If this throws, no marker is returned and the caller's stored text stays as it was.
    Store(id, label, password);
    return Marker(id);
}

void TSecretService::SetUnlockWait(int ms)
{
    // A negative time becomes 0, which means the prompt is shown at once.
    g_unlockWaitMs = std::max(ms, 0);
}
