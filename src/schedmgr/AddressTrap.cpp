#include "schedmgr/AddressTrap.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"

#include "settings/TVRegistry.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// Long clipboard texts (whole documents) are only searched at their start.
constexpr qsizetype kScanLimit = 64 * 1024;

QString TrimTrailingPunctuation(QString address)
{
    while (!address.isEmpty() && QStringLiteral(".,;:!?)]}'\"").contains(address.back()))
        address.chop(1);
    return address;
}

bool ContainsAddress(const QStringList &list, const QString &address)
{
    return list.contains(address, Qt::CaseInsensitive);
}

} // namespace

TAddressTrap::TAddressTrap(QObject *parent)
    : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TAddressTrap::ClipboardChanged);
}

void TAddressTrap::SetTrapping(bool on)
{
    m_trapping = on;
}

QString TAddressTrap::FileName()
{
    const QString folder = TVRegistry().AddressBook();
    if (!QDir::isAbsolutePath(folder))
        return {};
    // The name is appended as it stands, so the setting has to end with a "/".
    return folder + QStringLiteral("Addresses.txt");
}

QStringList TAddressTrap::Addresses() const
{
    QStringList result;
    QFile file(FileName());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QString address = QString::fromUtf8(line).trimmed();
        if (!address.isEmpty() && !ContainsAddress(result, address))
            result.append(address);
    }
    return result;
}

int TAddressTrap::AddFromText(const QString &text)
{
    const QString fileName = FileName();
    if (fileName.isEmpty())
        return 0;
    // Starts from the file and not from an earlier result, so that lines added by another writer
    // survive the replacement.
    QStringList list = Addresses();
    int added = 0;
    for (const QString &address : FindAddresses(text)) {
        if (!ContainsAddress(list, address)) {
            list.append(address);
            ++added;
        }
    }
    // Without a new address the file stays untouched and no signal goes out.
    if (added == 0)
        return 0;

    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // An empty string from Replace means success. On failure the result is 0 and AddressesChanged
    // is not emitted, because the list on disk has not changed.
    if (!TAtomicFile::Replace(fileName, list.join(QLatin1Char('\n')).toUtf8() + '\n').isEmpty()) {
        qWarning("Could not write the captured addresses to %s", qPrintable(fileName));
        return 0;
    }
    emit AddressesChanged();
    return added;
}

void TAddressTrap::Remove(const QStringList &addresses)
{
    const QString fileName = FileName();
    if (fileName.isEmpty())
        return;
    QStringList list = Addresses();
    const qsizetype before = list.size();
    list.removeIf([&](const QString &address) { return ContainsAddress(addresses, address); });
    if (list.size() == before)
        return;
    const QByteArray text =
        list.isEmpty() ? QByteArray() : list.join(QLatin1Char('\n')).toUtf8() + '\n';
    const QString error = TAtomicFile::Replace(fileName, text);
    if (!error.isEmpty())
        throw EInOutError(tr("Could not write %1: %2").arg(fileName, error));
    emit AddressesChanged();
}

QString TAddressTrap::OpenableAddress(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(address).hasMatch())
        return address;
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    return QStringLiteral("mailto:") + address;
}

QStringList TAddressTrap::FindAddresses(const QString &text)
{
    static const QRegularExpression web(
        QStringLiteral(R"((?:\b(?:https?|ftp)://|\bwww\.)[^\s<>"'`]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral(
        R"((?<![\w.%+-])[\w.%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})"));

    QString rest = text.left(kScanLimit);
    QList<std::pair<qsizetype, QString>> found;
    // Web addresses first, blanked out so that a user@host inside one is not taken as e-mail.
    for (auto it = web.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString address = TrimTrailingPunctuation(m.captured());
        if (address.contains(QLatin1Char('.')))
            found.append({m.capturedStart(), address});
        // One space for each character keeps later positions unchanged, so the e-mail matches can
        // be sorted together with the web ones. The iterator works on its own copy of the text and
        // does not see the change.
        rest.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    for (auto it = mail.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.append({m.capturedStart(), m.captured()});
    }
    // The two searches ran one after the other; sorting by position restores the order of the
    // text.
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    QStringList result;
    for (const auto &[position, address] : found) {
        if (!ContainsAddress(result, address))
            result.append(address);
    }
    return result;
}

void TAddressTrap::ClipboardChanged()
{
    if (!m_trapping)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        AddFromText(clipboard->text());
}
