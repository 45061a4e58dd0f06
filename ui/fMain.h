#pragma once

// The main window, TMain: its controls, commands and state.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "document/OpenedPage.h"
#include "page/PageMarkup.h"
#include "page/TitleList.h"
#include "platform/SaveDialog.h"
#include "platform/UserSettings.h"
#include "ui/BrowserPreview.h"
#include "ui/TitlesBox.h"
#include "ui_fMain.h"

class QAbstractItemModel;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QShowEvent;

namespace velliton {

class ContentWindow;

// The maker's notice at the foot of the window and the maker's web address,
// which the link label shows and opens.
inline constexpr char kMakerNotice[] = QT_TRANSLATE_NOOP("velliton::TMain",
                                                         "Velliton 1.0, the tab row writer.\nVisit the web site:");
inline constexpr char kMakerWebAddress[] = "https://velliton.example/";

// The titles box's text with every character the user typed, each line the
// user sees ended by '\n' (Enter and Shift+Enter alike), in the page's bytes.
std::string TitlesText(const QPlainTextEdit &box);

// The main window: both tab style editor panels with their preview labels,
// the titles box, "Save HTML...", "Close", the maker's notice and web link.
// Three commands have shortcuts anywhere in the window and a menu on a right
// click of "Save HTML...": "Save" (Ctrl+S), which writes the opened page back
// to its file without asking (and asks for a name only when there is none),
// copy the page (Ctrl+Shift+C) and show it in the browser (F12); the menu's
// "Save HTML..." always asks for the name, as the button does. The same menu's check item "Accessible
// markup", kept in the user's settings (read once at start, written off the
// window's thread), makes all three use the accessible page; "Page
// Options..." after it sets the markup and the accessible page's options,
// kept there too, and "Copy Security Policy" copies that page's policy line.
// A page Velliton wrote is opened again with "Open HTML..." (Ctrl+O), from
// the same menu's "Open Recent", by dropping its file on the window, or from
// the command line; saving it then writes its whole document back with only
// the page replaced, each panel's content kept with its title. The menu
// opens from the keyboard too (Shift+F10 or the Menu key on its button, F10
// anywhere in the window), and its "Check Contrast", after "Copy Security
// Policy", tells the preview labels' contrast verdicts in a message box. A
// page saved under a name becomes the opened page in the same way. Closing
// the window (Close, its close button, Alt+F4, the end of the session) asks
// first where it holds work that exists nowhere else (hasWorkNowhereElse());
// the caption of an opened page carries the modified mark while it has
// changes not saved.
// The controls are the form's members, under their names in the form.
class TMain : public QWidget, public ::Ui::TMain {
    Q_OBJECT
public:
    explicit TMain(QWidget *parent = nullptr);
    // Test seam: fontNames stands in for the screen's font list, so the start
    // state with and without the window's own font can both be checked.
    TMain(const std::vector<std::string> &fontNames, QWidget *parent);
    ~TMain() override;

    SaveDialog dSave;

    void FormCreate();
    void btnCreateClick();
    void TabEditor_SelectedclbxBackgroundColorClick(QObject *control);
    void TabEditor_SelectedchbBoldClick(QObject *control);
    void TabEditor_NonSelectedclbxBackgroundColorChange(QObject *control);
    void TabEditor_NonSelectedchbBoldClick(QObject *control);
    void btnCloseClick();
    // "Save": writes an opened page back to its file, with no dialog; with
    // none open, asks for the name as "Save HTML..." does. True when saved.
    bool savePage();
    void lVisitWebSiteClick(QObject *control);

    // The page the settings make now, as "Save HTML..." writes it.
    std::string pageText() const;
    // The titles the page is to have, from the titles box.
    std::vector<std::string> titles() const;
    // The markup the three commands write: accessible while the check item is on.
    PageMarkup pageMarkup() const;
    // Puts the page on the clipboard, as text and as HTML.
    void copyPage();
    // Writes the page to a private file and hands it to the desktop's browser.
    void showInBrowser();
    // The accessible page's options: an opened page's own, until the user
    // picks others in "Page Options"; otherwise as the settings hold them.
    AccessibleOptions accessibleOptions() const;
    // Opens "Page Options"; OK keeps its choices in the settings.
    void showPageOptions();
    // Puts the accessible page's Content Security Policy line on the
    // clipboard as text; nothing with the classic markup.
    void copySecurityPolicy();
    // Tells both tabs' contrast verdicts, the preview labels' tooltips, in a
    // message box: for keyboard users, who never see a tooltip.
    void checkContrast();
    // Asks for a page file and opens it.
    void openWithDialog();
    // Opens the page in the file (local 8-bit bytes) and shows its settings;
    // a file without a page Velliton can read is told in an error box and
    // changes nothing. True when the page was opened.
    bool openPage(const std::string &fileName);
    // Opens "Panel Content", made the first time it is asked for.
    void showContentWindow();
    // The content window, or null while it was never asked for.
    ContentWindow *contentWindow() const { return m_contentWindow.get(); }
    // Content written in the content window that no save holds yet.
    bool holdsUnsavedContent() const;
    // The pages opened or saved last, newest first, as the menu lists them.
    const std::vector<std::string> &recentFiles() const { return m_recentFiles; }

    // Whether the window holds work that exists nowhere else, which closing
    // it would lose: changes to an opened or saved page since it was opened
    // or saved (the page built once and compared, so a change undone by hand
    // is none), or what the content hook reports. The titles and styles of a
    // window with no page opened or saved are not such work: it closes at once.
    bool hasWorkNowhereElse() const;
    // The panel-content editor's part of hasWorkNowhereElse(): true while it
    // holds content written there and saved nowhere. That editor calls
    // noteChange() on each of its edits, as the window's own controls do.
    void setContentWorkHook(std::function<bool()> hook) { m_contentWork = std::move(hook); }
    // A control changed the page: sets the change flag behind the caption's
    // mark. Nothing is built or compared here; it runs on every keystroke.
    void noteChange();
    // Asks, when there is work that exists nowhere else, whether to save it
    // (Save's rules), discard it or keep the window: true when the window
    // may close. The close event and the end of the session ask here.
    bool mayClose();
    // The end of the session (QGuiApplication::commitDataRequest): true when
    // it may go on, false to ask the session manager to cancel it.
    // Test seam: mayAsk stands in for QSessionManager::allowsInteraction(),
    // called only when there is work to ask about; without leave to ask,
    // nothing is written and the end goes on.
    bool endSession(const std::function<bool()> &mayAsk);

    // "Save HTML..." and "Save".
    QAction *actSave = nullptr;
    QAction *actSavePage = nullptr;
    QAction *actCopyPage = nullptr;
    QAction *actShowInBrowser = nullptr;
    QAction *actAccessibleMarkup = nullptr;
    QAction *actPageOptions = nullptr;
    QAction *actCopySecurityPolicy = nullptr;
    QAction *actOpen = nullptr;
    QMenu *mnuOpenRecent = nullptr;
    QAction *actClearRecent = nullptr;
    QAction *actCheckContrast = nullptr;
    QAction *actPanelContent = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // A page file dragged onto a control that takes drops of its own (the
    // titles box, the size boxes) is the window's; text stays theirs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLayoutSettings();
    // The window's own colours, system colours of the current scheme.
    void applyWindowColors();
    // Takes the desktop's new colour scheme and draws every system colour
    // shown (window, swatches, preview labels) in it.
    void followColorScheme();
    void setTabOrders();
    void createCommands();
    void connectHandlers();
    // Every control's change signal to noteChange(), and the end of the
    // session to endSession(); in SaveAndClose.cpp with the close question.
    void connectChangeFlags();
    void fillFontList(TTabEditor *panel);

    // The opened page's commands, the drops and the recent pages, in
    // OpenedPageCommands.cpp.
    void acceptPageDrops();
    // Takes a drag or a drop that brings a page file (opening it once
    // dropped); false for anything else, which stays the target's.
    bool takePageDrop(QDropEvent *event);
    // Shows a page read back: both styles, the titles and the markup.
    void showPage(const ReadPage &page);
    // The panels' contents for these titles from the opened page, and the
    // titles whose content they would drop. In another markup than the
    // page's, no content can be carried over. Matched once for each change
    // of the titles, the markup or the opened page (m_matched), however many
    // pages are built meanwhile.
    const ContentMatch &panelContents(const std::vector<std::string> &titles) const;
    // Saves the page, asking for the name where askName or where no page is
    // opened; true when it was saved. A page saved under a new name becomes
    // the opened page.
    bool save(bool askName);
    // What the page's panels hold: panelContents, with the content written
    // in the content window over it for the tabs written there.
    PanelContents pageContents(const std::vector<std::string> &titles) const;
    // Before a save: the headings written in the content window get ids,
    // unique against every panel's, tab's and content's.
    void giveHeadingIds(const std::vector<std::string> &titles);
    // Saves into the opened page's document, asking first where content
    // the user wrote would be dropped; askName asks for the file, otherwise
    // the opened file is the target. True when saved.
    bool saveIntoOpenedPage(bool askName);
    // The sentence naming the tabs whose written content a save drops, their
    // titles no longer in the box: the page's own (pageDropped) and what was
    // written for them in the content window. Empty when there are none.
    QString droppedContentSentence(const std::vector<std::string> &pageDropped) const;
    // The opened page's changes are all saved now (or there are none).
    void markSaved();
    // The close question itself (Save, Discard, Cancel): true when the
    // window may close, the work saved or discarded.
    bool askAboutWork();
    // Tells, in an error box, a font name or size text of either tab state
    // that would end the page's stylesheet; true when there is one, and then
    // nothing may be written.
    bool refusedForStylesheet() const;
    // The same for a title that would break the page, or a panel's content
    // the accessible page cannot hold (PageWriteError).
    bool refusedForContent() const;
    // Tells a failed save, and keeps a saved file among the recent pages.
    void reportSave(const SaveOutcome &outcome);
    void showFileName(const std::string &fileName);
    // Whether the page the window would write now is not m_keptPageText.
    bool hasUnsavedChanges() const;
    // Reads the recent pages from the settings and lists them in the menu.
    void loadRecentFiles();
    void rememberRecent(const std::string &fileName);
    void openRecent(const std::string &fileName);
    void clearRecentFiles();
    void storeRecentFiles();
    void fillRecentMenu();
    // A file name (local 8-bit bytes) as the user is shown it, on one line.
    static QString shownName(const std::string &fileName);
    // Tells in an error box that a command's own work ran out of memory;
    // doing says what the command was doing ("open ...", "save the page").
    static void tellOutOfMemory(const QString &doing);
    // The page the settings make now, or nothing when it could not be opened
    // again (too large for the reader), which an error box has told.
    std::optional<std::string> pageTextToWrite() const;

    // Shows panel's style in label; a size text that is not a whole number
    // keeps the label's size and, when reportBadSize, says so and puts the
    // focus into the panel's size box.
    void refreshPreview(QLabel *label, const TTabEditor *panel, bool reportBadSize);
    // Sets the label's font style named by the check box's "Tag" to its
    // checked state.
    static void switchStyle(QLabel *label, QObject *control);
    // Both labels' tooltips: each tab's text contrast and whether the tabs
    // are told apart by more than colour.
    void updateContrastTooltips();
    // The style a panel sets, as the page is to have it.
    TabStyle styleOf(const TTabEditor *panel) const;
    // Tell the user, once in the window's life, that the settings were not
    // stored (they hold until the program ends), or that their file is too
    // large to read and is left alone.
    void settingsNotStored(const std::string &reason);
    void settingsTooLarge();
    void tellSettingsOnce(const QString &message);

    // F10: opens the commands menu of "Save HTML..." wherever the focus is.
    QAction *m_commandsMenuKey = nullptr;
    // The font list, shared by both panels' font boxes.
    QAbstractItemModel *m_fontList = nullptr;
    bool m_shown = false;
    BrowserPreview m_browserPreview;
    UserSettings m_settings;
    bool m_settingsFailureTold = false;
    OpenDialog m_openDialog;
    // The page opened last (or saved since), with its document.
    std::optional<OpenedPage> m_opened;
    // The opened page's accessible options, which hold until the user picks others.
    std::optional<AccessibleOptions> m_openedOptions;
    // The titles box's lines, each shown title's bytes kept with its line.
    std::unique_ptr<TitlesBox> m_titlesBox;
    // The last match of panel contents, with the titles and the markup it
    // was made for; dropped when the titles box or the opened page changes.
    struct MatchedContents {
        std::vector<std::string> titles;
        PageMarkup markup;
        ContentMatch match;
    };
    mutable std::optional<MatchedContents> m_matched;
    // The page the window would write as it started, or as it was last
    // opened or saved: a change since is not saved anywhere yet.
    std::string m_keptPageText;
    // Set by the controls' change signals, cleared when a page is opened or
    // saved; it draws the caption's mark. An edit undone back to the saved
    // state leaves it set: only closing compares the page itself.
    bool m_changed = false;
    // The end of the session was answered with Discard: the close that ends
    // the program then does not ask again, unless the window changed since.
    bool m_endAgreed = false;
    bool m_askingToClose = false;
    std::function<bool()> m_contentWork;
    std::vector<std::string> m_recentFiles;
    // Last, so that it goes before the settings it keeps its place in.
    std::unique_ptr<ContentWindow> m_contentWindow;
};

}  // namespace velliton
