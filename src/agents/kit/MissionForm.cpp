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
#include <QPushButton>
#include <QVBoxLayout>

TMissionForm::TMissionForm(const TAgentDef &agent, const QString &mission, QWidget *parent)
    : QDialog(parent)
    , m_agent(agent)
    , m_mission(mission)
{
    setObjectName(QStringLiteral("TMissionForm"));
    setWindowTitle(agent.name + QStringLiteral(" Mission"));
    auto *layout = new QVBoxLayout(this);
    auto *missionLabel =
        new QLabel(QStringLiteral("Mission: %1").arg(QFileInfo(mission).fileName()));
    missionLabel->setObjectName(QStringLiteral("MissionLabel"));
    layout->addWidget(missionLabel);

    auto *form = new QFormLayout;
    const bool exists = QFileInfo(mission).isFile();
    const TIniFile ini(mission);
    for (const TMissionField &field : agent.fields) {
        auto *edit =
            new QLineEdit(exists ? ini.ReadString(agent.section, field.key, field.defaultValue)
                                 : field.defaultValue);
        edit->setObjectName(field.key + QStringLiteral("Edit"));
        edit->setMinimumWidth(320);
        auto *label = new QLabel(field.label);
        label->setBuddy(edit);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, &TMissionForm::EditChange);
        m_edits.append(edit);
    }
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox;
    m_saveBtn = buttons->addButton(QStringLiteral("&Save Mission"), QDialogButtonBox::AcceptRole);
    m_saveBtn->setObjectName(QStringLiteral("SaveBtn"));
    m_saveBtn->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    if (!agent.import.label.isEmpty()) {
        QPushButton *import = buttons->addButton(agent.import.label, QDialogButtonBox::ActionRole);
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
    EditChange();
}

void TMissionForm::EditChange()
{
    bool complete = true;
    for (int i = 0; i < m_edits.size(); ++i) {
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
    const QString title =
        QString(m_agent.import.label).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
    QFileDialog picker(this, title, QDir::homePath(), m_agent.import.filter);
    picker.setObjectName(QStringLiteral("ImportDialog"));
    picker.setFileMode(QFileDialog::ExistingFile);
    picker.setOption(QFileDialog::DontUseNativeDialog);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    auto *error = findChild<QLabel *>(QStringLiteral("ErrorLabel"));
    auto *info = findChild<QLabel *>(QStringLiteral("InfoLabel"));
    error->hide();
    info->hide();
    try {
        const QStringList made = m_agent.import.run(picker.selectedFiles().constFirst(),
                                                    QFileInfo(m_mission).absolutePath(),
                                                    QCoreApplication::applicationFilePath());
        QStringList names;
        for (const QString &path : made)
            names.append(QFileInfo(path).completeBaseName());
        info->setText(QStringLiteral("%1 made: %2")
                          .arg(made.size() == 1 ? QStringLiteral("1 mission")
                                                : QStringLiteral("%1 missions").arg(made.size()),
                               names.join(QStringLiteral(", "))));
        info->show();
    } catch (const Exception &e) {
        error->setText(e.Message());
        error->show();
    }
}
