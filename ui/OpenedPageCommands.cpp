// The opened page's commands: opening a page (by name, from the recent list
// or dropped on the window), saving into its document after asking where
// content would be dropped, and the list of recent pages.

#include "ui/fMain.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include "files/TerminationSignals.h"
#include "document/FragmentEdit.h"
#include "document/OpenedPage.h"
#include "page/PageFile.h"
#include "page/PageMarkup.h"
#include "platform/ApplicationTitle.h"
#include "platform/FontList.h"
#include "platform/MessageBox.h"
#include "platform/ShownBytes.h"
#include "content/HeadingIds.h"
#include "page/AccessiblePage.h"
#include "ui/BusyCursor.h"
#include "ui/ContentWindow.h"
#include "ui/frmTabEditor.h"

namespace velliton {
namespace {

// The pages opened or saved last, kept as a list in the settings file.
constexpr char kRecentFilesSection[] = "RecentFiles";
constexpr std::size_t kRecentFilesMax = 8;

// The name as a full path, so that it still names the file when the working
// folder changes.
std::string absoluteName(const std::string &fileName)
{
    if (fileName.starts_with('/'))
        return fileName;
    std::string folder(4096, '\0');
    if (!::getcwd(folder.data(), folder.size()))
        return fileName;
    folder.resize(folder.find('\0'));
    return folder + (folder.ends_with('/') ? "" : "/") + fileName;
}

// The first local file named *.html or *.htm among dropped data, or empty:
// dropped text, and any other file, is not a page to open.
std::string pageFileIn(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
            return QFile::encodeName(path).toStdString();
    }
    return {};
}

}  // namespace

// Control characters (a line break, a tab) show as \xHH, so that a name
// keeps to one line of a menu, a caption or a box.
QString TMain::shownName(const std::string &fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(escapeControls(fileName)));
}

void TMain::acceptPageDrops()
{
    setAcceptDrops(true);
    // Controls that take drops themselves get them first; the window looks
    // at each before they do.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control->acceptDrops())
            control->installEventFilter(this);
    }
    Memo1->viewport()->installEventFilter(this);
}

const ContentMatch &TMain::panelContents(const std::vector<std::string> &titles) const
{
    const PageMarkup markup = pageMarkup();
    if (!m_matched || m_matched->markup != markup || m_matched->titles != titles)
        m_matched = MatchedContents{titles, markup,
                                    m_opened ? KeepPanelContents(m_opened->page, markup, titles) : ContentMatch{}};
    return m_matched->match;
}

PanelContents TMain::pageContents(const std::vector<std::string> &titles) const
{
    PanelContents contents = panelContents(titles).contents;
    if (m_contentWindow) {
        m_contentWindow->followTitles(titles);
        m_contentWindow->writeOver(contents);
    }
    return contents;
}

void TMain::giveHeadingIds(const std::vector<std::string> &titles)
{
    if (!m_contentWindow || !m_contentWindow->used())
        return;
    const std::string prefix = accessibleOptions().idPrefix;
    const std::vector<std::string> tabIds = PanelIds(titles, prefix);
    std::unordered_set<std::string> taken(tabIds.begin(), tabIds.end());
    for (const std::optional<PanelContent> &content : pageContents(titles))
        if (content && !content->scriptExpression)
            for (std::string &id : HtmlIds(content->html))
                taken.insert(std::move(id));
    m_contentWindow->giveHeadingIds(taken, prefix);
}

bool TMain::holdsUnsavedContent() const { return m_contentWindow && m_contentWindow->holdsUnsavedContent(); }

void TMain::showContentWindow()
{
    if (!m_contentWindow) {
        m_contentWindow = std::make_unique<ContentWindow>(
            m_settings, [this](const std::vector<std::string> &titles) -> const PanelContents & {
                return panelContents(titles).contents;
            },
            this);
        // The main window's commands work from it too.
        m_contentWindow->addActions({actSavePage, actSave, actCopyPage, actShowInBrowser, actOpen});
        // Content written there is work that exists nowhere else until saved.
        setContentWorkHook([this] { return holdsUnsavedContent(); });
        connect(m_contentWindow.get(), &ContentWindow::unsavedContentChanged, this, [this](bool unsaved) {
            if (unsaved)
                noteChange();
        });
        connect(Memo1, &QPlainTextEdit::textChanged, m_contentWindow.get(),
                [this] { m_contentWindow->followTitles(titles()); });
        // The accessible markup holds no script expression: such a panel changes.
        connect(actAccessibleMarkup, &QAction::toggled, m_contentWindow.get(), &ContentWindow::refresh);
        m_contentWindow->followTitles(titles());
    }
    m_contentWindow->show();
    m_contentWindow->raise();
    m_contentWindow->activateWindow();
}

QString TMain::droppedContentSentence(const std::vector<std::string> &pageDropped) const
{
    std::vector<std::string> titles = pageDropped;
    if (m_contentWindow)
        for (std::string &title : m_contentWindow->droppedTitles())
            if (std::ranges::find(titles, title) == titles.end())
                titles.push_back(std::move(title));
    if (titles.empty())
        return {};
    QStringList names;
    for (const std::string &title : titles)
        names << QStringLiteral("\"%1\"").arg(QString::fromStdString(title));
    return tr("Saving drops what you wrote in the panels of these tabs: %1.\nTheir titles are no longer in "
              "the titles box.")
        .arg(names.join(QStringLiteral(", ")));
}

bool TMain::saveIntoOpenedPage(bool askName)
{
    if (refusedForStylesheet() || refusedForContent())
        return false;
    const std::vector<std::string> now = titles();
    giveHeadingIds(now);
    ContentMatch match = panelContents(now);
    match.contents = pageContents(now);
    const PageValues values{pageMarkup(), styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected), now,
                            accessibleOptions(), match.contents};
    const FragmentWrite fragment = EditFragment(m_opened->document, m_opened->page, values);
    QStringList dropped;
    if (const QString sentence = droppedContentSentence(match.dropped); !sentence.isEmpty())
        dropped << sentence;
    if (!match.expressions.empty()) {
        QStringList names;
        for (const std::string &title : match.expressions)
            names << QStringLiteral("\"%1\"").arg(QString::fromStdString(title));
        dropped << tr("Saving drops the script expressions written in the panels of these tabs: %1.\nThe accessible "
                      "markup holds HTML only.")
                       .arg(names.join(QStringLiteral(", ")));
    }
    // A change of structure writes the fragment anew, without the author's
    // own bytes this version does not write.
    if (!fragment.dropped.empty()) {
        QStringList kinds;
        for (const std::string &kind : fragment.dropped)
            kinds << QString::fromStdString(kind);
        dropped << tr("Saving writes the page anew and drops what was edited by hand: %1.")
                       .arg(kinds.join(QStringLiteral("; ")));
    }
    if (!dropped.isEmpty()
        && !AskQuestion((dropped.join(QStringLiteral("\n")) + tr("\nSave all the same?")).toStdString()))
        return false;
    const std::string page = pageText();
    std::optional<BusyCursor> busy;
    const SaveOutcome outcome = SavePageInto(*m_opened, fragment, [this, &busy, askName] {
        std::optional<std::string> name = askName ? dSave.execute() : std::optional(m_opened->fileName);
        if (name)
            busy.emplace(m_opened->document.size());
        return name;
    });
    busy.reset();
    if (outcome.status == SaveOutcome::Status::Saved) {
        m_opened->page.titles = now;
        m_opened->page.contents = std::move(match.contents);
        m_opened->page.markup = pageMarkup();
        m_matched.reset();
        m_keptPageText = page;
        showFileName(outcome.fileName);
        markSaved();
    }
    reportSave(outcome);
    return outcome.status == SaveOutcome::Status::Saved;
}

void TMain::reportSave(const SaveOutcome &outcome)
{
    if (outcome.status == SaveOutcome::Status::Saved)
        rememberRecent(outcome.fileName);
    // A signal to end the program that stopped the save ends the window next,
    // with the file as it was: there is nothing to tell.
    if (outcome.status != SaveOutcome::Status::Failed || TerminationSignalPending())
        return;
    // A page refused before a file was asked for has no name to tell.
    if (outcome.fileName.empty()) {
        ShowErrorMessage(tr("The page could not be saved:\n%1").arg(QString::fromLocal8Bit(outcome.error)).toStdString());
        return;
    }
    const std::string text = tr("The page could not be saved as \"%1\":\n%2")
                                 .arg(shownName(outcome.fileName), QString::fromLocal8Bit(outcome.error))
                                 .toStdString();
    // The file holds another program's change: the window may show it instead.
    if (!outcome.changedElsewhere)
        ShowErrorMessage(text);
    else if (ShowErrorOffering(text, tr("Open Again").toStdString()))
        openPage(outcome.fileName);
}

void TMain::openWithDialog()
{
    if (const std::optional<std::string> fileName = m_openDialog.execute())
        openPage(*fileName);
}

bool TMain::openPage(const std::string &fileName)
try {
    const std::string name = absoluteName(fileName);
    const auto open = [&name](BrokenTexts broken) {
        struct stat info;
        const BusyCursor busy(::stat(name.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0);
        OpenResult read = OpenPageFile(name, broken);
        // The parser's tree is freed; glibc would keep its pages (a 10 MB
        // document would leave the window some 200 MB larger).
        malloc_trim(0);
        return read;
    };
    OpenResult result = open(BrokenTexts::Refused);
    if (!result.opened) {
        const std::string text = tr("No page could be opened from \"%1\":\n%2")
                                     .arg(shownName(fileName), QString::fromLocal8Bit(result.error))
                                     .toStdString();
        // A tab's text the script does not parse around (a quote in it not
        // escaped) can be taken as the author typed it, and saved mended.
        if (!result.takenAsWritten) {
            ShowErrorMessage(text);
            return false;
        }
        if (!ShowErrorOffering(text, tr("Open with the Text as Written").toStdString()))
            return false;
        result = open(BrokenTexts::TakenAsWritten);
        if (!result.opened) {
            ShowErrorMessage(tr("No page could be opened from \"%1\":\n%2")
                                 .arg(shownName(fileName), QString::fromLocal8Bit(result.error))
                                 .toStdString());
            return false;
        }
    }
    // The window's own changes would go with the page it shows now.
    if (hasUnsavedChanges() &&
        !AskQuestion(tr("Opening \"%1\" drops the changes made in this window that are not saved.\nOpen it all the "
                        "same?")
                         .arg(shownName(fileName))
                         .toStdString()))
        return false;
    m_opened = std::move(result.opened);
    m_matched.reset();
    // The caption first: showing the page sets the change flag, and the
    // caption must have the mark's place by then.
    showFileName(name);
    showPage(m_opened->page);
    if (m_contentWindow)
        m_contentWindow->startOver();
    dSave.offerFile(name);
    rememberRecent(name);
    m_keptPageText = pageText();
    markSaved();
    if (m_opened->page.fragmentCount > 1)
        ShowMessage(tr("\"%1\" holds %2 pages of tabs; the first one was opened, and saving changes only that one.")
                        .arg(shownName(name))
                        .arg(m_opened->page.fragmentCount)
                        .toStdString());
    return true;
} catch (const std::bad_alloc &) {
    tellOutOfMemory(TMain::tr("open \"%1\"").arg(shownName(fileName)));
    return false;
}

bool TMain::hasUnsavedChanges() const { return pageText() != m_keptPageText; }

void TMain::showPage(const ReadPage &page)
{
    // A family this system lacks joins the font list both boxes share.
    for (const TabStyle *style : {&page.nonSelected.style, &page.selected.style}) {
        if (!style->FontName.empty())
            AddFontName(m_fontList, QString::fromStdString(style->FontName));
    }
    TabEditor_NonSelected->setTabStyle(page.nonSelected.style);
    TabEditor_Selected->setTabStyle(page.selected.style);
    // The page's markup holds for this window; the user's choice stays stored.
    actAccessibleMarkup->setChecked(page.markup == PageMarkup::Accessible);
    // So do its accessible page's options, until the user picks others.
    m_openedOptions = page.options;
    m_titlesBox->show(page.titles);

    refreshPreview(lblSelected, TabEditor_Selected, false);
    refreshPreview(lblNonSelected, TabEditor_NonSelected, false);
    // Each label's bold, italic and underline as its panel's boxes have them.
    const std::pair<QLabel *, TTabEditor *> previews[] = {{lblSelected, TabEditor_Selected},
                                                          {lblNonSelected, TabEditor_NonSelected}};
    for (const auto &[label, panel] : previews)
        for (QObject *box : {panel->chbBold, panel->chbItalic, panel->chbUnderline})
            switchStyle(label, box);
}

void TMain::showFileName(const std::string &fileName)
{
    const std::size_t slash = fileName.rfind('/');
    // "[*]" in a caption is Qt's place for the modified mark, after the
    // name; doubled, as in a name, it shows as it is.
    setWindowTitle(QStringLiteral("%1[*] - %2")
                       .arg(shownName(slash == std::string::npos ? fileName : fileName.substr(slash + 1))
                                .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")),
                            QString::fromStdString(ApplicationTitle())));
}

void TMain::rememberRecent(const std::string &fileName)
{
    std::erase(m_recentFiles, fileName);
    m_recentFiles.insert(m_recentFiles.begin(), fileName);
    if (m_recentFiles.size() > kRecentFilesMax)
        m_recentFiles.resize(kRecentFilesMax);
    storeRecentFiles();
}

void TMain::openRecent(const std::string &fileName)
{
    struct stat info;
    if (::stat(fileName.c_str(), &info) != 0 && errno == ENOENT) {
        std::erase(m_recentFiles, fileName);
        storeRecentFiles();
        ShowMessage(tr("\"%1\" is no longer there; it was taken off the recent pages.")
                        .arg(shownName(fileName))
                        .toStdString());
        return;
    }
    openPage(fileName);
}

void TMain::storeRecentFiles()
{
    m_settings.setFileNames(kRecentFilesSection, m_recentFiles);
    fillRecentMenu();
}

void TMain::fillRecentMenu()
{
    // The entries may be rebuilt from one of their own handlers: each goes later.
    for (QAction *action : mnuOpenRecent->actions()) {
        mnuOpenRecent->removeAction(action);
        if (action != actClearRecent)
            action->deleteLater();
    }
    for (const std::string &fileName : m_recentFiles) {
        QString text = shownName(fileName);
        auto *entry = new QAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")), mnuOpenRecent);
        connect(entry, &QAction::triggered, this, [this, fileName] { openRecent(fileName); });
        mnuOpenRecent->addAction(entry);
    }
    mnuOpenRecent->addSeparator();
    mnuOpenRecent->addAction(actClearRecent);
    actClearRecent->setEnabled(!m_recentFiles.empty());
}

void TMain::loadRecentFiles()
{
    m_recentFiles = m_settings.fileNames(kRecentFilesSection, kRecentFilesMax);
    fillRecentMenu();
}

void TMain::clearRecentFiles()
{
    m_recentFiles.clear();
    storeRecentFiles();
}

bool TMain::takePageDrop(QDropEvent *event)
{
    const std::string fileName = pageFileIn(event->mimeData());
    if (fileName.empty())
        return false;
    event->acceptProposedAction();
    // Opened once the drop is over: the source of the drag waits for it to
    // end, and an error box must not keep it waiting.
    if (event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, fileName] { openPage(fileName); });
    return true;
}

void TMain::dragEnterEvent(QDragEnterEvent *event) { takePageDrop(event); }

void TMain::dragMoveEvent(QDragMoveEvent *event) { takePageDrop(event); }

void TMain::dropEvent(QDropEvent *event) { takePageDrop(event); }

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (takePageDrop(static_cast<QDropEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velliton
