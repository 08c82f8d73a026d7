/*
 * Builds a dialog with one line edit per entry of agent.fields and writes the edits back to the
 * mission file. m_edits is filled in the order of agent.fields, so index i means the same field in
 * both lists; EditChange and SaveBtnClick rely on that. EditChange decides whether saving is
 * possible, SaveBtnClick writes and closes the dialog, and ImportBtnClick makes further missions
 * and leaves it open. The two message labels are not members: the slots find them by object name.
 */
#include "agents/kit/MissionForm.h"

#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog keeps a reference to agent, so the definition must outlive it; the mission path is
// copied.
TMissionForm::TMissionForm(const TAgentDef &agent, const QString &mission, QWidget *parent)
    : QDialog(parent)
    , m_agent(agent)
    , m_mission(mission)
{
    setObjectName(QStringLiteral("TMissionForm"));
    setWindowTitle(tr("%1 Mission").arg(agent.name));
    auto *layout = new QVBoxLayout(this);
    auto *missionLabel = new QLabel(tr("Mission: %1").arg(QFileInfo(mission).fileName()));
    missionLabel->setObjectName(QStringLiteral("MissionLabel"));
    layout->addWidget(missionLabel);

    auto *form = new QFormLayout;
    const bool exists = QFileInfo(mission).isFile();
    const TIniFile ini(mission);
    for (const TMissionField &field : agent.fields) {
        auto *edit =
            new QLineEdit(exists ? ini.ReadString(agent.section, field.key, field.defaultValue)
                                 : field.defaultValue);
        // The name comes from the key: "TimeLimit" gives "TimeLimitEdit".
        edit->setObjectName(field.key + QStringLiteral("Edit"));
        edit->setMinimumWidth(320);
        auto *label = new QLabel(tr(field.label));
        // The buddy makes the "&" shortcut of the label put the focus in the edit.
        label->setBuddy(edit);
        form->addRow(label, edit);
        // Connected after the text was set, because EditChange uses m_saveBtn, which is not
        // created until the fields are done.
        connect(edit, &QLineEdit::textChanged, this, &TMissionForm::EditChange);
        m_edits.append(edit);
    }
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox;
    m_saveBtn = buttons->addButton(tr("&Save Mission"), QDialogButtonBox::AcceptRole);
    m_saveBtn->setObjectName(QStringLiteral("SaveBtn"));
    m_saveBtn->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // An agent whose import has no label gets no import button.
    if (agent.import.label) {
        QPushButton *import =
            buttons->addButton(tr(agent.import.label), QDialogButtonBox::ActionRole);
        import->setObjectName(QStringLiteral("ImportBtn"));
        connect(import, &QPushButton::clicked, this, &TMissionForm::ImportBtnClick);
    }
    layout->addWidget(buttons);
    auto *error = new QLabel;
    error->setObjectName(QStringLiteral("ErrorLabel"));
    error->setStyleSheet(QStringLiteral("color: #a00000"));
    error->hide();
    layout->addWidget(error);
    auto *info = new QLabel;
    info->setObjectName(QStringLiteral("InfoLabel"));
    info->setWordWrap(true);
    info->hide();
    layout->addWidget(info);

    connect(m_saveBtn, &QPushButton::clicked, this, &TMissionForm::SaveBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first state of the button: a required field without a value keeps it disabled until
    // something is typed.
    EditChange();
}

void TMissionForm::EditChange()
{
    bool complete = true;
    for (int i = 0; i < m_edits.size(); ++i) {
        // Spaces alone count as empty, which matches the trimmed text that SaveBtnClick writes.
        if (m_agent.fields[i].required && m_edits[i]->text().trimmed().isEmpty())
            complete = false;
    }
    m_saveBtn->setEnabled(complete);
}

void TMissionForm::SaveBtnClick()
{
    const TIniFile ini(m_mission);
    try {
        ini.WriteString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"),
                        QCoreApplication::applicationFilePath());
        for (int i = 0; i < m_edits.size(); ++i)
            ini.WriteString(m_agent.section, m_agent.fields[i].key, m_edits[i]->text().trimmed());
    } catch (const Exception &e) {
        // The dialog stays open, so nothing the user typed is lost.
        auto *error = findChild<QLabel *>(QStringLiteral("ErrorLabel"));
        error->setText(e.Message());
        error->show();
        return;
    }
    accept();
}

void TMissionForm::ImportBtnClick()
{
    // The button's label without its shortcut mark and dots: "&Import..." would give the title
    // "Import".
    const QString title =
        tr(m_agent.import.label).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    QFileDialog picker(this, title, QDir::homePath(), tr(m_agent.import.filter));
    picker.setObjectName(QStringLiteral("ImportDialog"));
    picker.setFileMode(QFileDialog::ExistingFile);
    picker.setOption(QFileDialog::DontUseNativeDialog);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    auto *error = findChild<QLabel *>(QStringLiteral("ErrorLabel"));
    auto *info = findChild<QLabel *>(QStringLiteral("InfoLabel"));
    // Clears the outcome of an earlier import, so that an old error does not stand beside a new
    // success.
    error->hide();
    info->hide();
    try {
        const QStringList made = m_agent.import.run(picker.selectedFiles().constFirst(),
                                                    QFileInfo(m_mission).absolutePath(),
                                                    QCoreApplication::applicationFilePath());
        QStringList names;
        for (const QString &path : made)
            names.append(QFileInfo(path).completeBaseName());
        // %Ln takes the count and picks the plural form, %1 the list of names. completeBaseName
        // cuts the last suffix only, so "News.v2.ini" is shown as "News.v2".
        info->setText(tr("%Ln mission(s) made: %1", nullptr, int(made.size()))
                          .arg(QLocale().createSeparatedList(names)));
        info->show();
    } catch (const Exception &e) {
        error->setText(e.Message());
        error->show();
    }
}
