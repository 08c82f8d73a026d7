#pragma once

// Drives a modal dialog that the code under test is about to open: the action runs from a
// zero-time single shot on QApplication::activeModalWidget() once one is up.
//   testsupport::whenModal([](QWidget *dlg) { ...click OK... });
//   form.Start1Click();            // opens the dialog with exec()

#include <functional>

class QWidget;

namespace testsupport {

void whenModal(std::function<void(QWidget *)> action, int timeoutMs = 10000);

} // namespace testsupport
