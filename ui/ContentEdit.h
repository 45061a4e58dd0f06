#pragma once

// The content window's rich editor: a QTextEdit over a ContentDocument whose
// copy and paste go through the content clipboard (our own format, pastes
// cleaned to the editor's subset), whose Tab changes a list item's level, and
// whose own key bindings give way to the window's commands.

#include <functional>
#include <string>
#include <unordered_set>

#include <QKeySequence>
#include <QList>
#include <QTextEdit>

class QAction;
class QMenu;

namespace velliton {

class ContentDocument;

class ContentEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit ContentEdit(QWidget *parent = nullptr);

    ContentDocument *contentDocument() const { return m_document; }

    // Keys the window's commands take from the editor's own bindings.
    void setCommandKeys(QList<QKeySequence> keys) { m_commandKeys = std::move(keys); }
    // The ids a paste of our own format must not bring in again (other
    // panels', tabs' and this content's).
    void setTakenIds(std::function<std::unordered_set<std::string>()> takenIds) { m_takenIds = std::move(takenIds); }

    // The commands the context menu's Undo and Redo stand for: the
    // window's, which take a save's heading ids along with the edit.
    void setUndoCommands(QAction *undo, QAction *redo)
    {
        m_undo = undo;
        m_redo = redo;
    }
    // The menu a right click opens: Qt's own, with the window's Undo and Redo.
    QMenu *contextMenu(const QPoint &position);

    // "Paste as Plain Text": the clipboard's text alone, in paragraphs.
    void pastePlainText();
    // Moves the cursor's list item one level in or out; false outside a list.
    bool changeListLevel(int step);
    // Gives each image of the document its picture: a box with its alt text
    // (the document never loads what an address names).
    void drawImageBoxes();

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Enter at the end of a heading, or in an empty list item; false where
    // Enter is the editor's own.
    bool endParagraphKind();

    ContentDocument *m_document;
    QList<QKeySequence> m_commandKeys;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    std::function<std::unordered_set<std::string>()> m_takenIds;
};

}  // namespace velliton
