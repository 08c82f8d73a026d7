#include "discovery/InfoDetectForm.h"

#include "ui_InfoDetectForm.h"

#include "discovery/PrioritiesForm.h"
#include "discovery/RecognizedApps.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ThemeIcons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace {

enum TIcon { ServerIcon, AddressIcon, PersonIcon, PortIcon };

// A shown property: its row, caption and picture, and the setting it is written to.
struct TShownProperty
{
    // Index into the InternetInfo table; it is also kept on the list line to find the property
    // again on Next.
    int row;
    const char *caption;
    TIcon icon;
    // Decides what counts as not set: "0" for a port, an empty text for the others.
    bool port;
    QString (*current)(TTVRegistry &);
    void (*write)(TTVRegistry &, const QString &);
};

qint32 PortValue(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(
            QCoreApplication::translate("TInfoDetectForm", "'%1' is not a valid integer value")
                .arg(text));
    return value;
}

// HTTP and FTP share one proxy switch, so taking over either host turns it on; the setter passed
// in picks the protocol.
void WriteProxyHost(TTVRegistry &s, const QString &v, void (TTVRegistry::*set)(const QString &))
{
    s.SetProxyEnabled(true);
    (s.*set)(v);
}

void WriteProxyPort(TTVRegistry &s, const QString &v, void (TTVRegistry::*set)(qint32))
{
    // Converted first, so that a text that is no number throws before the proxy switch is touched.
    const qint32 port = PortValue(v);
    s.SetProxyEnabled(true);
    (s.*set)(port);
}

// In the order of the dialog.
const TShownProperty Shown[] = {
    {UserNameRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Name"), PersonIcon, false,
     [](TTVRegistry &s) { return s.AccountName(); },
     [](TTVRegistry &s, const QString &v) { s.SetAccountName(v); }},
    {OrganizationRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Organization"), PersonIcon, false,
     [](TTVRegistry &s) { return s.AccountOrganisation(); },
     [](TTVRegistry &s, const QString &v) { s.SetAccountOrganisation(v); }},
    {EMailAddressRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Email Address"), AddressIcon, false,
     [](TTVRegistry &s) { return s.AccountEmail(); },
     [](TTVRegistry &s, const QString &v) { s.SetAccountEmail(v); }},
    {ReplyToAddressRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Reply Address"), AddressIcon, false,
     [](TTVRegistry &s) { return s.OutReplyTo(); },
     [](TTVRegistry &s, const QString &v) { s.SetOutReplyTo(v); }},
    {POPServerRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Incoming Mail (POP3)"), ServerIcon, false,
     [](TTVRegistry &s) { return s.InServer(); },
     [](TTVRegistry &s, const QString &v) { s.SetInServer(v); }},
    {POPPortRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Incoming Port (POP3)"), PortIcon, true,
     [](TTVRegistry &s) { return QString::number(s.InPort()); },
     [](TTVRegistry &s, const QString &v) { s.SetInPort(PortValue(v)); }},
    {SMTPServerRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Outgoing Mail (SMTP)"), ServerIcon, false,
     [](TTVRegistry &s) { return s.OutServer(); },
     [](TTVRegistry &s, const QString &v) { s.SetOutServer(v); }},
    {SMTPPortRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Outgoing Port (SMTP)"), PortIcon, true,
     [](TTVRegistry &s) { return QString::number(s.OutPort()); },
     [](TTVRegistry &s, const QString &v) { s.SetOutPort(PortValue(v)); }},
    {LoginNameRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "POP3 Account"), PersonIcon, false,
     [](TTVRegistry &s) { return s.InAccount(); },
     [](TTVRegistry &s, const QString &v) { s.SetInAccount(v); }},
    {HTTPProxyRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Proxy Server (HTTP)"), ServerIcon, false,
     [](TTVRegistry &s) { return s.HttpProxy(); },
     [](TTVRegistry &s, const QString &v) { WriteProxyHost(s, v, &TTVRegistry::SetHttpProxy); }},
    {HTTPProxyPortRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Proxy Port (HTTP)"), PortIcon, true,
     [](TTVRegistry &s) { return QString::number(s.HttpProxyPort()); },
     [](TTVRegistry &s, const QString &v) {
         WriteProxyPort(s, v, &TTVRegistry::SetHttpProxyPort);
     }},
    {FTPProxyRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Proxy Server (FTP)"), ServerIcon, false,
     [](TTVRegistry &s) { return s.FtpProxyHost(); },
     [](TTVRegistry &s, const QString &v) { WriteProxyHost(s, v, &TTVRegistry::SetFtpProxyHost); }},
    {FTPProxyPortRow, QT_TRANSLATE_NOOP("TInfoDetectForm", "Proxy Port (FTP)"), PortIcon, true,
     [](TTVRegistry &s) { return QString::number(s.FtpProxyPort()); },
     [](TTVRegistry &s, const QString &v) { WriteProxyPort(s, v, &TTVRegistry::SetFtpProxyPort); }},
};

QIcon PropertyIcon(TIcon icon)
{
    QStyle *style = QApplication::style();
    const auto themed = [style](const char *name, QStyle::StandardPixmap fallback) {
        return ThemeActionIcon(name, [style, fallback] { return style->standardIcon(fallback); });
    };
    switch (icon) {
    case ServerIcon:
        return themed("network-server", QStyle::SP_DriveNetIcon);
    case AddressIcon:
        return themed("mail-message", QStyle::SP_FileDialogContentsView);
    case PersonIcon:
        return themed("avatar-default", QStyle::SP_DirHomeIcon);
    case PortIcon:
        return themed("network-wired", QStyle::SP_ComputerIcon);
    }
    return {};
}

} // namespace

TInfoDetectForm::TInfoDetectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TInfoDetectForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 600);
    QTreeWidget *list = m_ui->PropertyLV;
    list->setColumnWidth(0, 180);
    list->setColumnWidth(1, 225);
    connect(m_ui->NextBtn, &QPushButton::clicked, this, &TInfoDetectForm::NextBtnClick);
    connect(m_ui->BackBtn, &QPushButton::clicked, this, &TInfoDetectForm::BackBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->PrioritiesBtn, &QPushButton::clicked, this, &TInfoDetectForm::PrioritiesBtnClick);
    // A double-click away from the check box ticks the line too.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *item, int) {
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QAction *all = menu.addAction(tr("Check &All"), this, &TInfoDetectForm::CheckAll1Click);
        menu.addAction(tr("&Uncheck All"), this, &TInfoDetectForm::UncheckAll1Click);
        menu.setDefaultAction(all);
        menu.exec(m_ui->PropertyLV->viewport()->mapToGlobal(pos));
    });
    list->installEventFilter(this);
    Detect();
}

TInfoDetectForm::~TInfoDetectForm() = default;

bool TInfoDetectForm::eventFilter(QObject *watched, QEvent *event)
{
    // F2 edits the suggested value; the caption stays as it is.
    QTreeWidget *list = m_ui->PropertyLV;
    if (watched == list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        if (QTreeWidgetItem *item = list->currentItem())
            list->editItem(item, 1);
        // F2 is swallowed even when no line is current, so the list never acts on it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TInfoDetectForm::Detect()
{
    // The order counts: Run takes the number of definitions to try and the program folders from
    // what ReadDetectedApps has loaded.
    TTVRegistry &store = TVRegistry();
    m_detection.ReadDetectedApps(store);
    m_detection.Run(store, AppListFileName());
}

void TInfoDetectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Filled only once, so showing the dialog again keeps the user's ticks and edited values.
    if (!m_filled)
        FillList();
}

void TInfoDetectForm::FillList()
{
    m_filled = true;
    TTVRegistry &store = TVRegistry();
    store.SetCurrentAccount(store.DefaultAccount());
    const auto &table = InternetInfo();
    QTreeWidget *list = m_ui->PropertyLV;
    list->clear();
    for (const TShownProperty &shown : Shown) {
        const auto &row = table[shown.row];
        const qsizetype at = row.Path.indexOf(QLatin1Char('\\'));
        const QString value =
            store.ReadString(DetectedInformationKey() + QLatin1Char('\\') + row.Path.left(at),
                             row.Path.mid(at + 1), QString());
        if (value.isEmpty())
            continue;
        const QString now = shown.current(store);
        const bool empty = shown.port ? now == QLatin1String("0") : now.isEmpty();
        auto *item = new QTreeWidgetItem(list, {tr(shown.caption), value});
        item->setIcon(0, PropertyIcon(shown.icon));
        item->setData(0, Qt::UserRole, shown.row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setCheckState(0, empty ? Qt::Checked : Qt::Unchecked);
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    m_ui->PasswordEdit->setText(store.InPassword());
}

void TInfoDetectForm::SetAllChecks(bool checked)
{
    QTreeWidget *list = m_ui->PropertyLV;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TInfoDetectForm::CheckAll1Click()
{
    SetAllChecks(true);
}

void TInfoDetectForm::UncheckAll1Click()
{
    SetAllChecks(false);
}

void TInfoDetectForm::PrioritiesBtnClick()
{
    TPrioritiesForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // New priorities can change which program wins a property, so the lines are built anew from a
    // fresh detection, and ticks and edits made before are given up. Cancelling the priorities
    // dialog leaves the list as it was.
    m_ui->PropertyLV->clear();
    Detect();
    FillList();
}

void TInfoDetectForm::BackBtnClick()
{
    // Closes with a result other than Accepted (1) and Rejected (0), so the caller can tell Back
    // from Next and Cancel.
    done(kModalBack);
}

void TInfoDetectForm::NextBtnClick()
{
    TTVRegistry &store = TVRegistry();
    // An empty field means no change: the stored password stays and is not erased.
    if (!m_ui->PasswordEdit->text().isEmpty())
        store.SetInPassword(m_ui->PasswordEdit->text());
    QTreeWidget *list = m_ui->PropertyLV;
    // Settings are written in the order of Shown, and each line is found by its stored row. A
    // ticked line whose value was edited to nothing is skipped, so an empty text never overwrites
    // a setting.
    for (const TShownProperty &shown : Shown) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() != shown.row)
                continue;
            if (item->checkState(0) == Qt::Checked && !item->text(1).isEmpty())
                shown.write(store, item->text(1));
        }
    }
    accept();
}
