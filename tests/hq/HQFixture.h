#pragma once

// A base folder with the item folders of Headquarters and a settings store pointing at them.

#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

class TListView;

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

} // namespace hqtest
