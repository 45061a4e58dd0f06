#pragma once

// The save-file dialog component.

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace velliton {

// A save-file dialog component: keeps its settings and, for the run of the
// program, the last confirmed file name and filter entry, and shows a modal
// file chooser on each execute(). The chooser asks before it accepts an
// existing file, can be resized and has no title of its own, so the
// platform's caption for saving is shown.
class SaveDialog {
public:
    explicit SaveDialog(QWidget *owner = nullptr);

    // Name filters such as "HTML (*.html)"; the first one is chosen until
    // the user confirms another.
    void setFilters(std::vector<std::string> filters);

    // Appended to a name typed without an extension (no leading dot).
    void setDefaultExt(std::string ext);

    // The folder shown while no file name has been confirmed yet; the user's
    // home folder instead where the user may not write to it.
    void setInitialDir(std::string dir);

    // The last confirmed full file name (empty at first) and the position of
    // its filter entry among the filters.
    const std::string &fileName() const { return m_fileName; }
    int filterIndex() const { return m_filterIndex; }

    // Offers fileName, as if confirmed last, to the next chooser, with the
    // first filter whose pattern its name matches chosen.
    void offerFile(const std::string &fileName);

    // Shows the chooser and waits. Returns the full file name the user
    // confirmed and remembers it and its filter; returns nothing on cancel,
    // which changes neither.
    std::optional<std::string> execute();

private:
    QWidget *m_owner;
    std::vector<std::string> m_filters;
    std::string m_defaultExt;
    std::string m_initialDir;
    std::string m_fileName;
    int m_filterIndex = 0;
};

// An open-file dialog component with the save dialog's rules: types told by
// name only, Qt's own chooser everywhere. It opens where the last file was
// chosen, or in the initial folder at first.
class OpenDialog {
public:
    explicit OpenDialog(QWidget *owner = nullptr);

    void setFilters(std::vector<std::string> filters);
    void setInitialDir(std::string dir);

    // Shows the chooser and waits: the full name of an existing file the user
    // confirmed, or nothing on cancel.
    std::optional<std::string> execute();

private:
    QWidget *m_owner;
    std::vector<std::string> m_filters;
    std::string m_initialDir;
    std::string m_lastFolder;
};

}  // namespace velliton
