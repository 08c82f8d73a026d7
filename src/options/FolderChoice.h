#pragma once

// The two folder steps of the option dialogs: choosing a folder in the folder browser, titled
// with what the folder is for, and checking that a folder about to be saved exists, offering to
// create it.

#include <QString>

class QWidget;

// The chosen folder, or the empty text when the browser was cancelled.
QString BrowseForFolder(const QString &title, QWidget *parent, const QString &startFolder = {});

// Whether the folder value may be saved. A missing folder asks to be created (kind names it in
// the question); a folder that cannot be created is reported with the reason and not saved.
bool CheckFolder(const QString &path, const QString &kind, QWidget *parent);
