#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace testsupport {

namespace {
void poll(std::shared_ptr<std::function<void(QWidget *)>> action,
          std::shared_ptr<QElapsedTimer> clock, int timeoutMs)
{
    QTimer::singleShot(0, qApp, [action, clock, timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            QPointer<QWidget> shown(modal);
            (*action)(modal);
            // A check that failed inside the action returned before the dialog was answered: end
            // it, so that the test reports the failure instead of waiting in the dialog forever.
            if (QTest::currentTestFailed() && shown && shown->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
                else
                    shown->close();
            }
            return;
        }
        if (clock->elapsed() > timeoutMs)
            qWarning("whenModal: no modal dialog appeared");
        else
            QTimer::singleShot(10, qApp,
                               [action, clock, timeoutMs] { poll(action, clock, timeoutMs); });
    });
}
} // namespace

void whenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll(std::make_shared<std::function<void(QWidget *)>>(std::move(action)), clock, timeoutMs);
}

} // namespace testsupport
