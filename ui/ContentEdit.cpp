/*
 * A rich-text editor over its own ContentDocument that sends copy and paste through the content
 * clipboard helpers, shows images as grey alt-text boxes, and changes what Enter and Tab do.
 * Pastes go through ReadPaste or ReadPlainPaste; insertPaste then either shows a message or
 * inserts the fragment and calls drawImageBoxes, so images without a resource get a placeholder.
 * Enter first tries endParagraphKind, which leaves an empty list item or ends a heading; otherwise
 * the default split runs and the second half drops a copied id. Tab tries changeListLevel and
 * otherwise moves focus, and shortcut overrides give way to keys in m_commandKeys.
 */
#include "ui/ContentEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include "content/ContentClipboard.h"
#include "content/ContentDocument.h"
#include "content/ContentFormats.h"
#include "platform/MessageBox.h"

namespace velliton {

// The document is created with the editor as its parent, so it lives as long as the widget.
ContentEdit::ContentEdit(QWidget *parent) : QTextEdit(parent), m_document(new ContentDocument(this))
{
    setDocument(m_document);
    setAcceptRichText(true);
    // Tab must reach event() here rather than leave the widget, because event() itself chooses
    // between list levels and focus moves.
    setTabChangesFocus(false);
}

// The standard undo and redo entries, matched by object name, are swapped for m_undo and m_redo:
// each own action is inserted before the standard one, which is then removed and deleted.
QMenu *ContentEdit::contextMenu(const QPoint &position)
{
    QMenu *menu = createStandardContextMenu(position);
    // actions() returns a list by value, so removing entries inside the loop does not disturb the
    // iteration.
    for (QAction *action : menu->actions()) {
        QAction *own = action->objectName() == QLatin1String("edit-undo")   ? m_undo
                       : action->objectName() == QLatin1String("edit-redo") ? m_redo
                                                                            : nullptr;
        // When m_undo or m_redo is null, the standard entry stays in the menu.
        if (!own)
            continue;
        menu->insertAction(action, own);
        menu->removeAction(action);
        delete action;
    }
    return menu;
}

void ContentEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = contextMenu(event->pos());
    // Each right-click builds a new menu, and this frees it once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMimeData *ContentEdit::createMimeDataFromSelection() const
{
    // Copy and drag build their data with NewContentMimeData from the selected fragment.
    return NewContentMimeData(textCursor().selection());
}

bool ContentEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // Images are accepted so that an image-only paste still reaches insertPaste and becomes a
    // message instead of being dropped.
    return source->hasFormat(QString::fromLatin1(kContentMimeType)) || source->hasHtml() || source->hasText() ||
           source->hasImage();
}

namespace {

void insertPaste(QTextEdit *edit, const ContentPaste &paste)
{
    // The checks run in order: image-only gives a message, then a refusal gives an error, then a
    // fragment is inserted; an empty fragment with no refusal does nothing.
    if (paste.imageOnly) {
        ShowMessage(ContentEdit::tr("An image cannot be pasted: the page has no place for files. Use the "
                                    "Image button with the image's address instead.")
                        .toStdString());
        return;
    }
    if (!paste.refusal.empty()) {
        ShowErrorMessage(ContentEdit::tr("This cannot be pasted:\n%1")
                             .arg(QString::fromStdString(paste.refusal))
                             .toStdString());
        return;
    }
    if (!paste.fragment.isEmpty()) {
        edit->textCursor().insertFragment(paste.fragment);
        // The qobject_cast yields null for a plain QTextEdit, which has no boxes to draw.
        if (auto *content = qobject_cast<ContentEdit *>(edit))
            content->drawImageBoxes();
    }
}

// An image as the editor shows it: a grey box with its alt text, or a
// word that it is decorative.
QImage altBox(const QString &alt, const QFont &font)
{
    const QString text = alt.isEmpty() ? ContentEdit::tr("(decorative image)") : alt;
    const QFontMetrics metrics(font);
    constexpr int kPadding = 6;
    constexpr int kMaxWidth = 400;
    // Text wraps at 400 pixels. For example, a short alt 10 pixels wide gives a box max(10, 24) +
    // 12 = 36 pixels wide.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, kMaxWidth, 1000), Qt::TextWordWrap, text);
    QImage box(std::max(bounds.width(), 24) + 2 * kPadding, bounds.height() + 2 * kPadding,
               QImage::Format_ARGB32_Premultiplied);
    box.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&box);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Shrinking the rect by one pixel keeps the right and bottom edges of the outline inside the
    // image.
    painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(box.rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::TextWordWrap, text);
    return box;
}

}  // namespace

void ContentEdit::insertFromMimeData(const QMimeData *source)
{
    // When m_takenIds is unset, ReadPaste gets an empty set of taken ids.
    insertPaste(this, ReadPaste(*source, m_takenIds ? m_takenIds() : std::unordered_set<std::string>{}));
}

void ContentEdit::pastePlainText()
{
    // If the clipboard holds no data, nothing is pasted.
    if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
        insertPaste(this, ReadPlainPaste(*data));
}

void ContentEdit::drawImageBoxes()
{
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            const QUrl name(image.name());
            // Names that already have a resource are skipped, so repeated calls add boxes only for
            // new images, and an existing box is not redrawn if its alt text changes.
            if (m_document->resource(QTextDocument::ImageResource, name).isValid())
                continue;
            m_document->addResource(QTextDocument::ImageResource, name,
                                    altBox(image.stringProperty(kContentAlt), font()));
        }
    }
}

bool ContentEdit::changeListLevel(int step)
{
    QTextCursor cursor = textCursor();
    QTextList *list = cursor.currentList();
    if (!list)
        return false;
    // For example, an item at indent 2 with step -1 targets 1; with step +1 it targets 3.
    const int target = list->format().indent() + step;
    QTextBlock block = cursor.block();
    cursor.beginEditBlock();
    // The removal and re-adding happen inside one edit block, so a single undo reverts the whole
    // move.
    list->remove(block);
    if (target >= 1) {
        // Joins the nearest list before it at that level, with nothing
        // shallower between, so the item goes on that list's numbering.
        QTextList *join = nullptr;
        for (QTextBlock before = block.previous(); before.isValid(); before = before.previous()) {
            QTextList *other = before.textList();
            // Deeper lists are stepped over, while a plain block or a shallower list ends the
            // search. With levels 1, 2, 2 above, moving an item to level 1 skips both level-2
            // blocks and joins the level-1 list.
            if (!other || other->format().indent() < target)
                break;
            if (other->format().indent() == target) {
                join = other;
                break;
            }
        }
        if (join) {
            join->add(block);
        } else {
            QTextListFormat format = list->format();
            format.setIndent(target);
            // The new list drops the id so that it does not share one with the list it came from.
            format.clearProperty(kContentId);
            cursor.createList(format);
        }
    } else {
        // At target 0 or below, the block becomes a plain paragraph with zero indent.
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    return true;
}

bool ContentEdit::endParagraphKind()
{
    QTextCursor cursor = textCursor();
    // With a selection, Enter keeps its default behaviour.
    if (cursor.hasSelection())
        return false;
    // Enter in an empty list item leaves the list (one level at a time).
    if (cursor.currentList() && cursor.block().text().isEmpty())
        return changeListLevel(-1);
    // A heading ends where Enter is pressed at its end: a paragraph follows.
    if (cursor.blockFormat().headingLevel() > 0 && cursor.atBlockEnd()) {
        QTextBlockFormat paragraph = cursor.blockFormat();
        paragraph.setHeadingLevel(0);
        // The new block drops the id, bold weight, size adjustment and link, so typing after a
        // heading starts plain.
        paragraph.clearProperty(kContentId);
        QTextCharFormat plain = cursor.charFormat();
        plain.setFontWeight(QFont::Normal);
        plain.clearProperty(QTextFormat::FontSizeAdjustment);
        plain.setAnchor(false);
        plain.clearProperty(QTextFormat::AnchorHref);
        cursor.insertBlock(paragraph, plain);
        setTextCursor(cursor);
        // Setting the current format makes the next typed characters use the plain format rather
        // than the heading's.
        setCurrentCharFormat(plain);
        return true;
    }
    return false;
}

bool ContentEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's commands win over the editor's own bindings of the same keys.
        auto *key = static_cast<QKeyEvent *>(event);
        // The match covers the whole combination, modifiers included.
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &command : m_commandKeys) {
            if (command == pressed) {
                // Ignoring the override while consuming the event lets the key go on to the
                // window's shortcut.
                event->ignore();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Enter goes straight to QTextEdit, which breaks the line inside the same block.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (endParagraphKind())
                return true;
            const bool handled = QTextEdit::event(event);
            // A block split in two keeps its id on the first half only: an id
            // names one place.
            QTextCursor cursor = textCursor();
            // After the default split, the cursor sits in the second half and the first half is
            // the previous block.
            const QTextBlock before = cursor.block().previous();
            if (before.isValid() && cursor.blockFormat().hasProperty(kContentId) &&
                before.blockFormat().property(kContentId) == cursor.blockFormat().property(kContentId)) {
                QTextBlockFormat format = cursor.blockFormat();
                format.clearProperty(kContentId);
                cursor.setBlockFormat(format);
            }
            return handled;
        }
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab) {
            // Backtab, or Tab with Shift held, counts as backward.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            // Tab and Shift+Tab change a list item's level; elsewhere, and
            // with Ctrl anywhere, they move the focus as in any form.
            if (!(key->modifiers() & Qt::ControlModifier) && changeListLevel(back ? -1 : 1))
                return true;
            // Tab is always consumed here, so it never inserts a tab character.
            QWidget::focusNextPrevChild(!back);
            return true;
        }
    }
    return QTextEdit::event(event);
}

}  // namespace velliton
