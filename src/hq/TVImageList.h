#pragma once

// The image lists of the item windows: each carries one of the built-in picture sets (folders,
// agents, missions or schedules) and appends the icon of an executable, agent description or
// application shortcut on request. Pictures of agents, missions and schedules are chosen by a
// hash of the file name, so an item always shows the same one while neighbours differ.

#include "ui/ImageList.h"

#include <QString>

enum class TTVImageSet {
    isNone = 0,
    isAgents,
    isMissions,
    isSchedules,
    isApplications,
    isAutomation
};

class TTVImageList final : public TImageList
{
    Q_OBJECT

public:
    explicit TTVImageList(int width = 16, int height = 16, QObject *parent = nullptr);

    TTVImageSet ImageSet() const { return m_imageSet; }
    // A new set replaces every picture by the new set's built-in ones; the current set keeps
    // everything, appended icons too.
    void SetImageSet(TTVImageSet value);
    // Drops every picture and loads the built-in ones again at the current size; windows call it
    // before rebuilding a view so that appended icons never pile up.
    void Reset();
    // The index of the picture for the file, appending its icon when it has one of its own;
    // -1 when there is no picture for it.
    int AddFileImage(const QString &path);

    // |sum of the upper-cased bytes of name, added at odd and subtracted at even positions| mod n.
    static int NameHash(const QString &name, int n);

    // Built-in pictures: the folder, the up-one-level folder, then the agents and the missions.
    static constexpr int FolderImage = 0;
    static constexpr int UpFolderImage = 1;
    static constexpr int FirstAgentImage = 2;
    static constexpr int AgentImageCount = 7;
    static constexpr int FirstMissionImage = 9;
    static constexpr int MissionImageCount = 4;
    static constexpr int ScheduleImageCount = 4;

protected:
    // After every change: a new size reloads the built-in pictures for it.
    void DoChange() override;

private:
    void LoadBuiltInImages();
    int Append(const QPixmap &pixmap);

    TTVImageSet m_imageSet = TTVImageSet::isNone;
    int m_loadedWidth = 0;
    int m_loadedHeight = 0;
    bool m_loading = false;
};
