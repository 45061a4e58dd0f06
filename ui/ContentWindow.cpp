// The content window: the tabs' list following the titles box, the selected
// panel in the rich editor or the HTML view, and what the page takes from
// it. The editor's commands are in ContentCommands.cpp.

#include "ui/ContentWindow.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextBlock>
#include <QTextList>

#include <algorithm>
#include <charconv>

#include "content/ContentDocument.h"
#include "content/ContentFormats.h"
#include "content/ContentReader.h"
#include "content/ContentWriter.h"
#include "content/HeadingIds.h"
#include "document/OpenedPage.h"
#include "platform/MessageBox.h"
#include "ui/ContentEdit.h"

namespace velliton {
namespace {

// The window's place and size in the settings: "x y width height".
constexpr char kGeometryKey[] = "contentWindowGeometry";
constexpr int kGapBesideMain = 8;

// Parses the "x y width height" text that hideEvent writes: each of the four integers may have
// spaces before it, and nothing may follow the last one. For example, "10 20 700 500" gives
// QRect(10, 20, 700, 500), while "10 20 50 500" (width under 100) and "10 20 700 500 " (trailing
// space) both give nullopt.
std::optional<QRect> readGeometry(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    int values[4];
    const char *at = text->data();
    const char *end = at + text->size();
    for (int &value : values) {
        while (at < end && *at == ' ')
            ++at;
        // A missing value, a non-digit or a number outside int's range makes from_chars report an
        // error, which rejects the whole setting.
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    if (at != end || values[2] < 100 || values[3] < 100)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

// What a reading dropped, for the line above the HTML view and the question
// before converting.
QStringList describeLosses(const ContentLosses &losses)
{
    // The order is elements, then attributes, then addresses, then comments; callers join the
    // names with ", " into one sentence.
    QStringList names;
    for (const std::string &element : losses.elements)
        names << QStringLiteral("<%1>").arg(QString::fromStdString(element));
    for (const std::string &attribute : losses.attributes)
        names << ContentWindow::tr("the %1 attribute").arg(QString::fromStdString(attribute));
    for (const std::string &address : losses.addresses)
        names << ContentWindow::tr("the address \"%1\"").arg(QString::fromStdString(address));
    if (losses.comments)
        names << ContentWindow::tr("comments");
    return names;
}

}  // namespace

ContentWindow::ContentWindow(UserSettings &settings, PageContents pageContents, QWidget *parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_pageContents(std::move(pageContents))
{
    // setupUi must run first, since every later step uses the form's controls. showPanel runs
    // last; with no titles followed yet it finds no tab and leaves both editors empty.
    setupUi(this);
    edtHtml->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    splContent->setStretchFactor(1, 1);
    // The stretch factor on the second pane gives any extra width to the editor side rather than
    // the tabs list.
    splContent->setSizes({180, 540});
    lblKept->hide();
    btnConvert->hide();
    createCommands();
    connectHandlers();
    connectCommands();
    restoreGeometrySetting();
    showPanel();
    // Closing the main window closes this one too.
    if (parent)
        parent->installEventFilter(this);
}

bool ContentWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a hide the application makes itself, such as closing the main window, hides this
    // window. A spontaneous hide from the window system, such as minimizing, leaves it alone. The
    // event still goes on to the base filter.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous())
        hide();
    return QWidget::eventFilter(watched, event);
}

void ContentWindow::connectHandlers()
{
    // By the time this signal fires, the current row has already moved, but takeEdits writes into
    // m_shown, which is still the panel being left. Its edits are therefore saved to the right
    // panel before showPanel loads the new one.
    connect(lstTabs, &QListWidget::currentRowChanged, this, [this] {
        takeEdits();
        showPanel();
    });
    connect(chbHtmlView, &QCheckBox::toggled, this, &ContentWindow::htmlViewToggled);
    connect(btnConvert, &QPushButton::clicked, this, [this] { convertToRich(true); });
    // setUnsaved ignores these while a panel is loading or none is shown, so filling the editors
    // never counts as an edit.
    connect(edtRich->document(), &QTextDocument::contentsChanged, this, &ContentWindow::setUnsaved);
    connect(edtHtml, &QPlainTextEdit::textChanged, this, &ContentWindow::setUnsaved);
    connect(edtRich, &QTextEdit::currentCharFormatChanged, this, &ContentWindow::updateCommands);
    connect(edtRich, &QTextEdit::cursorPositionChanged, this, &ContentWindow::updateCommands);
    connect(edtRich, &QTextEdit::undoAvailable, this, &ContentWindow::updateUndoCommands);
    connect(edtRich, &QTextEdit::redoAvailable, this, [this] {
        forgetLostIdSteps();
        updateUndoCommands();
    });
    connect(edtRich->document(), &QTextDocument::undoCommandAdded, this, &ContentWindow::forgetLostIdSteps);


    // Every other tab's ids count as taken, except script-expression tabs. The shown tab is
    // skipped because its stored HTML may be behind the live document, whose own ids are added
    // below instead.
    edtRich->setTakenIds([this] {
        std::unordered_set<std::string> taken;
        for (std::size_t tab = 0; tab < m_panels.size(); ++tab) {
            if (static_cast<int>(tab) == m_shown || isScriptExpression(static_cast<int>(tab)))
                continue;
            for (std::string &id : HtmlIds(panelHtml(static_cast<int>(tab))))
                taken.insert(std::move(id));
        }
        for (std::string &id : ContentIds(*edtRich->document()))
            taken.insert(std::move(id));
        return taken;
    });
}

void ContentWindow::restoreGeometrySetting()
{
    if (const std::optional<QRect> kept = readGeometry(m_settings.value(kGeometryKey))) {
        resize(kept->size());
        move(kept->topLeft());
        // Marking the window placed keeps showEvent from moving it beside the main window over the
        // restored place.
        m_placed = true;
    }
}

void ContentWindow::showEvent(QShowEvent *event)
{
    // Runs on the first shown-by-code appearance only, when no kept geometry was restored.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        // Beside the main window, on its right, kept on its screen.
        if (const QWidget *main = parentWidget()) {
            QPoint at = main->frameGeometry().topRight() + QPoint(kGapBesideMain, 0);
            if (const QScreen *screen = main->screen()) {
                const QRect room = screen->availableGeometry();
                // Clamps the window into the screen's free area. For example, with room 0 to 1919,
                // a width of 800 and the main window's right edge at 1500, x becomes min(1508,
                // 1119) = 1119.
                at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
                at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - height())));
            }
            move(at);
        }
    }
    QWidget::showEvent(event);
}

void ContentWindow::hideEvent(QHideEvent *event)
{
    // The geometry is written on every hide in the format readGeometry parses, and only when it
    // differs from what is already stored.
    const QRect now(pos(), size());
    const std::string text = QStringLiteral("%1 %2 %3 %4")
                                 .arg(now.x())
                                 .arg(now.y())
                                 .arg(now.width())
                                 .arg(now.height())
                                 .toStdString();
    if (m_settings.value(kGeometryKey) != text)
        m_settings.setValue(kGeometryKey, text);
    QWidget::hideEvent(event);
}

void ContentWindow::followTitles(const std::vector<std::string> &titles)
{
    // Nothing changed, so no edits are taken and the live editor keeps its undo history.
    if (titles == m_titles && m_panels.size() == titles.size())
        return;
    takeEdits();
    // Each old panel's place stands in for its content, so that the match
    // tells where each panel went.
    PanelContents places;
    places.reserve(m_panels.size());
    // Each old panel is given its own index as its HTML, so the match result names the old index
    // directly. For example, if new tab 0 is matched with content "1", it takes old panel 1.
    for (std::size_t old = 0; old < m_panels.size(); ++old)
        places.emplace_back(PanelContent(std::to_string(old)));
    const ContentMatch match = MatchPanelContents(m_titles, places, titles);
    std::vector<Panel> panels(titles.size());
    std::vector<bool> taken(m_panels.size(), false);
    int shownNow = -1;
    for (std::size_t tab = 0; tab < titles.size(); ++tab) {
        if (!match.contents[tab])
            continue;
        const auto old = static_cast<std::size_t>(std::stoul(match.contents[tab]->html));
        panels[tab] = std::move(m_panels[old]);
        taken[old] = true;
        // shownNow follows the live panel to its new row, so the editor need not reload.
        if (static_cast<int>(old) == m_shown)
            shownNow = static_cast<int>(tab);
    }
    // A title cut, then pasted back, finds the content written for it.
    for (std::size_t old = 0; old < m_panels.size(); ++old)
        if (!taken[old] && m_panels[old].written)
            m_dropped.insert_or_assign(m_titles[old], std::move(m_panels[old]));
    // Only new tabs the match left empty can take a kept panel, and only one with exactly the same
    // title; that entry is then removed.
    for (std::size_t tab = 0; tab < titles.size() && !m_dropped.empty(); ++tab) {
        if (match.contents[tab])
            continue;
        if (const auto kept = m_dropped.find(titles[tab]); kept != m_dropped.end()) {
            panels[tab] = std::move(kept->second);
            m_dropped.erase(kept);
        }
    }
    m_panels = std::move(panels);
    m_titles = titles;

    // The row is read before the list changes. The blocker stops currentRowChanged from running
    // takeEdits and showPanel while m_panels is already rearranged and m_shown still holds the old
    // index.
    const int rowBefore = lstTabs->currentRow();
    {
        const QSignalBlocker blocker(lstTabs);
        // Surplus rows are deleted from the end; rows that remain have their text changed only
        // when it differs.
        for (int row = lstTabs->count(); row-- > static_cast<int>(titles.size());)
            delete lstTabs->takeItem(row);
        for (std::size_t tab = 0; tab < titles.size(); ++tab) {
            // One line per title; a break in one shows as the titles box shows it.
            const QString text = QString::fromStdString(titles[tab]).replace(QStringLiteral("\r\n"), QStringLiteral("\u2424"));
            if (static_cast<int>(tab) < lstTabs->count()) {
                if (lstTabs->item(static_cast<int>(tab))->text() != text)
                    lstTabs->item(static_cast<int>(tab))->setText(text);
            } else {
                lstTabs->addItem(text);
            }
        }
        // With no titles this is min(max(row, 0), -1) = -1, which clears the selection.
        const int row = shownNow >= 0 ? shownNow
                                       : std::min(std::max(rowBefore, 0), static_cast<int>(titles.size()) - 1);
        lstTabs->setCurrentRow(row);
    }
    // The placeholder is set again because it depends on the tab's index, which may have moved.
    if (shownNow >= 0) {
        // The same panel stays live, where it is now.
        m_shown = shownNow;
        edtRich->setPlaceholderText(QString::fromStdString(PlaceholderText(static_cast<std::size_t>(m_shown))));
    } else {
        m_shown = -1;
        showPanel();
    }
}

std::string ContentWindow::panelHtml(int tab) const
{
    const Panel &panel = m_panels[static_cast<std::size_t>(tab)];
    // A written panel's HTML is used even when empty, which stands for the placeholder. Otherwise
    // the page's content is used, and the result is an empty string when the page has nothing at
    // this index.
    if (panel.written)
        return panel.html;
    const PanelContents &page = m_pageContents(m_titles);
    const std::size_t at = static_cast<std::size_t>(tab);
    return at < page.size() && page[at] ? page[at]->html : std::string();
}

bool ContentWindow::isScriptExpression(int tab) const
{
    // Writing a panel replaces the page's content, so a written panel is never a script
    // expression.
    if (m_panels[static_cast<std::size_t>(tab)].written)
        return false;
    const PanelContents &page = m_pageContents(m_titles);
    const std::size_t at = static_cast<std::size_t>(tab);
    return at < page.size() && page[at] && page[at]->scriptExpression;
}

void ContentWindow::takeEdits() const
{
    // Nothing is taken while a panel is loading, so a reload's own changes are never stored as
    // edits. takeEdits is const, yet it writes through the mutable m_panels.
    if (m_shown < 0 || m_loading || static_cast<std::size_t>(m_shown) >= m_panels.size())
        return;
    Panel &panel = m_panels[static_cast<std::size_t>(m_shown)];
    if (stkEditor->currentWidget() == edtRich) {
        QTextDocument *document = edtRich->document();
        // Only a modified document is written, so a panel nobody touched keeps the page's exact
        // bytes.
        if (document->isModified()) {
            // Everything deleted but the list's bullet: the editor shows the
            // placeholder, and so does the page.
            const QTextBlock only = document->begin();
            const bool bareItem = document->isEmpty() && only.textList() &&
                                  !only.blockFormat().hasProperty(kContentId) &&
                                  !only.textList()->format().hasProperty(kContentId);
            // typed is set to false so that giveHeadingIds may later rewrite this HTML with ids.
            panel.html = bareItem ? std::string() : WriteContent(*document);
            panel.written = true;
            panel.typed = false;
            document->setModified(false);
        }
    } else if (!edtHtml->isReadOnly() && edtHtml->document()->isModified()) {
        // The typed text's lines end as the HTML's did.
        const std::string before = panelHtml(m_shown);
        // If the earlier HTML had any "\r\n", every typed line ends with "\r\n"; otherwise each
        // ends with "\n".
        const QString lineEnd = before.find("\r\n") != std::string::npos ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString text = edtHtml->document()->toRawText();
        // toRawText separates lines with U+2029, which must not reach the HTML.
        text.replace(QChar(0x2029), lineEnd);
        panel.html = text.toStdString();
        panel.written = true;
        panel.typed = true;
        edtHtml->document()->setModified(false);
    }
}

void ContentWindow::showPanel()
{
    const int tab = currentTab();
    // m_shown stays -1 and m_loading stays true until the end, so the signals from clearing and
    // filling the editors neither mark the page unsaved nor trigger takeEdits.
    m_shown = -1;
    m_loading = true;
    // The editor's document is made anew, with no steps to undo.
    m_idSteps.clear();
    QTextDocument *document = edtRich->document();
    bool html = false;
    bool readOnly = false;
    ContentRead read;
    std::string text;
    if (tab < 0) {
        document->clear();
        edtHtml->clear();
        edtRich->setPlaceholderText({});
    } else {
        text = panelHtml(tab);
        edtRich->setPlaceholderText(QString::fromStdString(PlaceholderText(static_cast<std::size_t>(tab))));
        readOnly = isScriptExpression(tab);
        html = readOnly || m_panels[static_cast<std::size_t>(tab)].htmlView;
        if (!readOnly) {
            read = ReadContent(text, *document);
            // Content the rich editor cannot read, or cannot keep whole, forces the HTML view. The
            // rich document is cleared so it holds nothing half-read.
            if (!read.error.empty() || !read.losses.empty()) {
                html = true;
                document->clear();
            } else {
                edtRich->drawImageBoxes();
            }
        } else {
            document->clear();
        }
        // The load is marked unmodified so the next takeEdits does not write it back.
        document->setModified(false);
    }
    if (html) {
        edtHtml->setPlainText(QString::fromStdString(text));
        edtHtml->setReadOnly(readOnly);
        edtHtml->document()->setModified(false);
        stkEditor->setCurrentWidget(edtHtml);
    } else {
        stkEditor->setCurrentWidget(edtRich);
    }
    // The read result is passed only when HTML is shown, because the explanatory line belongs to
    // the HTML view.
    showAsHtml(text, html ? &read : nullptr, readOnly);
    {
        // Blocked so that setting the box does not run htmlViewToggled.
        const QSignalBlocker blocker(chbHtmlView);
        chbHtmlView->setChecked(html);
        chbHtmlView->setEnabled(tab >= 0 && !readOnly);
    }
    edtRich->setEnabled(tab >= 0);
    m_shown = tab;
    m_loading = false;
    updateCommands();
}

void ContentWindow::showAsHtml(const std::string &, const ContentRead *read, bool readOnly)
{
    QString line;
    bool convert = false;
    // The checks run in a fixed order: read-only, then read error, then losses. The Convert button
    // appears only for losses, since HTML with an error cannot be converted.
    if (readOnly) {
        line = tr("This tab's content is a script expression, which only the classic markup holds: it is shown "
                  "as written and cannot be edited here.");
    } else if (read && !read->error.empty()) {
        line = tr("The rich editor cannot read this HTML: %1").arg(QString::fromStdString(read->error));
    } else if (read && !read->losses.empty()) {
        line = tr("The rich editor cannot keep %1. The HTML is kept exactly as written until you change it.")
                   .arg(describeLosses(read->losses).join(QStringLiteral(", ")));
        convert = true;
    }
    lblKept->setText(line);
    lblKept->setVisible(!line.isEmpty());
    btnConvert->setVisible(convert);
}

void ContentWindow::htmlViewToggled(bool on)
{
    const int tab = currentTab();
    if (tab < 0 || m_loading)
        return;
    // Rich edits are taken into the HTML before the panel switches to the HTML view and is shown
    // again from that HTML.
    takeEdits();
    if (on) {
        m_panels[static_cast<std::size_t>(tab)].htmlView = true;
        showPanel();
        return;
    }
    // If the conversion fails or the user declines, the box goes back to checked without running
    // this handler again.
    if (!convertToRich(true)) {
        const QSignalBlocker blocker(chbHtmlView);
        chbHtmlView->setChecked(true);
    }
}

bool ContentWindow::convertToRich(bool ask)
{
    const int tab = currentTab();
    if (tab < 0 || isScriptExpression(tab))
        return false;
    // Taking edits first means the HTML just typed is what gets read.
    takeEdits();
    const std::string text = panelHtml(tab);
    QTextDocument *document = edtRich->document();
    // m_loading keeps the document's change signals from marking the page unsaved while it is
    // rebuilt. The recorded id steps are cleared because the rebuilt document has no undo history.
    m_loading = true;
    m_idSteps.clear();
    const ContentRead read = ReadContent(text, *document);
    m_loading = false;
    if (!read.error.empty()) {
        document->clear();
        ShowErrorMessage(tr("The rich editor cannot read this HTML:\n%1").arg(QString::fromStdString(read.error)).toStdString());
        return false;
    }
    if (!read.losses.empty()) {
        const QString question = tr("Converting this tab's content to rich text drops what the rich editor cannot "
                                    "keep:\n%1\nConvert it all the same?")
                                     .arg(describeLosses(read.losses).join(QStringLiteral(", ")));
        // With ask false, losses are dropped without a question.
        if (ask && !AskQuestion(question.toStdString())) {
            m_loading = true;
            document->clear();
            m_loading = false;
            return false;
        }
    }
    // While m_shown is -1, nothing triggered by the switch can take edits or mark the page
    // unsaved.
    m_shown = -1;
    m_panels[static_cast<std::size_t>(tab)].htmlView = false;
    edtRich->drawImageBoxes();
    stkEditor->setCurrentWidget(edtRich);
    showAsHtml(text, nullptr, false);
    {
        const QSignalBlocker blocker(chbHtmlView);
        chbHtmlView->setChecked(false);
    }
    // What was converted is a change: the panel is written from the
    // document. Bytes the rich editor keeps whole stay as they were typed.
    document->setModified(!read.losses.empty());
    m_shown = tab;
    // This runs after m_shown is set again, because setUnsaved does nothing while m_shown is
    // negative.
    if (!read.losses.empty())
        setUnsaved();
    updateCommands();
    edtRich->setFocus();
    return true;
}

void ContentWindow::writeOver(PanelContents &contents) const
{
    takeEdits();
    // New entries from the resize are empty. Tabs not written here keep whatever contents already
    // holds for them.
    if (contents.size() < m_panels.size())
        contents.resize(m_panels.size());
    for (std::size_t tab = 0; tab < m_panels.size(); ++tab) {
        const Panel &panel = m_panels[tab];
        if (!panel.written)
            continue;
        if (panel.html.empty())
            contents[tab].reset();
        else
            contents[tab] = PanelContent(panel.html);
    }
}

bool ContentWindow::used() const
{
    // Edits are taken first, so a modified live document counts as written.
    takeEdits();
    for (const Panel &panel : m_panels)
        if (panel.written)
            return true;
    return false;
}

void ContentWindow::setUnsaved()
{
    if (m_loading || m_shown < 0 || m_unsaved)
        return;
    // The signal is sent only when the state changes from saved to unsaved.
    m_unsaved = true;
    emit unsavedContentChanged(true);
}

std::vector<std::string> ContentWindow::droppedTitles() const
{
    std::vector<std::string> titles;
    // Kept panels emptied to the placeholder are left out. The list is sorted because the map's
    // order is unspecified.
    for (const auto &[title, panel] : m_dropped)
        if (!panel.html.empty())
            titles.push_back(title);
    std::ranges::sort(titles);
    return titles;
}

void ContentWindow::markSaved()
{
    // What was written for removed titles went with a save that said so.
    m_dropped.clear();
    if (!m_unsaved)
        return;
    m_unsaved = false;
    emit unsavedContentChanged(false);
}

void ContentWindow::startOver()
{
    // With m_shown at -1, nothing reads the live editor into the freshly reset panels.
    m_shown = -1;
    for (Panel &panel : m_panels)
        panel = Panel{};
    m_dropped.clear();
    markSaved();
    showPanel();
}

void ContentWindow::refresh()
{
    // Edits are taken first, so content written in the selected panel survives the reload.
    takeEdits();
    showPanel();
}

void ContentWindow::giveHeadingIds(std::unordered_set<std::string> &taken, std::string_view prefix)
{
    takeEdits();
    for (std::size_t tab = 0; tab < m_panels.size(); ++tab) {
        Panel &panel = m_panels[tab];
        // HTML typed as HTML keeps its bytes; only the rich editor's own gets ids.
        if (!panel.written || panel.typed || panel.html.empty())
            continue;
        // The shown rich panel gets its ids in the live document, so the editor shows them. The
        // undo steps the ids added are recorded, but only when at least one id was given.
        if (static_cast<int>(tab) == m_shown && stkEditor->currentWidget() == edtRich) {
            const bool loading = m_loading;
            // The previous m_loading value is kept and restored, so the id changes neither mark
            // the page unsaved nor reach takeEdits, whatever state the caller was in.
            m_loading = true;
            const int before = edtRich->document()->availableUndoSteps();
            if (!AssignHeadingIds(*edtRich->document(), taken, prefix).empty()) {
                panel.html = WriteContent(*edtRich->document());
                m_idSteps.push_back({before, edtRich->document()->availableUndoSteps()});
            }
            // The document now matches panel.html, so it is marked unmodified.
            edtRich->document()->setModified(false);
            m_loading = loading;
            continue;
        }
        ContentDocument scratch;
        // Any other panel is read into a scratch document. Its HTML is rewritten only when at
        // least one id was given.
        ReadContent(panel.html, scratch);
        if (!AssignHeadingIds(scratch, taken, prefix).empty())
            panel.html = WriteContent(scratch);
    }
}

int ContentWindow::currentTab() const
{
    const int row = lstTabs->currentRow();
    // A row past m_panels, or no row at all, gives -1.
    return row >= 0 && static_cast<std::size_t>(row) < m_panels.size() ? row : -1;
}

void ContentWindow::selectTab(int tab) { lstTabs->setCurrentRow(tab); }

std::string ContentWindow::currentHtml() const
{
    takeEdits();
    const int tab = currentTab();
    // With no tab selected this is an empty string.
    return tab < 0 ? std::string() : panelHtml(tab);
}

}  // namespace velliton
