// The module tolvane-secrets.so: the desktop's Secret Service through libsecret, behind the one
// table of settings/SecretBackend.h.

// libsecret's GLib headers use "signals" as a name, which Qt's keywords would replace.
#include <libsecret/secret.h>

#include "settings/SecretBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Keeps passwords in the desktop's Secret Service and hands four operations out through a table of
// function pointers. Each operation opens its own connection, finds the item by the shared schema
// and an id attribute, makes blocking libsecret calls and drops its references before returning.
// Only the constant schema and table outlive a call. Store and Lookup report trouble as translated
// text in failure, while Available and Remove give no reason.
const SecretSchema *Schema()
{
    static const SecretSchema schema = [] {
        // Zeroed first, so the attribute entry after the one set below has a null name, which ends
        // the list for libsecret.
        SecretSchema s{};
        // Items are matched by this name as well as by id, so changing it would leave passwords
        // already stored unfound.
        s.name = "org.brenlow.Tolvane.Password";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"id", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// A GError taken over, freed on every path.
class TError final
{
public:
    ~TError()
    {
        if (m_error)
            g_error_free(m_error);
    }
    // Lets &error go straight into GLib calls. GLib wants the pointer null on entry, so an object
    // already holding an error must not be passed again.
    GError **operator&() { return &m_error; }
    explicit operator bool() const { return m_error != nullptr; }
    QString Text() const { return m_error ? QString::fromUtf8(m_error->message) : QString(); }

private:
    GError *m_error = nullptr;
};

QString Failure(const QString &what, const TError &error)
{
    // A prompt the user dismissed (a new keyring's password, say) fails without a reason.
    if (!error)
        return QCoreApplication::translate(
                   "TSecretService",
                   "%1: the request to the desktop's secret service was cancelled")
            .arg(what);
    return QCoreApplication::translate("TSecretService",
                                       "%1: the desktop's secret service did not answer (%2)")
        .arg(what, error.Text());
}

// A connection of its own each time rather than libsecret's shared one, which would outlive a
// service that went away and came back.
SecretService *Service(TError &error)
{
    return static_cast<SecretService *>(secret_service_open_sync(
        SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
}

GHashTable *Attributes(const QString &id)
{
    // The table frees its keys and values with g_free, hence the g_strdup copies.
    GHashTable *attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("id"), g_strdup(id.toUtf8().constData()));
    return attributes;
}

// A null list means either no match or a failure; only error tells them apart. The caller frees
// the list and its items.
GList *Search(SecretService *service, const QString &id, SecretSearchFlags flags, TError &error)
{
    GHashTable *attributes = Attributes(id);
    GList *found =
        secret_service_search_sync(service, Schema(), attributes, flags, nullptr, &error);
    g_hash_table_unref(attributes);
    return found;
}

bool Available()
{
    TError error;
    SecretService *service = Service(error);
    if (!service)
        return false;
    // A service that is there but cannot list its keyrings is of no use either.
    GList *found = Search(service, QStringLiteral("-"), SECRET_SEARCH_NONE, error);
    g_list_free_full(found, g_object_unref);
    g_object_unref(service);
    // No match for the id still counts as available; only a failed search does not.
    return !error;
}

bool Store(const QString &id, const QString &label, const QString &password, QString &failure)
{
    const QString what =
        QCoreApplication::translate("TSecretService", "The password was not saved");
    TError error;
    SecretService *service = Service(error);
    if (!service) {
        failure = Failure(what, error);
        return false;
    }
    const QByteArray secret = password.toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    GHashTable *attributes = Attributes(id);
    const gboolean stored =
        secret_service_store_sync(service, Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                  label.toUtf8().constData(), value, nullptr, &error);
    g_hash_table_unref(attributes);
    secret_value_unref(value);
    g_object_unref(service);
    if (!stored)
        failure = Failure(what, error);
    return stored;
}

// Returns true with password untouched when no item has the id. The caller must pass failure in
// empty, because the result is read from it. An unlockWaitMs of 0 lets the desktop prompt once; a
// positive value never prompts and waits for the keyring to be unlocked elsewhere.
bool Lookup(const QString &id, int unlockWaitMs, QString &password, QString &failure)
{
    const QString what =
        QCoreApplication::translate("TSecretService", "The password could not be read");
    TError error;
    SecretService *service = Service(error);
    if (!service) {
        failure = Failure(what, error);
        return false;
    }
    const QDeadlineTimer waiting(unlockWaitMs);
    bool asked = false;
    for (;;) {
        GList *found = Search(service, id, SECRET_SEARCH_LOAD_SECRETS, error);
        if (error) {
            failure = Failure(what, error);
            break;
        }
        if (!found)
            break; // nothing kept under that id
        auto *item = static_cast<SecretItem *>(found->data);
        const bool locked = secret_item_get_locked(item);
        if (!locked) {
            if (SecretValue *value = secret_item_get_secret(item)) {
                gsize length = 0;
                const gchar *text = secret_value_get(value, &length);
                password = QString::fromUtf8(text, qsizetype(length));
                secret_value_unref(value);
            }
        } else if (unlockWaitMs == 0 && !asked) {
            // The desktop's own prompt asks for the keyring's password.
            GList *objects = g_list_append(nullptr, item);
            // The outcome is ignored here because the next search shows whether the item is
            // unlocked. This must run before found is freed, since objects borrows the item
            // without a reference.
            secret_service_unlock_sync(service, objects, nullptr, nullptr, nullptr);
            g_list_free(objects);
        }
        g_list_free_full(found, g_object_unref);
        if (!locked)
            break;
        if (unlockWaitMs == 0) {
            if (!asked) {
                asked = true;
                continue;
            }
            failure = QCoreApplication::translate("TSecretService",
                                                  "The keyring holding the password is locked");
            break;
        }
        // Tested after a search, so at least one is made however short the wait. With 1000, the
        // loop gives up after about four sleeps of 250 ms and reports 1 second.
        if (waiting.hasExpired()) {
            // Never less than a second, so the plain plural; the agents show it untranslated.
            const int seconds = unlockWaitMs / 1000;
            failure = QCoreApplication::translate(
                          "TSecretService",
                          "The keyring holding the password stayed locked for %1 seconds; unlock "
                          "it and run again")
                          .arg(seconds);
            break;
        }
        QThread::msleep(250);
    }
    g_object_unref(service);
    return failure.isEmpty();
}

void Remove(const QString &id)
{
    TError error;
    SecretService *service = Service(error);
    if (!service)
        return;
    GHashTable *attributes = Attributes(id);
    secret_service_clear_sync(service, Schema(), attributes, nullptr, nullptr);
    g_hash_table_unref(attributes);
    g_object_unref(service);
}

const TSecretBackend kBackend = {&Available, &Store, &Lookup, &Remove};

} // namespace

// C linkage keeps the name unmangled, so the symbol can be looked up by name; the table stays
// valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const TSecretBackend *TolvaneSecretBackend()
{
    return &kBackend;
}
