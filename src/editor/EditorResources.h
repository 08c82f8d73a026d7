#pragma once

// The pictures of the editor's windows, and the habits its dialogs share.

#include <QPixmap>
#include <QString>

class QWidget;

// A picture of the editor's resources by name: "S_MOMENTIMAGES", "STARTIMAGES", "SCHEDDLGIMAGE".
QPixmap EditorPicture(const QString &name);
// The dialogs open in the middle of the screen, whoever their parent.
void CentreOnScreen(QWidget *dialog);
