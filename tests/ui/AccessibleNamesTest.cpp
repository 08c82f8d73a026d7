/*
 * Checks the names a screen reader gets for controls that carry no text of their own: from a tool
 * tip, a label, a group box title or a tab. The naming is installed once for the class, and the
 * names are read back through Qt's accessibility interface, not from the widgets' properties. The
 * cases share one global state, whether accessibility is active: the first case needs it off and
 * turns it on, and it stays on for the rest.
 */
#include "TestMain.h"

#include "ui/AccessibleNames.h"
#include "ui/ListView.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// What a screen reader is told the control is called.
QString readName(QWidget *widget)
{
    // A widget without an accessible interface gives an empty name, so the comparison in the test
    // fails with both texts shown instead of a crash.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class AccessibleNamesTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TAccessibleNames::Install(); }

    // The names are given once a screen reader listens, to the windows already shown too (this
    // runs first: the others start with a screen reader listening).
    void windowsShownBeforeAScreenReaderListensAreNamed()
    {
        QVERIFY(!QAccessible::isActive());
        QTabWidget tabs;
        auto *icon = new QToolButton;
        icon->setToolTip(QStringLiteral("Schedule Manager"));
        tabs.addTab(icon, QStringLiteral("&Agents"));
        tabs.addTab(new QLineEdit, QStringLiteral("&Missions"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // The switch comes after the window is shown on purpose: the names below can only be right
        // if windows that already exist are gone through at this moment.
        QAccessible::setActive(true);
        QCOMPARE(readName(icon), QStringLiteral("Schedule Manager"));
        QCOMPARE(readName(&tabs), QStringLiteral("Agents"));
        // The name has to follow the page: it was "Agents" a line ago and must be read anew,
        // without the ampersand of "&Missions".
        tabs.setCurrentIndex(1);
        QCOMPARE(readName(&tabs), QStringLiteral("Missions"));
    }

    // One window holding each kind of control; every case reads one of them after it showed.
    void names_data()
    {
        // The object name of the control to look up, except for "InnerView", which names()
        // resolves through the list view.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("icon-only button: its tool tip") << "IconBtn"
                                                        << "Schedule Manager";
        QTest::newRow("button with a caption keeps it") << "TextBtn"
                                                        << "Change...";
        QTest::newRow("label's buddy: the label") << "BuddyEdit"
                                                  << "Times:";
        // The list's expected name has lost the colon of "&Addresses captured:", while the line
        // edit above keeps the one of "&Times:".
        QTest::newRow("label's buddy list: the label") << "BuddyList"
                                                       << "Addresses captured";
        QTest::newRow("a name set by hand stays") << "NamedEdit"
                                                  << "Year";
        QTest::newRow("alone in a group box: its title") << "GroupTree"
                                                         << "Dial-up connections";
        QTest::newRow("a list view's inner view: the view's group") << "InnerView"
                                                                    << "Missions/Agents";
        QTest::newRow("alone on a tab page: the tab") << "PageTree"
                                                      << "Agents";
        QTest::newRow("tab control: the current tab") << "Tabs"
                                                      << "Agents";
    }
    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessible::setActive(true);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *icon = new QToolButton;
        icon->setObjectName(QStringLiteral("IconBtn"));
        icon->setToolTip(QStringLiteral("Schedule Manager"));
        auto *text = new QToolButton;
        text->setObjectName(QStringLiteral("TextBtn"));
        text->setText(QStringLiteral("&Change..."));
        // Caption and tool tip differ so that the result tells which one was used: the expected
        // name is "Change...", not "Change the agents".
        text->setToolTip(QStringLiteral("Change the agents"));
        auto *label = new QLabel(QStringLiteral("&Times:"));
        auto *buddy = new QLineEdit;
        buddy->setObjectName(QStringLiteral("BuddyEdit"));
        buddy->setToolTip(QStringLiteral("a tip the label wins over"));
        label->setBuddy(buddy);
        auto *named = new QLineEdit;
        named->setObjectName(QStringLiteral("NamedEdit"));
        named->setAccessibleName(QStringLiteral("Year"));
        auto *listLabel = new QLabel(QStringLiteral("&Addresses captured:"));
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("BuddyList"));
        listLabel->setBuddy(list);
        // The casts give all the elements one type; a braced list of different widget pointers has
        // no type the loop could deduce.
        for (QWidget *w : {static_cast<QWidget *>(icon), static_cast<QWidget *>(text),
                           static_cast<QWidget *>(label), static_cast<QWidget *>(buddy),
                           static_cast<QWidget *>(named), static_cast<QWidget *>(listLabel),
                           static_cast<QWidget *>(list)})
            layout->addWidget(w);

        // The button in this group has a text of its own, so the tree is still the only control
        // that needs the title.
        auto *group = new QGroupBox(QStringLiteral("Dial-up connections"));
        auto *groupLayout = new QVBoxLayout(group);
        auto *tree = new QTreeWidget;
        tree->setObjectName(QStringLiteral("GroupTree"));
        groupLayout->addWidget(tree);
        groupLayout->addWidget(new QPushButton(QStringLiteral("&Connect"))); // has a caption
        layout->addWidget(group);

        auto *agents = new QGroupBox(QStringLiteral("&Missions/Agents"));
        auto *agentsLayout = new QVBoxLayout(agents);
        auto *view = new TListView;
        agentsLayout->addWidget(view);
        layout->addWidget(agents);

        auto *tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("Tabs"));
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        auto *pageTree = new QTreeWidget;
        pageTree->setObjectName(QStringLiteral("PageTree"));
        pageLayout->addWidget(pageTree);
        tabs->addTab(page, QStringLiteral("&Agents"));
        tabs->addTab(new QLineEdit, QStringLiteral("&Missions"));
        layout->addWidget(tabs);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The inner view has no object name set here, so it is reached as the widget the list view
        // hands its focus to. It is asked for after the window is shown.
        QWidget *target = control == QLatin1String("InnerView")
                              ? view->focusProxy()
                              : window.findChild<QWidget *>(control);
        QVERIFY(target);
        QCOMPARE(readName(target), name);
    }

    void tabControlFollowsItsPage()
    {
        // Set again here so that this case also works when it is run alone, without the ones
        // before it.
        QAccessible::setActive(true);
        QTabWidget tabs;
        tabs.addTab(new QLineEdit, QStringLiteral("&Agents"));
        tabs.addTab(new QLineEdit, QStringLiteral("Dial-Up &Networking"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QCOMPARE(readName(&tabs), QStringLiteral("Agents"));
        // The ampersand may stand inside the text as well: "Dial-Up &Networking" has to be read as
        // "Dial-Up Networking".
        tabs.setCurrentIndex(1);
        QCOMPARE(readName(&tabs), QStringLiteral("Dial-Up Networking"));
    }
};
TOLVANE_TEST(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
