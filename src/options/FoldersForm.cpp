/*
 * Edits the folder settings from one table, Rows, which ties each edit and browse button to its
 * store getter, setter and texts. The constructor walks the table to fill the edits and wire the
 * buttons; OkBtnClick walks it again to check and write. Until OK, a browsed or typed folder lives
 * only in its edit.
 */
#include "options/FoldersForm.h"

#include "options/FolderChoice.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_FoldersForm.h"

namespace {

// One folder setting: how it is read and written, its browser's title and the kind text of the
// folder check (none: written unchecked). In the order they are saved.
struct TFolderRow
{
    // Pointers to members, not to widgets, let the table be constant and exist before any form
    // does; each form applies them to its own m_ui.
    QLineEdit *Ui::TFoldersForm::*edit;
    QToolButton *Ui::TFoldersForm::*browse;
    QString (TTVRegistry::*read)();
    void (TTVRegistry::*write)(const QString &);
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks it for the translation
    // tools, and tr() looks it up when the form runs.
    const char *title;
    const char *kind;
};

// A new folder needs just a row here, because loading, browsing and saving all loop over the
// table. The translation context has to stay TFoldersForm, the one that this class's tr()
// searches.
const TFolderRow Rows[] = {
    {&Ui::TFoldersForm::AgentsEdit, &Ui::TFoldersForm::AgentsBtn, &TTVRegistry::Agents,
     &TTVRegistry::SetAgents,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Agents files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "Agents")},
    {&Ui::TFoldersForm::SchedulesEdit, &Ui::TFoldersForm::SchedulesBtn, &TTVRegistry::Schedules,
     &TTVRegistry::SetSchedules,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Schedules files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "Schedules")},
    {&Ui::TFoldersForm::MissionsEdit, &Ui::TFoldersForm::MissionsBtn, &TTVRegistry::Missions,
     &TTVRegistry::SetMissions,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Missions files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "Missions")},
    {&Ui::TFoldersForm::OutputEdit, &Ui::TFoldersForm::OutputBtn, &TTVRegistry::Output,
     &TTVRegistry::SetOutput,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the various output files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "output")},
    {&Ui::TFoldersForm::TemplatesEdit, &Ui::TFoldersForm::TemplatesBtn, &TTVRegistry::Templates,
     &TTVRegistry::SetTemplates,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the templates files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "templates")},
    {&Ui::TFoldersForm::AttachmentsEdit, &Ui::TFoldersForm::AttachmentsBtn,
     &TTVRegistry::Attachments, &TTVRegistry::SetAttachments,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the attachements files."),
     QT_TRANSLATE_NOOP("TFoldersForm", "Attachment files")},
    {&Ui::TFoldersForm::AddressBookEdit, &Ui::TFoldersForm::AddressBookBtn,
     &TTVRegistry::AddressBook, &TTVRegistry::SetAddressBook,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Address Book pages."),
     QT_TRANSLATE_NOOP("TFoldersForm", "Address Book pages")},
    {&Ui::TFoldersForm::AgentsWizardEdit, &Ui::TFoldersForm::AgentsWizardBtn,
     &TTVRegistry::AgentsWizard, &TTVRegistry::SetAgentsWizard,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Agent wizards files."),
     nullptr},
    {&Ui::TFoldersForm::SchedulesWizardEdit, &Ui::TFoldersForm::SchedulesWizardBtn,
     &TTVRegistry::SchedulesWizard, &TTVRegistry::SetSchedulesWizard,
     QT_TRANSLATE_NOOP("TFoldersForm",
                       "Select the folder where you want to store the Schedule wizards files."),
     nullptr},
};

} // namespace

TFoldersForm::TFoldersForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TFoldersForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    TTVRegistry &store = TVRegistry();
    for (const TFolderRow &row : Rows) {
        QLineEdit *edit = (*m_ui).*row.edit;
        edit->setText((store.*row.read)());
        const QString title = tr(row.title);
        // The edit pointer and the title are captured by value, since the loop's locals are gone
        // by the time a button is clicked. The start folder is read at the click, so it follows
        // what has been typed.
        connect((*m_ui).*row.browse, &QToolButton::clicked, this, [this, edit, title] {
            const QString chosen = BrowseForFolder(title, this, edit->text());
            // An empty result means that the browser was cancelled, and the edit keeps its text.
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
    }
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TFoldersForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TFoldersForm::~TFoldersForm() = default;

void TFoldersForm::OkBtnClick()
{
    TTVRegistry &store = TVRegistry();
    for (const TFolderRow &row : Rows) {
        const QString path = ((*m_ui).*row.edit)->text();
        // A row without a kind is written directly, and the short circuit keeps tr() from getting
        // a null text. A refused folder skips only its own row: if the third check fails, the
        // third setting keeps its stored value, the other rows are still handled and the dialog
        // closes.
        if (!row.kind || CheckFolder(path, tr(row.kind), this))
            (store.*row.write)(path);
    }
    accept();
}
