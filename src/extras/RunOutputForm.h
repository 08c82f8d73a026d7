#pragma once

// "Run Output": what the agents of one schedule run wrote on stdout and stderr, from the run's
// log, read-only. Opened from the Run History for the selected line.

#include <QDialog>

class QPlainTextEdit;

class TRunOutputForm final : public QDialog
{
    Q_OBJECT
public:
    // logFile: the run's log; title names the run.
    TRunOutputForm(const QString &logFile, const QString &title, QWidget *parent = nullptr);

    QString Text() const;

private:
    QPlainTextEdit *m_text;
};
