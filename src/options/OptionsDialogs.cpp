#include "options/OptionsDialogs.h"

#include "options/OptionsForm.h"

#include <QPointer>

// The caller's handle on one dialog. The dialog sits over its parent; when the parent goes first
// the dialog goes with it and the handle is left with nothing to free.
class TOptionsDialogs::TDialog final : public IOptionsDialog
{
public:
    TDialog(TOptionsDialogs &owner, QWidget *parent)
        : m_owner(owner)
        , m_form(new TOptionsForm(owner.m_link, owner.m_commands, parent))
    {
        m_owner.m_open = this;
    }
    ~TDialog() override
    {
        if (m_owner.m_open == this)
            m_owner.m_open = nullptr;
        delete m_form.data();
    }

    void SelectPage(TPage page) override
    {
        if (m_form)
            m_form->SelectPage(static_cast<TOptionsForm::TPage>(page));
    }
    void BringForward() override
    {
        if (!m_form)
            return;
        m_form->raise();
        m_form->activateWindow();
    }
    bool Run() override { return m_form && m_form->exec() == QDialog::Accepted; }

private:
    TOptionsDialogs &m_owner;
    QPointer<TOptionsForm> m_form;
};

TOptionsDialogs::TOptionsDialogs(ISchedMgrLink *link, ICommands *commands)
    : m_link(link)
    , m_commands(commands)
{
}

TOptionsDialogs::~TOptionsDialogs() = default;

std::unique_ptr<IOptionsDialog> TOptionsDialogs::CreateDialog(QWidget *parent)
{
    return std::make_unique<TDialog>(*this, parent);
}
