#pragma once

// A base folder with the item folders of Headquarters and a settings store pointing at them.

#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

class THQForm;
class TListView;
class QUrl;

namespace hqtest {

class HQFixture
{
public:
    HQFixture();
    ~HQFixture();

    QString agents() const { return m_env->baseFolder() + QStringLiteral("Agents/"); }
    QString missions() const { return m_env->baseFolder() + QStringLiteral("Missions/"); }
    QString schedules() const { return m_env->baseFolder() + QStringLiteral("Schedules/"); }
    TTVRegistry &store() { return *m_store; }

    // A file of size bytes, optionally last written at the given time.
    static void writeFile(const QString &path, qint64 size = 0, const QDateTime &modified = {});
    static void makeFolder(const QString &path, const QDateTime &modified = {});

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
};

QStringList captions(const TListView *view);
QStringList selectedCaptions(const TListView *view);
// Clicks the header of the view's Details style over the column.
void clickHeader(TListView *view, int column);

struct DropResult
{
    bool enterAccepted = false;
    bool dropAccepted = false;
};
// One drag of these addresses onto the view as a file manager delivers it: enter, move and drop,
// each a real drag event on the view's viewport, offering copy, move and link.
DropResult dropUrls(TListView &view, const QList<QUrl> &urls);
// The same for local files; answers whether the drop was taken.
bool dropFiles(TListView *view, const QStringList &paths);
// Types text into the in-place editor of the selected item, started with F2.
void renameSelected(THQForm &form, TListView *view, const QString &text);

} // namespace hqtest
