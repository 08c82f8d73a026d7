#pragma once

// Tells which files of one folder were written, created, renamed or deleted, by name, so that a
// change of one schedule among thousands costs one file. Names are gathered for a short quiet
// time and handed over together; when the kernel's queue overflowed, or the folder itself went
// away, Lost() asks for a full reread. Runs on the caller's thread; nothing wakes while nothing
// changes.

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QSocketNotifier;

class TFolderEvents final : public QObject
{
    Q_OBJECT
public:
    explicit TFolderEvents(QObject *parent = nullptr);
    ~TFolderEvents() override;

    // Watches folder (empty: nothing). False when it cannot be watched. A file counts as
    // written when it is closed after writing; with everyWrite, at each write (for files that
    // stay open, such as a database journal).
    bool Watch(const QString &folder, bool everyWrite = false);
    QString Folder() const { return m_folder; }
    void SetQuietMs(int ms) { m_quiet.setInterval(ms); }

signals:
    void Changed(const QStringList &names);
    void Lost();

private:
    void Readable();
    void Stop();

    int m_fd = -1;
    int m_watch = -1;
    QString m_folder;
    QSocketNotifier *m_notifier = nullptr;
    QSet<QString> m_names;
    bool m_lost = false;
    QTimer m_quiet;
};
