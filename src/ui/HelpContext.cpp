#include "ui/HelpContext.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace {

// The same dynamic property a form's .ui file sets on a widget or a menu item.
const char *const kHelpContext = "helpContext";

// Watches every key press of the program for F1, so that modal dialogs have their help too.
class THelpKey final : public QObject
{
public:
    std::function<void(int)> viewer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !viewer)
            return false;
        QWidget *from = QApplication::activePopupWidget();
        // A menu item with a topic of its own has it read, else the menu's.
        if (const auto *menu = qobject_cast<QMenu *>(from); menu && menu->activeAction()) {
            if (const int item = menu->activeAction()->property(kHelpContext).toInt()) {
                viewer(item);
                return true;
            }
        }
        if (!from || !HelpContextOf(from))
            from = QApplication::focusWidget();
        if (!from)
            from = QApplication::activeWindow();
        const int context = HelpContextOf(from);
        if (context == 0)
            return false;
        viewer(context);
        return true;
    }
};

QPointer<THelpKey> g_helpKey;

// Each topic's first sentence, read once from the help page.
QHash<int, QString> ReadSummaries(const QString &fileName)
{
    QHash<int, QString> summaries;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return summaries;
    const QString page = QString::fromUtf8(file.readAll());
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"(\\d+)\"[^>]*>"));
    static const QRegularExpression paragraph(QStringLiteral("<p>(.*?)</p>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    auto found = heading.globalMatch(page);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const qsizetype end = page.indexOf(QLatin1String("<h2"), match.capturedEnd());
        const QString section =
            page.mid(match.capturedEnd(), end < 0 ? -1 : end - match.capturedEnd());
        auto paragraphs = paragraph.globalMatch(section);
        while (paragraphs.hasNext()) {
            // A picture's paragraph has no text; the first one with words is the summary.
            QString text = QTextDocumentFragment::fromHtml(paragraphs.next().captured(1))
                               .toPlainText()
                               .simplified();
            text.remove(QChar::ObjectReplacementCharacter);
            text = text.trimmed();
            if (text.isEmpty())
                continue;
            const QRegularExpressionMatch stop = sentenceEnd.match(text);
            summaries.insert(match.captured(1).toInt(),
                             stop.hasMatch() ? text.left(stop.capturedStart() + 1) : text);
            break;
        }
    }
    return summaries;
}

void Describe(QWidget *widget, int context)
{
    if (widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(HelpSummary(context));
}

// A screen reader that starts listening after the windows were made finds them described too.
class TDescribeOnActivation final : public QAccessible::ActivationObserver
{
public:
    bool listening = false;

    void accessibilityActiveChanged(bool active) override
    {
        listening = active;
        if (!active)
            return;
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            if (const int context = widget->property(kHelpContext).toInt())
                Describe(widget, context);
        }
    }
};

} // namespace

void SetHelpContext(QWidget *widget, int context)
{
    if (!widget)
        return;
    widget->setProperty(kHelpContext, context);
    static TDescribeOnActivation observer;
    static const bool observing = [] {
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    Q_UNUSED(observing);
    if (observer.listening || QAccessible::isActive())
        Describe(widget, context);
}

QString HelpSummary(int context)
{
    static QHash<QString, QHash<int, QString>> read;
    const QString fileName = HelpFile();
    auto known = read.find(fileName);
    if (known == read.end())
        known = read.insert(fileName, ReadSummaries(fileName));
    return known->value(context);
}

int HelpContextOf(const QWidget *widget)
{
    // The tabs of a tab widget stand for the page they show.
    if (const auto *tabs =
            widget ? qobject_cast<const QTabWidget *>(widget->parentWidget()) : nullptr;
        tabs && widget == tabs->tabBar() && tabs->currentWidget()) {
        if (const int context = HelpContextOf(tabs->currentWidget()))
            return context;
    }
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContext).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void SetHelpViewer(std::function<void(int context)> viewer)
{
    if (!g_helpKey) {
        g_helpKey = new THelpKey;
        g_helpKey->setParent(qApp);
        qApp->installEventFilter(g_helpKey);
    }
    g_helpKey->viewer = std::move(viewer);
}

QString HelpFile()
{
    QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../share/tolvane/help"));
    // A program of the build run from elsewhere (a test program) reads the build's pages.
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    if (!QFileInfo::exists(folder + QStringLiteral("/index.html")) && !build.isEmpty())
        folder = QDir::cleanPath(build + QStringLiteral("/share/tolvane/help"));
    // The page in the first of the user's languages that has one (index.de.html); English, the
    // language of index.html, ends the search.
    const QStringList languages = QLocale().uiLanguages();
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language.startsWith(QLatin1String("en")) || language == QLatin1String("C"))
            break;
        for (const QString &name : {language, language.section(QLatin1Char('_'), 0, 0)}) {
            const QString page = folder + QStringLiteral("/index.%1.html").arg(name);
            if (QFileInfo::exists(page))
                return page;
        }
    }
    return folder + QStringLiteral("/index.html");
}

QString HelpAddress(int context)
{
    QUrl address = QUrl::fromLocalFile(HelpFile());
    address.setFragment(QString::number(context));
    return address.toString();
}
