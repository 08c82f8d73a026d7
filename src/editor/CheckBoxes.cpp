/*
 * Sets a list of check boxes to one state or flips each.
 */
#include "editor/CheckBoxes.h"

#include <QCheckBox>

void CheckAll(const QList<QCheckBox *> &boxes, TCheckAll how)
{
    for (QCheckBox *box : boxes)
        box->setChecked(how == TCheckAll::Toggle ? !box->isChecked() : how == TCheckAll::Check);
}
