#include "hq/HQDialUpPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQ.h"

#include "ui/ListView.h"

THQDialUpPage::THQDialUpPage(THQForm &form, TListView *view)
    : THQPage(form, view, THQForm::DialUpTab)
{
    m_view->setMultiSelect(false);
    m_view->addColumn(QStringLiteral("Name"), 120);
    m_view->addColumn(QStringLiteral("Phone number"), 100);
    m_view->addColumn(QStringLiteral("Device name"), 120);
}

void THQDialUpPage::Fill()
{
    m_form.FillDialUpView();
}

int THQDialUpPage::Compare(const TListItem *a, const TListItem *b, int column) const
{
    return column == 0 ? CompareCaptions(a->caption(), b->caption())
                       : CompareCaptions(a->subItem(column - 1), b->subItem(column - 1));
}

void THQDialUpPage::ShowTabCommands()
{
    m_ui.StartBtn->setText(QStringLiteral("&Connect"));
    m_ui.AssignMission1->setText(QStringLiteral("&User Name and Password"));
    m_ui.AssignMission1->setStatusTip(
        QStringLiteral("Change user name and password for the selected connection"));
    m_ui.bySize1->setText(QStringLiteral("by &Phone number"));
    m_ui.bySize1->setStatusTip(QStringLiteral("Sort items by phone number"));
    m_ui.byDate1->setText(QStringLiteral("by &Device name"));
    m_ui.byDate1->setStatusTip(QStringLiteral("Sort items by device name"));
    m_ui.SelectAll1->setEnabled(false);
    m_ui.InvertSel1->setEnabled(false);
}

void THQDialUpPage::ShowSelectionCommands()
{
    m_form.DialUpViewChange();
}

bool THQDialUpPage::Edited(TListItem *item, const QString &text)
{
    return m_form.DialUpViewEdited(item, text);
}

void THQDialUpPage::Open()
{
    m_form.DialUpOpen();
}

void THQDialUpPage::Modify()
{
    m_form.DialUpModify();
}

void THQDialUpPage::Delete()
{
    m_form.DialUpDelete();
}

void THQDialUpPage::TabCommand()
{
    m_form.DialUpUserPassword();
}
