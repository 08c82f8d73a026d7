#include "schedmgr/SchedMgrObject.h"

#include "exec/AgentLauncher.h"
#include "schedmgr/AddrCenterObject.h"
#include "schedmgr/BusCall.h"
#include "schedmgr/PhonebookObject.h"
#include "schedmgr/SchedMgrForm.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include "SchedMgrAdaptor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

const QString TSchedMgrObject::ServiceName = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
const QString TSchedMgrObject::Path = QStringLiteral("/SchedMgr");

TSchedMgrObject::TSchedMgrObject(QObject *parent)
    : QObject(parent)
    , m_addrCenter(new TAddrCenterObject(this))
    , m_phonebook(new TPhonebookObject(this))
{
    new SchedMgrAdaptor(this);
    connect(&m_notifier, &TCustomChangeNotifier::OnChangeNotify, this, [this] {
        if (m_form && m_form->isVisible())
            m_form->FillSchedView();
    });
    InitChangeNotifier();
}

TSchedMgrObject::~TSchedMgrObject()
{
    delete m_form;
}

bool TSchedMgrObject::Register(QDBusConnection bus)
{
    return bus.registerObject(Path, this) && m_addrCenter->Register(bus) &&
           m_phonebook->Register(bus);
}

TSchedMgrForm *TSchedMgrObject::Form()
{
    if (!m_form) {
        m_form = new TSchedMgrForm;
        connect(m_form, &TSchedMgrForm::AddressCenterRequested, m_addrCenter,
                &TAddrCenterObject::Show);
        connect(m_form, &TSchedMgrForm::ExitRequested, qApp, &QApplication::quit);
    }
    return m_form;
}

void TSchedMgrObject::Show()
{
    busCall::Guard(*this, [&] {
        TSchedMgrForm *form = Form();
        form->FillSchedView();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TSchedMgrObject::RunSched(const QString &path)
{
    busCall::Guard(*this, [&] {
        if (!QFileInfo::exists(path))
            return;
        TSchedule schedule;
        schedule.LoadFromFile(path);
        const qsizetype count = schedule.Agents().split(QLatin1Char(';')).size();
        for (int n = 1; n <= count; ++n) {
            const QString agent = schedule.GetAgent(n);
            if (!agent.trimmed().isEmpty())
                Launch(TLaunchKind::Run, agent, QString());
        }
    });
}

void TSchedMgrObject::InitChangeNotifier()
{
    busCall::Guard(*this, [&] {
        m_notifier.Stop();
        const QString schedules = TVRegistry().Schedules();
        if (!QDir::isAbsolutePath(schedules) || !QDir(schedules).exists())
            return; // nothing to watch yet; the first run calls again once it made the folders
        m_notifier.Items()->Add()->SetDirectory(schedules);
        m_notifier.Start();
    });
}

QDBusObjectPath TSchedMgrObject::AddrCenter() const
{
    return QDBusObjectPath(TAddrCenterObject::Path);
}

QDBusObjectPath TSchedMgrObject::Phonebook() const
{
    return QDBusObjectPath(TPhonebookObject::Path);
}
