// The content window: the tabs' list following the titles box, the selected
// panel in the rich editor or the HTML view, and the editor's commands.

#include "ui/ContentWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHideEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <charconv>

#include "content/ContentAddress.h"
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
constexpr int kQuoteMargin = 40;

const QColor kLinkColor(0x00, 0x00, 0xee);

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

// Each character format of the cursor's selection changed by edit, objects
// (images, id anchors) left alone.
template <typename Edit>
void editFragments(QTextCursor cursor, const Edit &edit)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *document = cursor.document();
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to || fragment.charFormat().objectType() != QTextFormat::NoObject)
                continue;
            QTextCharFormat format = fragment.charFormat();
            edit(format);
            runs.push_back({from, to, format});
        }
    }
    cursor.beginEditBlock();
    for (const Run &run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}

// The whole of the link the cursor stands in, selected.
QTextCursor linkUnder(QTextCursor cursor)
{
    const QTextBlock block = cursor.block();
    const QString href = cursor.charFormat().anchorHref();
    if (href.isEmpty())
        return cursor;
    int from = cursor.position();
    int to = from;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().anchorHref() != href)
            continue;
        const int start = fragment.position();
        const int stop = start + fragment.length();
        if (stop >= from && start <= to) {
            from = std::min(from, start);
            to = std::max(to, stop);
        }
    }
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace

ContentWindow::ContentWindow(UserSettings &settings, PageContents pageContents, QWidget *parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_pageContents(std::move(pageContents))
{
    setupUi(this);
    edtHtml->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    splContent->setStretchFactor(1, 1);
    splContent->setSizes({180, 540});
    lblKept->hide();
    btnConvert->hide();
    createCommands();
    connectHandlers();
    restoreGeometrySetting();
    showPanel();
    // Closing the main window closes this one too.
    if (parent)
        parent->installEventFilter(this);
}

bool ContentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous())
        hide();
    return QWidget::eventFilter(watched, event);
}

void ContentWindow::createCommands()
{
    // Each command works from the keyboard wherever the focus is in the
    // window, and shows its shortcut in its tooltip.
    const auto command = [this](const QString &text, const QString &shortText, const QKeySequence &shortcut = {},
                                bool checkable = false) {
        auto *action = new QAction(text, this);
        action->setIconText(shortText);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(checkable);
        action->setToolTip(shortcut.isEmpty()
                               ? text
                               : QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
        addAction(action);
        m_richCommands << action;
        return action;
    };
    actParagraph = command(tr("Paragraph"), tr("P"), QKeySequence(Qt::CTRL | Qt::Key_0));
    actHeading2 = command(tr("Heading 2"), tr("H2"), QKeySequence(Qt::CTRL | Qt::Key_2));
    actHeading3 = command(tr("Heading 3"), tr("H3"), QKeySequence(Qt::CTRL | Qt::Key_3));
    actHeading4 = command(tr("Heading 4"), tr("H4"), QKeySequence(Qt::CTRL | Qt::Key_4));
    actBold = command(tr("Bold"), tr("B"), QKeySequence(Qt::CTRL | Qt::Key_B), true);
    actItalic = command(tr("Italic"), tr("I"), QKeySequence(Qt::CTRL | Qt::Key_I), true);
    actUnderline = command(tr("Underline"), tr("U"), QKeySequence(Qt::CTRL | Qt::Key_U), true);
    actStrike = command(tr("Strikethrough"), tr("S"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), true);
    actCode = command(tr("Code"), tr("Code"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), true);
    actLink = command(tr("Link..."), tr("Link"), QKeySequence(Qt::CTRL | Qt::Key_K));
    actBulletList = command(tr("Bulleted List"), tr("List"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), true);
    actNumberList = command(tr("Numbered List"), tr("1. List"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), true);
    actQuote = command(tr("Quote"), tr("Quote"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), true);
    actRule = command(tr("Horizontal Rule"), tr("Rule"));
    actImage = command(tr("Image..."), tr("Image"));
    actTable = command(tr("Insert Table..."), tr("Table"));
    actAddRow = command(tr("Add Row"), tr("+Row"));
    actRemoveRow = command(tr("Remove Row"), tr("-Row"));
    actAddColumn = command(tr("Add Column"), tr("+Col"));
    actRemoveColumn = command(tr("Remove Column"), tr("-Col"));
    actHeaderRow = command(tr("Header Row"), tr("Header"), {}, true);
    actUndo = command(tr("Undo"), tr("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRedo = command(tr("Redo"), tr("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    actPastePlain = command(tr("Paste as Plain Text"), tr("Plain Paste"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    actClearFormatting =
        command(tr("Clear Formatting"), tr("Clear"), QKeySequence(Qt::CTRL | Qt::Key_Backslash));

    // Three rows of buttons: text, blocks and insertions, tables and the
    // clipboard. A row never hides buttons behind its overflow arrow, which
    // the keyboard cannot reach: the editor is kept at least as wide as
    // the widest row, in every language.
    tbrEditor = new QToolBar(tr("Formatting"), this);
    tbrEditor->setObjectName(QStringLiteral("tbrEditor"));
    auto *tbrInsert = new QToolBar(tr("Insert"), this);
    tbrInsert->setObjectName(QStringLiteral("tbrInsert"));
    auto *tbrTable = new QToolBar(tr("Table"), this);
    tbrTable->setObjectName(QStringLiteral("tbrTable"));
    const std::pair<QToolBar *, std::vector<QAction *>> rows[] = {
        {tbrEditor,
         {actParagraph, actHeading2, actHeading3, actHeading4, nullptr, actBold, actItalic, actUnderline, actStrike,
          actCode, actLink}},
        {tbrInsert,
         {actBulletList, actNumberList, actQuote, nullptr, actRule, actImage, actTable, nullptr, actUndo, actRedo}},
        {tbrTable,
         {actAddRow, actRemoveRow, actAddColumn, actRemoveColumn, actHeaderRow, nullptr, actPastePlain,
          actClearFormatting}}};
    int row = 0;
    for (const auto &[bar, actions] : rows) {
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (QAction *action : actions) {
            if (!action) {
                bar->addSeparator();
                continue;
            }
            bar->addAction(action);
            QWidget *button = bar->widgetForAction(action);
            button->setAccessibleName(action->text().remove(QStringLiteral("...")));
            // Reachable with Tab, as every control is.
            button->setFocusPolicy(Qt::TabFocus);
        }
        bar->setMinimumWidth(bar->sizeHint().width());
        editorLayout->insertWidget(row++, bar);
    }

    QList<QKeySequence> keys;
    for (const QAction *action : std::as_const(m_richCommands))
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    edtRich->setCommandKeys(keys);
    edtRich->setUndoCommands(actUndo, actRedo);
    setTabOrder(lstTabs, chbHtmlView);
}

void ContentWindow::connectHandlers()
{
    connect(lstTabs, &QListWidget::currentRowChanged, this, [this] {
        takeEdits();
        showPanel();
    });
    connect(chbHtmlView, &QCheckBox::toggled, this, &ContentWindow::htmlViewToggled);
    connect(btnConvert, &QPushButton::clicked, this, [this] { convertToRich(true); });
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

    connect(actParagraph, &QAction::triggered, this, [this] { setBlockKind(0); });
    connect(actHeading2, &QAction::triggered, this, [this] { setBlockKind(2); });
    connect(actHeading3, &QAction::triggered, this, [this] { setBlockKind(3); });
    connect(actHeading4, &QAction::triggered, this, [this] { setBlockKind(4); });
    for (QAction *action : {actBold, actItalic, actUnderline, actStrike, actCode})
        connect(action, &QAction::triggered, this, [this, action] { toggleCharFormat(action); });
    connect(actLink, &QAction::triggered, this, &ContentWindow::editLink);
    connect(actBulletList, &QAction::triggered, this, [this] { toggleList(QTextListFormat::ListDisc); });
    connect(actNumberList, &QAction::triggered, this, [this] { toggleList(QTextListFormat::ListDecimal); });
    connect(actQuote, &QAction::triggered, this, &ContentWindow::toggleQuote);
    connect(actRule, &QAction::triggered, this, &ContentWindow::insertRule);
    connect(actImage, &QAction::triggered, this, &ContentWindow::insertImage);
    connect(actTable, &QAction::triggered, this, &ContentWindow::insertTable);
    for (QAction *action : {actAddRow, actRemoveRow, actAddColumn, actRemoveColumn, actHeaderRow})
        connect(action, &QAction::triggered, this, [this, action] { changeTable(action); });
    connect(actUndo, &QAction::triggered, this, &ContentWindow::undo);
    connect(actRedo, &QAction::triggered, this, &ContentWindow::redo);
    connect(actPastePlain, &QAction::triggered, edtRich, &ContentEdit::pastePlainText);
    connect(actClearFormatting, &QAction::triggered, this, &ContentWindow::clearFormatting);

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
        m_placed = true;
    }
}

void ContentWindow::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        // Beside the main window, on its right, kept on its screen.
        if (const QWidget *main = parentWidget()) {
            QPoint at = main->frameGeometry().topRight() + QPoint(kGapBesideMain, 0);
            if (const QScreen *screen = main->screen()) {
                const QRect room = screen->availableGeometry();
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
    if (titles == m_titles && m_panels.size() == titles.size())
        return;
    takeEdits();
    // Each old panel's place stands in for its content, so that the match
    // tells where each panel went.
    PanelContents places;
    places.reserve(m_panels.size());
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
        if (static_cast<int>(old) == m_shown)
            shownNow = static_cast<int>(tab);
    }
    // A title cut, then pasted back, finds the content written for it.
    for (std::size_t old = 0; old < m_panels.size(); ++old)
        if (!taken[old] && m_panels[old].written)
            m_dropped.insert_or_assign(m_titles[old], std::move(m_panels[old]));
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

    const int rowBefore = lstTabs->currentRow();
    {
        const QSignalBlocker blocker(lstTabs);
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
        const int row = shownNow >= 0 ? shownNow
                                       : std::min(std::max(rowBefore, 0), static_cast<int>(titles.size()) - 1);
        lstTabs->setCurrentRow(row);
    }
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
    if (panel.written)
        return panel.html;
    const PanelContents &page = m_pageContents(m_titles);
    const std::size_t at = static_cast<std::size_t>(tab);
    return at < page.size() && page[at] ? page[at]->html : std::string();
}

bool ContentWindow::isScriptExpression(int tab) const
{
    if (m_panels[static_cast<std::size_t>(tab)].written)
        return false;
    const PanelContents &page = m_pageContents(m_titles);
    const std::size_t at = static_cast<std::size_t>(tab);
    return at < page.size() && page[at] && page[at]->scriptExpression;
}

void ContentWindow::takeEdits() const
{
    if (m_shown < 0 || m_loading || static_cast<std::size_t>(m_shown) >= m_panels.size())
        return;
    Panel &panel = m_panels[static_cast<std::size_t>(m_shown)];
    if (stkEditor->currentWidget() == edtRich) {
        QTextDocument *document = edtRich->document();
        if (document->isModified()) {
            // Everything deleted but the list's bullet: the editor shows the
            // placeholder, and so does the page.
            const QTextBlock only = document->begin();
            const bool bareItem = document->isEmpty() && only.textList() &&
                                  !only.blockFormat().hasProperty(kContentId) &&
                                  !only.textList()->format().hasProperty(kContentId);
            panel.html = bareItem ? std::string() : WriteContent(*document);
            panel.written = true;
            panel.typed = false;
            document->setModified(false);
        }
    } else if (!edtHtml->isReadOnly() && edtHtml->document()->isModified()) {
        // The typed text's lines end as the HTML's did.
        const std::string before = panelHtml(m_shown);
        const QString lineEnd = before.find("\r\n") != std::string::npos ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString text = edtHtml->document()->toRawText();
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
            if (!read.error.empty() || !read.losses.empty()) {
                html = true;
                document->clear();
            } else {
                edtRich->drawImageBoxes();
            }
        } else {
            document->clear();
        }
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
    showAsHtml(text, html ? &read : nullptr, readOnly);
    {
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
    takeEdits();
    if (on) {
        m_panels[static_cast<std::size_t>(tab)].htmlView = true;
        showPanel();
        return;
    }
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
    takeEdits();
    const std::string text = panelHtml(tab);
    QTextDocument *document = edtRich->document();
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
        if (ask && !AskQuestion(question.toStdString())) {
            m_loading = true;
            document->clear();
            m_loading = false;
            return false;
        }
    }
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
    if (!read.losses.empty())
        setUnsaved();
    updateCommands();
    edtRich->setFocus();
    return true;
}

void ContentWindow::writeOver(PanelContents &contents) const
{
    takeEdits();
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
    m_unsaved = true;
    emit unsavedContentChanged(true);
}

std::vector<std::string> ContentWindow::droppedTitles() const
{
    std::vector<std::string> titles;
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
    m_shown = -1;
    for (Panel &panel : m_panels)
        panel = Panel{};
    m_dropped.clear();
    markSaved();
    showPanel();
}

void ContentWindow::refresh()
{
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
        if (static_cast<int>(tab) == m_shown && stkEditor->currentWidget() == edtRich) {
            const bool loading = m_loading;
            m_loading = true;
            const int before = edtRich->document()->availableUndoSteps();
            if (!AssignHeadingIds(*edtRich->document(), taken, prefix).empty()) {
                panel.html = WriteContent(*edtRich->document());
                m_idSteps.push_back({before, edtRich->document()->availableUndoSteps()});
            }
            edtRich->document()->setModified(false);
            m_loading = loading;
            continue;
        }
        ContentDocument scratch;
        ReadContent(panel.html, scratch);
        if (!AssignHeadingIds(scratch, taken, prefix).empty())
            panel.html = WriteContent(scratch);
    }
}

int ContentWindow::currentTab() const
{
    const int row = lstTabs->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < m_panels.size() ? row : -1;
}

void ContentWindow::selectTab(int tab) { lstTabs->setCurrentRow(tab); }

std::string ContentWindow::currentHtml() const
{
    takeEdits();
    const int tab = currentTab();
    return tab < 0 ? std::string() : panelHtml(tab);
}

void ContentWindow::updateCommands()
{
    const bool rich = currentTab() >= 0 && stkEditor->currentWidget() == edtRich;
    for (QAction *action : std::as_const(m_richCommands))
        action->setEnabled(rich);
    if (!rich)
        return;
    const QTextCursor cursor = edtRich->textCursor();
    const QTextCharFormat format = edtRich->currentCharFormat();
    const int heading = cursor.blockFormat().headingLevel();
    const QSignalBlocker bold(actBold);
    actBold->setChecked(heading == 0 && format.fontWeight() >= QFont::DemiBold);
    actItalic->setChecked(format.fontItalic());
    actUnderline->setChecked(format.fontUnderline() && !format.isAnchor());
    actStrike->setChecked(format.fontStrikeOut());
    actCode->setChecked(format.fontFixedPitch());
    const QTextList *list = cursor.currentList();
    actBulletList->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    actNumberList->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    actQuote->setChecked(cursor.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0);
    const QTextTable *table = cursor.currentTable();
    for (QAction *action : {actAddRow, actRemoveRow, actAddColumn, actRemoveColumn, actHeaderRow})
        action->setEnabled(table != nullptr);
    actHeaderRow->setChecked(table && table->format().headerRowCount() > 0);
    updateUndoCommands();
}

int ContentWindow::visibleUndoSteps() const
{
    // The undo stack counts commands; an id step spans those from its
    // before to its after.
    int at = edtRich->document()->availableUndoSteps();
    for (auto step = m_idSteps.rbegin(); step != m_idSteps.rend(); ++step)
        if (step->after == at)
            at = step->before;
    return at;
}

void ContentWindow::forgetLostIdSteps()
{
    const QTextDocument *document = edtRich->document();
    if (document->isRedoAvailable())
        return;
    // With nothing to redo, steps past the present were dropped by a new edit.
    const int now = document->availableUndoSteps();
    std::erase_if(m_idSteps, [now](const IdStep &step) { return step.after > now; });
}

void ContentWindow::updateUndoCommands()
{
    const bool rich = currentTab() >= 0 && stkEditor->currentWidget() == edtRich;
    actUndo->setEnabled(rich && visibleUndoSteps() > 0);
    actRedo->setEnabled(rich && edtRich->document()->isRedoAvailable());
}

void ContentWindow::undo()
{
    // The ids a save gave headings are undone together with the edit before
    // them: alone they change nothing the author sees.
    const QTextDocument *document = edtRich->document();
    const int visible = visibleUndoSteps();
    if (visible == 0)
        return;
    while (document->availableUndoSteps() > visible)
        edtRich->undo();
    edtRich->undo();
}

void ContentWindow::redo()
{
    const QTextDocument *document = edtRich->document();
    edtRich->redo();
    const auto idStepNext = [&] {
        const int now = document->availableUndoSteps();
        return std::ranges::any_of(m_idSteps, [now](const IdStep &step) { return step.before == now; });
    };
    while (document->isRedoAvailable() && idStepNext())
        edtRich->redo();
}

void ContentWindow::setBlockKind(int headingLevel)
{
    QTextCursor cursor = edtRich->textCursor();
    cursor.beginEditBlock();
    const QTextBlock last = edtRich->document()->findBlock(cursor.selectionEnd());
    for (QTextBlock block = edtRich->document()->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        const bool wasHeading = format.headingLevel() > 0;
        format.setHeadingLevel(headingLevel);
        format.clearProperty(kContentPre);
        at.setBlockFormat(format);
        // A heading's bold and size are the editor's view of it, never written.
        QTextCharFormat look;
        if (headingLevel > 0) {
            look.setFontWeight(QFont::Bold);
            look.setProperty(QTextFormat::FontSizeAdjustment, 4 - headingLevel);
        } else if (wasHeading) {
            look.setFontWeight(QFont::Normal);
            look.setProperty(QTextFormat::FontSizeAdjustment, 0);
        }
        at.select(QTextCursor::BlockUnderCursor);
        at.setPosition(block.position());
        at.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        at.mergeCharFormat(look);
        at.mergeBlockCharFormat(look);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    QTextCharFormat look;
    look.setFontWeight(headingLevel > 0 ? QFont::Bold : QFont::Normal);
    look.setProperty(QTextFormat::FontSizeAdjustment, headingLevel > 0 ? 4 - headingLevel : 0);
    edtRich->mergeCurrentCharFormat(look);
    edtRich->setFocus();
}

void ContentWindow::toggleCharFormat(QAction *action)
{
    const bool on = action->isChecked();
    QTextCharFormat format;
    if (action == actBold)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (action == actItalic)
        format.setFontItalic(on);
    else if (action == actUnderline)
        format.setFontUnderline(on);
    else if (action == actStrike)
        format.setFontStrikeOut(on);
    else if (action == actCode) {
        format.setFontFixedPitch(on);
        format.setFontFamilies(on ? QStringList{QStringLiteral("monospace")} : QStringList{});
    }
    edtRich->mergeCurrentCharFormat(format);
    edtRich->setFocus();
}

void ContentWindow::editLink()
{
    QTextCursor cursor = edtRich->textCursor();
    if (!cursor.hasSelection())
        cursor = linkUnder(cursor);
    // Asked again, with what was typed, until the address is one a link
    // takes or the dialog is cancelled.
    QString address = cursor.charFormat().anchorHref();
    for (;;) {
        bool accepted = false;
        address = QInputDialog::getText(this, tr("Link"), tr("Link &address (empty: no link):"), QLineEdit::Normal,
                                        address, &accepted)
                      .trimmed();
        if (!accepted)
            return;
        if (address.isEmpty() || IsAllowedLink(address.toStdString()))
            break;
        ShowErrorMessage(tr("\"%1\" cannot be a link's address: a link takes http, https, mailto and tel "
                            "addresses, relative addresses and # targets.")
                             .arg(address)
                             .toStdString());
    }
    if (address.isEmpty()) {
        if (cursor.hasSelection())
            editFragments(cursor, [](QTextCharFormat &format) {
                format.setAnchor(false);
                format.clearProperty(QTextFormat::AnchorHref);
                format.clearProperty(QTextFormat::ForegroundBrush);
                format.setFontUnderline(false);
            });
        return;
    }
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(address);
    link.setFontUnderline(true);
    link.setForeground(kLinkColor);
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(link);
    } else {
        QTextCharFormat format = cursor.charFormat();
        format.merge(link);
        cursor.insertText(address, format);
        // Typing goes on outside the link.
        QTextCharFormat after = format;
        after.setAnchor(false);
        after.clearProperty(QTextFormat::AnchorHref);
        after.clearProperty(QTextFormat::ForegroundBrush);
        after.setFontUnderline(false);
        edtRich->setTextCursor(cursor);
        edtRich->setCurrentCharFormat(after);
    }
    edtRich->setFocus();
}

void ContentWindow::toggleList(int style)
{
    QTextCursor cursor = edtRich->textCursor();
    cursor.beginEditBlock();
    if (QTextList *list = cursor.currentList()) {
        if (list->format().style() == style) {
            // Off: the items become paragraphs.
            const QTextBlock last = edtRich->document()->findBlock(cursor.selectionEnd());
            for (QTextBlock block = edtRich->document()->findBlock(cursor.selectionStart()); block.isValid();
                 block = block.next()) {
                if (QTextList *own = block.textList()) {
                    own->remove(block);
                    QTextCursor at(block);
                    QTextBlockFormat format = block.blockFormat();
                    format.setIndent(0);
                    at.setBlockFormat(format);
                }
                if (block == last)
                    break;
            }
        } else {
            QTextListFormat format = list->format();
            format.setStyle(static_cast<QTextListFormat::Style>(style));
            list->setFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(style));
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    updateCommands();
    edtRich->setFocus();
}

void ContentWindow::toggleQuote()
{
    QTextCursor cursor = edtRich->textCursor();
    const bool on = cursor.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) == 0;
    QTextBlockFormat format;
    format.setProperty(QTextFormat::BlockQuoteLevel, on ? 1 : 0);
    format.setLeftMargin(on ? kQuoteMargin : 0);
    cursor.mergeBlockFormat(format);
    if (!on) {
        // No level at all, as a block never quoted has.
        cursor.beginEditBlock();
        const QTextBlock last = edtRich->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = edtRich->document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            QTextBlockFormat own = block.blockFormat();
            own.clearProperty(QTextFormat::BlockQuoteLevel);
            own.clearProperty(QTextFormat::BlockLeftMargin);
            QTextCursor(block).setBlockFormat(own);
            if (block == last)
                break;
        }
        cursor.endEditBlock();
    }
    updateCommands();
    edtRich->setFocus();
}

void ContentWindow::insertRule()
{
    QTextCursor cursor = edtRich->textCursor();
    cursor.beginEditBlock();
    if (!cursor.block().text().isEmpty() || cursor.currentList())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor.setBlockFormat(rule);
    if (QTextList *list = cursor.currentList())
        list->remove(cursor.block());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.endEditBlock();
    edtRich->setTextCursor(cursor);
    edtRich->setFocus();
}

void ContentWindow::insertImage()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Image"));
    auto *form = new QFormLayout(&dialog);
    auto *address = new QLineEdit(&dialog);
    address->setObjectName(QStringLiteral("edtImageAddress"));
    auto *alt = new QLineEdit(&dialog);
    alt->setObjectName(QStringLiteral("edtImageAlt"));
    auto *decorative = new QCheckBox(tr("&Decorative (no alternative text)"), &dialog);
    decorative->setObjectName(QStringLiteral("chbDecorative"));
    form->addRow(tr("Image &address:"), address);
    form->addRow(tr("&Alternative text:"), alt);
    form->addRow(decorative);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(decorative, &QCheckBox::toggled, alt, &QWidget::setDisabled);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!IsAllowedImageSource(address->text().toStdString()) || address->text().trimmed().isEmpty()) {
            ShowErrorMessage(tr("An image's address is an http or https address, or one relative to the page.")
                                 .toStdString());
            return;
        }
        if (!decorative->isChecked() && alt->text().trimmed().isEmpty()) {
            ShowErrorMessage(tr("An image needs its alternative text, or is marked decorative.").toStdString());
            return;
        }
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextImageFormat image;
    image.setName(address->text().trimmed());
    image.setProperty(kContentAlt, decorative->isChecked() ? QStringLiteral("") : alt->text());
    edtRich->textCursor().insertImage(image);
    edtRich->drawImageBoxes();
    edtRich->setFocus();
}

void ContentWindow::insertTable()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Insert Table"));
    auto *form = new QFormLayout(&dialog);
    auto *rows = new QSpinBox(&dialog);
    rows->setObjectName(QStringLiteral("spnRows"));
    rows->setRange(1, 100);
    rows->setValue(2);
    auto *columns = new QSpinBox(&dialog);
    columns->setObjectName(QStringLiteral("spnColumns"));
    columns->setRange(1, 20);
    columns->setValue(2);
    auto *header = new QCheckBox(tr("&Header row"), &dialog);
    header->setObjectName(QStringLiteral("chbHeaderRow"));
    header->setChecked(true);
    form->addRow(tr("&Rows:"), rows);
    form->addRow(tr("&Columns:"), columns);
    form->addRow(header);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextTableFormat format;
    format.setHeaderRowCount(header->isChecked() ? 1 : 0);
    format.setBorder(1);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    QTextCursor cursor = edtRich->textCursor();
    cursor.insertTable(rows->value(), columns->value(), format);
    edtRich->setTextCursor(cursor);
    edtRich->setFocus();
}

void ContentWindow::changeTable(QAction *action)
{
    QTextCursor cursor = edtRich->textCursor();
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(cursor);
    if (action == actAddRow) {
        table->insertRows(cell.row() + 1, 1);
    } else if (action == actRemoveRow) {
        if (table->rows() > 1)
            table->removeRows(cell.row(), 1);
    } else if (action == actAddColumn) {
        table->insertColumns(cell.column() + 1, 1);
    } else if (action == actRemoveColumn) {
        if (table->columns() > 1)
            table->removeColumns(cell.column(), 1);
    } else if (action == actHeaderRow) {
        QTextTableFormat format = table->format();
        format.setHeaderRowCount(action->isChecked() ? 1 : 0);
        table->setFormat(format);
    }
    updateCommands();
    edtRich->setFocus();
}

void ContentWindow::clearFormatting()
{
    QTextCursor cursor = edtRich->textCursor();
    const bool heading = cursor.blockFormat().headingLevel() > 0;
    const auto plain = [](QTextCharFormat &format) {
        // The heading's own look stays: it is the editor's view of the block.
        QTextCharFormat cleared;
        if (format.hasProperty(QTextFormat::FontSizeAdjustment))
            cleared.setProperty(QTextFormat::FontSizeAdjustment, format.property(QTextFormat::FontSizeAdjustment));
        format = cleared;
    };
    if (cursor.hasSelection()) {
        editFragments(cursor, [&plain, heading](QTextCharFormat &format) {
            plain(format);
            if (heading)
                format.setFontWeight(QFont::Bold);
        });
    }
    QTextCharFormat typing = edtRich->currentCharFormat();
    plain(typing);
    if (heading)
        typing.setFontWeight(QFont::Bold);
    edtRich->setCurrentCharFormat(typing);
    updateCommands();
    edtRich->setFocus();
}

}  // namespace velliton
