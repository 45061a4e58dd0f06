// The content window's editor commands: the toolbar's buttons and their
// keys, and what each does to the rich editor's document (formats, blocks,
// lists, links, images, tables, undo).

#include "ui/ContentWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "content/ContentAddress.h"
#include "content/ContentFormats.h"
#include "platform/MessageBox.h"
#include "ui/ContentEdit.h"

namespace velliton {
namespace {

// The left margin, in pixels, that toggleQuote gives a quoted block; turning the quote off clears
// it.
constexpr int kQuoteMargin = 40;

// The foreground that editLink gives a new link; removing a link clears the foreground again.
const QColor kLinkColor(0x00, 0x00, 0xee);

// Each character format of the cursor's selection changed by edit, objects
// (images, id anchors) left alone.
template <typename Edit>
void editFragments(QTextCursor cursor, const Edit &edit)
{
    // Formats are gathered before any is set: setCharFormat splits and merges fragments, which
    // would disturb the iteration over them.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *document = cursor.document();
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    // Runs from the block holding the selection's start up to the block holding its end.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each fragment is clipped to the selection: a selection of 5 to 12 and a fragment at
            // 3 of length 6 give the run 5 to 9.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            // from >= to is a fragment outside the selection, such as one that ends where the
            // selection starts.
            if (from >= to || fragment.charFormat().objectType() != QTextFormat::NoObject)
                continue;
            QTextCharFormat format = fragment.charFormat();
            edit(format);
            runs.push_back({from, to, format});
        }
    }
    // One edit block, so a single undo takes back every run.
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
    // charFormat is the format of the character before the position, so a cursor just after a link
    // counts as standing in it.
    const QTextBlock block = cursor.block();
    const QString href = cursor.charFormat().anchorHref();
    // Outside a link the cursor comes back unchanged, with no selection, and editLink then inserts
    // a new link there.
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
        // Fragments that touch the range widen it: a cursor at 7 in a fragment from 5 to 9 of the
        // same address gives 5 to 9.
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

void ContentWindow::createCommands()
{
    // Each command works from the keyboard wherever the focus is in the
    // window, and shows its shortcut in its tooltip.
    const auto command = [this](const QString &text, const QString &shortText, const QKeySequence &shortcut = {},
                                bool checkable = false) {
        // Each action belongs to the window and is added to it and to m_richCommands, the list
        // updateCommands enables and disables together.
        auto *action = new QAction(text, this);
        action->setIconText(shortText);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(checkable);
        // For example "Bold (Ctrl+B)" on Linux; an action with no shortcut shows its text alone.
        action->setToolTip(shortcut.isEmpty()
                               ? text
                               : QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
        addAction(action);
        m_richCommands << action;
        return action;
    };
    // setBlockKind takes the heading level, with 0 for a paragraph.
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
    // Header Row has no shortcut, so it is left out of the keys given to the editor below.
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
    auto *tbrEditor = new QToolBar(tr("Formatting"), this);
    tbrEditor->setObjectName(QStringLiteral("tbrEditor"));
    auto *tbrInsert = new QToolBar(tr("Insert"), this);
    tbrInsert->setObjectName(QStringLiteral("tbrInsert"));
    auto *tbrTable = new QToolBar(tr("Table"), this);
    tbrTable->setObjectName(QStringLiteral("tbrTable"));
    // A nullptr in a row becomes a separator.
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
        // Text only: each button shows the action's short icon text, such as "H2" or "+Row".
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (QAction *action : actions) {
            if (!action) {
                bar->addSeparator();
                continue;
            }
            bar->addAction(action);
            QWidget *button = bar->widgetForAction(action);
            // The full text without its dots: "Link..." is read out as "Link".
            button->setAccessibleName(action->text().remove(QStringLiteral("...")));
            // Reachable with Tab, as every control is.
            button->setFocusPolicy(Qt::TabFocus);
        }
        // Taken after every button is added, so the minimum holds the translated texts of the
        // whole row.
        bar->setMinimumWidth(bar->sizeHint().width());
        // The three rows go in at indexes 0, 1 and 2, above whatever editorLayout already holds.
        editorLayout->insertWidget(row++, bar);
    }

    // Only actions with a shortcut give keys: Rule, Image, Insert Table, the row and column
    // commands and Header Row add none.
    QList<QKeySequence> keys;
    for (const QAction *action : std::as_const(m_richCommands))
        if (!action->shortcut().isEmpty())
            keys << action->shortcut();
    edtRich->setCommandKeys(keys);
    edtRich->setUndoCommands(actUndo, actRedo);
    setTabOrder(lstTabs, chbHtmlView);
}

void ContentWindow::connectCommands()
{
    connect(actParagraph, &QAction::triggered, this, [this] { setBlockKind(0); });
    connect(actHeading2, &QAction::triggered, this, [this] { setBlockKind(2); });
    connect(actHeading3, &QAction::triggered, this, [this] { setBlockKind(3); });
    connect(actHeading4, &QAction::triggered, this, [this] { setBlockKind(4); });
    // triggered comes after a checkable action has flipped its check, so toggleCharFormat reads
    // the new state from it.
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
}

void ContentWindow::updateCommands()
{
    // Rich commands apply only while a tab is chosen and the rich editor is the page shown.
    const bool rich = currentTab() >= 0 && stkEditor->currentWidget() == edtRich;
    // All rich commands are switched together first; the table and undo commands are narrowed
    // further below.
    for (QAction *action : std::as_const(m_richCommands))
        action->setEnabled(rich);
    if (!rich)
        return;
    const QTextCursor cursor = edtRich->textCursor();
    const QTextCharFormat format = edtRich->currentCharFormat();
    const int heading = cursor.blockFormat().headingLevel();
    const QSignalBlocker bold(actBold);
    // A heading's bold is its own look, so Bold shows unchecked in a heading; any weight from
    // DemiBold up counts as bold elsewhere.
    actBold->setChecked(heading == 0 && format.fontWeight() >= QFont::DemiBold);
    actItalic->setChecked(format.fontItalic());
    // A link's underline is part of the link's look and does not check Underline.
    actUnderline->setChecked(format.fontUnderline() && !format.isAnchor());
    actStrike->setChecked(format.fontStrikeOut());
    // Code is recognised by fixed pitch, the property toggleCharFormat sets for it.
    actCode->setChecked(format.fontFixedPitch());
    const QTextList *list = cursor.currentList();
    actBulletList->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    actNumberList->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    actQuote->setChecked(cursor.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0);
    const QTextTable *table = cursor.currentTable();
    // Outside a table these five are disabled again after the general enable above.
    for (QAction *action : {actAddRow, actRemoveRow, actAddColumn, actRemoveColumn, actHeaderRow})
        action->setEnabled(table != nullptr);
    actHeaderRow->setChecked(table && table->format().headerRowCount() > 0);
    // Last, so the undo state overrides the general enable given to Undo and Redo.
    updateUndoCommands();
}

int ContentWindow::visibleUndoSteps() const
{
    // The undo stack counts commands; an id step spans those from its
    // before to its after.
    int at = edtRich->document()->availableUndoSteps();
    // Walked from the back, so chained steps fold in one pass: with 7 available and steps {3, 5}
    // then {5, 7}, the newer gives 5 and the older 3.
    for (auto step = m_idSteps.rbegin(); step != m_idSteps.rend(); ++step)
        if (step->after == at)
            at = step->before;
    return at;
}

void ContentWindow::forgetLostIdSteps()
{
    const QTextDocument *document = edtRich->document();
    // While something can be redone, steps past the present may still come back, so all are kept.
    if (document->isRedoAvailable())
        return;
    // With nothing to redo, steps past the present were dropped by a new edit.
    const int now = document->availableUndoSteps();
    // For example, with 4 available, a step from 4 to 6 is dropped.
    std::erase_if(m_idSteps, [now](const IdStep &step) { return step.after > now; });
}

void ContentWindow::updateUndoCommands()
{
    const bool rich = currentTab() >= 0 && stkEditor->currentWidget() == edtRich;
    // A stack holding only id steps leaves Undo disabled, since undoing them alone would change
    // nothing shown.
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
    // Undoes down to the visible count, then once more for the edit: with 5 available and an id
    // step from 4 to 5, that is one undo to 4 and one to 3. With no id step on top, only the final
    // undo runs.
    while (document->availableUndoSteps() > visible)
        edtRich->undo();
    edtRich->undo();
}

void ContentWindow::redo()
{
    const QTextDocument *document = edtRich->document();
    // After one redo, each id step that begins at the new count is redone too: redoing from 3 to 4
    // with a step from 4 to 5 goes on to 5.
    edtRich->redo();
    const auto idStepNext = [&] {
        const int now = document->availableUndoSteps();
        return std::ranges::any_of(m_idSteps, [now](const IdStep &step) { return step.before == now; });
    };
    while (document->isRedoAvailable() && idStepNext())
        edtRich->redo();
}

// Sets every block from the selection's start to its end to a paragraph or heading, in one undo
// step.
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
        // Any kContentPre property goes with the block's old kind.
        format.clearProperty(kContentPre);
        at.setBlockFormat(format);
        // A heading's bold and size are the editor's view of it, never written.
        QTextCharFormat look;
        if (headingLevel > 0) {
            look.setFontWeight(QFont::Bold);
            // The size follows the level, 4 - headingLevel: Heading 2 gets 2, Heading 3 gets 1,
            // Heading 4 gets 0, the size of body text.
            look.setProperty(QTextFormat::FontSizeAdjustment, 4 - headingLevel);
        } else if (wasHeading) {
            look.setFontWeight(QFont::Normal);
            look.setProperty(QTextFormat::FontSizeAdjustment, 0);
        }
        at.select(QTextCursor::BlockUnderCursor);
        // The block's text without its block separator, hence length - 1: a block at 10 of length
        // 6 gives 10 to 15.
        at.setPosition(block.position());
        at.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        at.mergeCharFormat(look);
        // The block's own char format too, which text typed into an empty block takes.
        at.mergeBlockCharFormat(look);
        // Without this break the loop would go on to the end of the document.
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    // The typing format follows the new kind, so the next characters typed look like the rest of
    // the block.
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
    // The format holds only the one property toggled, so merging leaves every other property of
    // the text as it was.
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
        // Code sets the generic monospace family along with fixed pitch.
        format.setFontFamilies(on ? QStringList{QStringLiteral("monospace")} : QStringList{});
    }
    // Applies to the selection, or to what is typed next when there is none.
    edtRich->mergeCurrentCharFormat(format);
    edtRich->setFocus();
}

void ContentWindow::editLink()
{
    QTextCursor cursor = edtRich->textCursor();
    // Without a selection the command works on the whole link the cursor stands in.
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
        // An empty address means no link and needs no check.
        if (address.isEmpty() || IsAllowedLink(address.toStdString()))
            break;
        // After this message the loop asks again, with the refused address filled in.
        ShowErrorMessage(tr("\"%1\" cannot be a link's address: a link takes http, https, mailto and tel "
                            "addresses, relative addresses and # targets.")
                             .arg(address)
                             .toStdString());
    }
    if (address.isEmpty()) {
        // With no selection and no link under the cursor there is nothing to remove, and nothing
        // changes.
        if (cursor.hasSelection())
            editFragments(cursor, [](QTextCharFormat &format) {
                format.setAnchor(false);
                format.clearProperty(QTextFormat::AnchorHref);
                // Clearing the foreground also drops any colour the linked text had apart from the
                // link.
                format.clearProperty(QTextFormat::ForegroundBrush);
                format.setFontUnderline(false);
            });
        return;
    }
    // The four properties a link gets here are the four the removal branches clear.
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
        // With no selection and no link under the cursor, the address itself becomes the link's
        // text, in the surrounding format plus the link's.
        cursor.insertText(address, format);
        // Typing goes on outside the link.
        QTextCharFormat after = format;
        after.setAnchor(false);
        after.clearProperty(QTextFormat::AnchorHref);
        after.clearProperty(QTextFormat::ForegroundBrush);
        after.setFontUnderline(false);
        edtRich->setTextCursor(cursor);
        // Without this the next character typed would take the link's format from the character
        // before it.
        edtRich->setCurrentCharFormat(after);
    }
    edtRich->setFocus();
}

// Off when the cursor's list already has this style, a change of style when it has another, and a
// new list otherwise.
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
                    // Each item leaves its list and its indent goes back to 0.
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
            // The style changes for the whole list, items outside the selection as well.
            QTextListFormat format = list->format();
            format.setStyle(static_cast<QTextListFormat::Style>(style));
            list->setFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(style));
        format.setIndent(1);
        // A new list at indent 1 out of the selected blocks, or the cursor's block alone.
        cursor.createList(format);
    }
    cursor.endEditBlock();
    // Refreshes both list checks: choosing Bulleted List inside a numbered list must uncheck
    // Numbered List.
    updateCommands();
    edtRich->setFocus();
}

void ContentWindow::toggleQuote()
{
    QTextCursor cursor = edtRich->textCursor();
    // On or off is decided by the cursor's block and then applied to every selected block.
    const bool on = cursor.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) == 0;
    QTextBlockFormat format;
    format.setProperty(QTextFormat::BlockQuoteLevel, on ? 1 : 0);
    // On gives level 1 and kQuoteMargin; off merges level 0 and margin 0, and the loop below then
    // removes both properties.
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
    // The rule takes a block of its own: a block with text, or a list item, first gets a new block
    // after it.
    if (!cursor.block().text().isEmpty() || cursor.currentList())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat rule;
    // A trailing rule at 100% width draws the block as a rule across the page.
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor.setBlockFormat(rule);
    // Should the rule's block still be a list item, it leaves the list.
    if (QTextList *list = cursor.currentList())
        list->remove(cursor.block());
    // An empty paragraph follows the rule for typing on, and the cursor ends in it.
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
    // Decorative disables the alternative text field.
    connect(decorative, &QCheckBox::toggled, alt, &QWidget::setDisabled);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The dialog stays open on a refused entry: it is accepted only once both checks pass.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // An empty address is refused whatever IsAllowedImageSource says of it.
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
    // A decorative image gets an empty kContentAlt; otherwise the text as typed, though only its
    // trimmed form was checked for being empty.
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
    // Rows from 1 to 100 and columns from 1 to 20, two of each to start, with a header row.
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
    // insertTable leaves the cursor at the start of the first cell, and setTextCursor puts the
    // editor there.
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
    // Rows are added below the cursor's cell and columns to its right; removals take the cell's
    // own row or column.
    const QTextTableCell cell = table->cellAt(cursor);
    if (action == actAddRow) {
        table->insertRows(cell.row() + 1, 1);
    } else if (action == actRemoveRow) {
        // The last row and the last column are never removed: the command does nothing then.
        if (table->rows() > 1)
            table->removeRows(cell.row(), 1);
    } else if (action == actAddColumn) {
        table->insertColumns(cell.column() + 1, 1);
    } else if (action == actRemoveColumn) {
        if (table->columns() > 1)
            table->removeColumns(cell.column(), 1);
    } else if (action == actHeaderRow) {
        QTextTableFormat format = table->format();
        // The check has already flipped when triggered arrives, so it gives the new header row
        // count, 1 or 0.
        format.setHeaderRowCount(action->isChecked() ? 1 : 0);
        table->setFormat(format);
    }
    // Brings Header Row's check back in line with the table.
    updateCommands();
    edtRich->setFocus();
}

void ContentWindow::clearFormatting()
{
    QTextCursor cursor = edtRich->textCursor();
    // Decided by the cursor's block, and applied to every selected fragment, in other blocks as
    // well.
    const bool heading = cursor.blockFormat().headingLevel() > 0;
    // Keeps only FontSizeAdjustment: bold, italic, underline, strikeout, code, colour and links
    // all go.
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
    // The typing format is cleared too, so with no selection the command changes what is typed
    // next.
    QTextCharFormat typing = edtRich->currentCharFormat();
    plain(typing);
    if (heading)
        typing.setFontWeight(QFont::Bold);
    edtRich->setCurrentCharFormat(typing);
    updateCommands();
    edtRich->setFocus();
}

}  // namespace velliton
