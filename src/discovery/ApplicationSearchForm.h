#pragma once

// "Find: Internet Applications": lists the desktop's Internet programs (its desktop entries), then
// walks the drives for the other programs that AppList.ini names, lets the user prune what was
// found, and on Next stores it (shortcuts and Detected Applications).
// The walk runs on a worker thread; the window takes its findings every 50 ms, so it never waits
// for the disk, and Stop and Cancel end the walk at its next entry.

#include "discovery/RecognizedApps.h"

#include <QDialog>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class QLabel;
class TImageList;
class TListItem;

namespace Ui {
class TApplicationSearchForm;
}

class TApplicationSearchForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TApplicationSearchForm(QWidget *parent = nullptr);
    ~TApplicationSearchForm() override;

    // Folders walked instead of the drives of the system (tests, benchmarks).
    void SetSearchRoots(const QStringList &roots) { m_roots = roots; }
    // The same for every search window made afterwards, such as the first-run sequence's
    // (tests); an empty list puts the drives back.
    static void SetDefaultSearchRoots(const QStringList &roots);
    bool Searching() const { return m_searching; }

    // The animation strip: 9 frames of 35 by 35 pixels.
    static QList<QPixmap> SearchImages();

    void OkBtnClick();
    void StopBtnClick();
    void CancelBtnClick();
    void RemoveBtnClick();
    void DetailsBtnClick();
    void FoundLVColumnClick(int column);

    void reject() override;

signals:
    // The window took the walk's latest findings (at most every 50 ms while searching).
    void Progress();
    void SearchEnded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Pending
    {
        std::mutex lock;
        std::vector<std::pair<std::string, std::string>> found; // folder, file name
        std::string folder;
        bool done = false;
    };

    void StartSearch();
    void StopWalk(); // ends the worker and waits for it
    void PumpTimer();
    void Timer1Timer();
    void MatchFound(const QString &folder, const QString &fileName);
    // The shown "Network" programs of the desktop entries, before the walk.
    void AddDesktopEntries();
    void AddLine(const QString &title, const QString &folder, const QString &fileName,
                 QPixmap icon = {});
    void WalkEnded();
    void ShowCount();
    void DrawFrame();

    std::unique_ptr<Ui::TApplicationSearchForm> m_ui;
    QLabel *m_panel1;
    QLabel *m_panel2;
    TImageList *m_icons;
    QList<QPixmap> m_frames;
    QTimer m_timer1;
    QTimer m_pump;
    QStringList m_roots;
    TRecognizedApps m_apps;
    QSet<QString> m_entryPrograms; // canonical paths the desktop entries start
    bool m_searching = false;
    int m_count = 0;
    int m_frame = -1;
    QString m_statusText;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    bool m_details = false;
    bool m_busyCursor = false;

    std::atomic<bool> m_walking{false};
    Pending m_pending;
    std::thread m_worker;
};
