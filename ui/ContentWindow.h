#pragma once

// The content window: each tab's panel content, written with a rich editor
// or as HTML, beside the main window.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QWidget>

#include "page/PanelContents.h"
#include "platform/UserSettings.h"
#include "ui_ContentWindow.h"

class QAction;

namespace velliton {

struct ContentRead;

// "Panel Content": on the left the tabs, by title and in order, as the
// titles box has them (read-only); on the right the selected tab's content,
// in the rich editor or, switched per tab, as HTML in a plain editor. Only
// the selected panel is a live document; the others are held as HTML. A
// panel's content belongs to its tab: when the titles change, contents
// follow their titles by MatchPanelContents between the titles just before
// and just after the change. A panel whose HTML the rich editor cannot keep
// (or a classic script expression, read-only) is shown as HTML, its bytes
// kept exactly until changed; converting it asks first. The close button
// hides the window; its size and place are kept in the settings.
// The controls are the form's members, under their names in the form.
class ContentWindow : public QWidget, public ::Ui::ContentWindow {
    Q_OBJECT
public:
    // The content a tab shows until it is written here: the page's own, as
    // the main window matches it to the titles (nullopt: the placeholder).
    using PageContents = std::function<const PanelContents &(const std::vector<std::string> &titles)>;

    ContentWindow(UserSettings &settings, PageContents pageContents, QWidget *parent);

    // Follows the titles box: the list shows these titles, each panel's
    // content staying with its title.
    void followTitles(const std::vector<std::string> &titles);
    // The titles the list shows.
    const std::vector<std::string> &titles() const { return m_titles; }
    // Puts the content written here over contents (for the window's titles,
    // after followTitles), each tab written here replacing its match; an
    // emptied panel is the placeholder (nullopt).
    void writeOver(PanelContents &contents) const;
    // Whether any panel's content was written here.
    bool used() const;
    // Content written here since the last markSaved: it exists nowhere else.
    bool holdsUnsavedContent() const { return m_unsaved; }
    // The titles, no longer in the box, whose content was written here and
    // is held in case they come back; a save drops it.
    std::vector<std::string> droppedTitles() const;
    // The page was saved with the content as it stands (without the content
    // of droppedTitles()).
    void markSaved();
    // Another page was opened: every panel shows the page's own content again.
    void startOver();
    // The page's own contents changed (another markup): the selected panel
    // is shown again, with what was written in it.
    void refresh();
    // Gives the headings of the panels written in the rich editor an id
    // (HeadingIds), unique against taken; adds the ids given to taken.
    void giveHeadingIds(std::unordered_set<std::string> &taken, std::string_view prefix);

    // The selected tab, from 0, or -1.
    int currentTab() const;
    void selectTab(int tab);
    // The selected panel's HTML as the page would take it now.
    std::string currentHtml() const;

    // The editor's commands, by what they do (for tests and the toolbar).
    QAction *actParagraph = nullptr;
    QAction *actHeading2 = nullptr;
    QAction *actHeading3 = nullptr;
    QAction *actHeading4 = nullptr;
    QAction *actBold = nullptr;
    QAction *actItalic = nullptr;
    QAction *actUnderline = nullptr;
    QAction *actStrike = nullptr;
    QAction *actCode = nullptr;
    QAction *actLink = nullptr;
    QAction *actBulletList = nullptr;
    QAction *actNumberList = nullptr;
    QAction *actQuote = nullptr;
    QAction *actRule = nullptr;
    QAction *actImage = nullptr;
    QAction *actTable = nullptr;
    QAction *actAddRow = nullptr;
    QAction *actRemoveRow = nullptr;
    QAction *actAddColumn = nullptr;
    QAction *actRemoveColumn = nullptr;
    QAction *actHeaderRow = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actPastePlain = nullptr;
    QAction *actClearFormatting = nullptr;

signals:
    // holdsUnsavedContent() changed.
    void unsavedContentChanged(bool unsaved);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Panel {
        // The panel's content was written in this window.
        bool written = false;
        // The HTML written here (empty: the placeholder), once written.
        std::string html;
        // Shown in the HTML view.
        bool htmlView = false;
        // The HTML was typed in the HTML view: its bytes are kept as typed.
        bool typed = false;
    };

    // The toolbar's commands, in ContentCommands.cpp.
    void createCommands();
    void connectCommands();
    void connectHandlers();
    void restoreGeometrySetting();
    // The HTML the panel holds: written here, or the page's own.
    std::string panelHtml(int tab) const;
    bool isScriptExpression(int tab) const;
    // Takes the live editor's changes into the selected panel's HTML.
    void takeEdits() const;
    // Shows the selected panel in the editor its view asks for.
    void showPanel();
    // The line above the HTML view, and the Convert button, for what read found.
    void showAsHtml(const std::string &html, const ContentRead *read, bool readOnly);
    void htmlViewToggled(bool on);
    // Reads the selected panel's HTML into the rich editor, asking first
    // where the rich editor cannot keep all of it; false when the user said no.
    bool convertToRich(bool ask);
    void setUnsaved();
    void updateCommands();
    // Undo and redo, a step that only gave headings their ids taken with
    // the edit next to it.
    int visibleUndoSteps() const;
    void forgetLostIdSteps();
    void updateUndoCommands();
    void undo();
    void redo();

    // The editor's commands (ContentCommands.cpp).
    void setBlockKind(int headingLevel);
    void toggleCharFormat(QAction *action);
    void editLink();
    void toggleList(int style);
    void toggleQuote();
    void insertRule();
    void insertImage();
    void insertTable();
    void changeTable(QAction *action);
    void clearFormatting();

    UserSettings &m_settings;
    PageContents m_pageContents;
    std::vector<std::string> m_titles;
    mutable std::vector<Panel> m_panels;
    // Content written for titles no longer in the box, by title.
    std::unordered_map<std::string, Panel> m_dropped;
    int m_shown = -1;
    bool m_loading = false;
    bool m_unsaved = false;
    bool m_placed = false;
    QList<QAction *> m_richCommands;
    // The live editor's undo commands that gave headings their ids at a
    // save: those after before, up to after (as availableUndoSteps counts).
    struct IdStep {
        int before;
        int after;
    };
    std::vector<IdStep> m_idSteps;
};

}  // namespace velliton
