/*
 * Shows the help page in a single window for the whole program. ShowTopic checks that the page
 * exists, finds or makes the window and passes the topic to Open, which builds the address and
 * loads it or scrolls to it. Closing destroys the window, and the weak pointer that remembers it
 * then reads null, so the next request makes a new one.
 */
#include "ui/HelpForm.h"

#include "ui/HelpBrowser.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Weak, because the window can go by closing or together with the dialog that is its parent.
QPointer<THelpForm> g_help;

} // namespace

THelpForm::THelpForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new THelpBrowser(this))
    , m_backBtn(new QPushButton(tr("&Back"), this))
{
    setObjectName(QStringLiteral("HelpForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Tolvane Help"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to other sites go to the browser; the help's own sections open here.
    m_browser->setOpenExternalLinks(true);
    m_backBtn->setObjectName(QStringLiteral("BackBtn"));
    m_backBtn->setEnabled(false);
    auto *contents = new QPushButton(tr("&Contents"), this);
    contents->setObjectName(QStringLiteral("ContentsBtn"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_backBtn);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(m_backBtn, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_backBtn, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { Open(0); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

THelpForm *THelpForm::Current()
{
    return g_help.data();
}

void THelpForm::ShowTopic(int context)
{
    if (!QFileInfo::exists(HelpFile())) {
        ShowMessage(tr("The help file %1 could not be found.").arg(HelpFile()),
                    QApplication::activeWindow());
        return;
    }
    // A help window under a modal dialog could not be reached: it moves to the dialog.
    QWidget *owner = QApplication::activeModalWidget();
    if (g_help && g_help->parentWidget() != owner) {
        // Changing the parent hides the window and may lose its place, so the geometry is carried
        // over; the show() further down brings it back.
        const QRect placed = g_help->geometry();
        g_help->setParent(owner, Qt::Window);
        g_help->setGeometry(placed);
    }
    if (!g_help)
        g_help = new THelpForm(owner);
    g_help->Open(context);
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
}

void THelpForm::Open(int context)
{
    QUrl address = QUrl::fromLocalFile(HelpFile());
    // Topic 30 gives an address ending in #30; topic 0 has no fragment and so means the top of the
    // page.
    if (context != 0)
        address.setFragment(QString::number(context));
    // The comparison includes the fragment, so another topic on the same page counts as a new
    // address and gets its own step for Back.
    if (m_browser->source() != address)
        m_browser->setSource(address);
    else if (context != 0)
        m_browser->scrollToAnchor(address.fragment()); // the reader may have scrolled away
    else
        m_browser->verticalScrollBar()->setValue(0);
}
