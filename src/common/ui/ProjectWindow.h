#pragma once
// What a calculator window tells the main window about its project before the program ends:
// whether it changed since it was last saved or loaded, and its own "save" command. A window
// compares the project as its file would hold it with the one it last saved or loaded (at first,
// the state it opened with), so any change a save would write counts and nothing else does.
#include "common/RecordCodec.h"

namespace zarnik {

class ProjectWindow
{
public:
    virtual ~ProjectWindow() = default;

    bool projectModified() const { return currentProject() != m_clean; }
    // Runs the window's save command; true once the file holds the window's project (false when
    // the user cancelled the dialog or the save failed, which the command has reported).
    bool saveProjectBeforeExit()
    {
        saveProject();
        return !projectModified();
    }

protected:
    // The project's record values, as a save would write them now.
    virtual RecordValues currentProject() const = 0;
    // The window's "Сохранить проект" command.
    virtual void saveProject() = 0;
    // The window's project is the one just saved or loaded (or the one it opened with).
    void markProjectClean() { m_clean = currentProject(); }

private:
    RecordValues m_clean;
};

} // namespace zarnik
