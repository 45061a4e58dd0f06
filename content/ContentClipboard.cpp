// The editor's clipboard format, and pastes cleaned to the subset.

#include "content/ContentClipboard.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <vector>

#include "content/ContentFormats.h"
#include "content/ContentReader.h"
#include "content/ContentWriter.h"

namespace velliton {
namespace {

// The reader's options for a paste: ids are kept only when asked (the editor's own format), the
// input is capped at kMaxPasteBytes and the parse tree at kMaxPasteTreeBytes; any other option
// keeps the default ContentReadOptions gives it.
ContentReadOptions pasteOptions(bool keepIds)
{
    ContentReadOptions options;
    options.keepIds = keepIds;
    options.maxBytes = kMaxPasteBytes;
    options.treeBudget = kMaxPasteTreeBytes;
    return options;
}

// Shifting right by 20 gives whole megabytes, so 16 << 20 bytes reads as "16 MB".
std::string sizeRefusal()
{
    return "the pasted content is larger than " + std::to_string(kMaxPasteBytes >> 20) + " MB";
}

// Plain text in paragraphs: a blank line (or a run of them) ends one, a
// single line break is a line break; each line's trailing blanks go.
void readPlainText(const QString &text, QTextDocument &document)
{
    // Cleared first so the document holds the pasted text and nothing else, and the cursor starts
    // in its single empty block.
    document.clear();
    QTextCursor cursor(&document);
    QString normalized = text;
    // Windows line ends go before lone carriage returns: the other order would turn "\r\n" into
    // two breaks with an empty line between them, and so into a paragraph end.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(u'\r', u'\n');
    const QStringList lines = normalized.split(u'\n');
    bool started = false;
    bool blankBefore = false;
    bool lineInBlock = false;
    // Example: "a \nb\n\n\nc" gives the lines "a", "b", "", "", "c", which become one block "a",
    // U+2028, "b", then a block "c"; blank lines before the first text open nothing, since started
    // is still false.
    for (QString line : lines) {
        while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t'))
            line.chop(1);
        line.replace(u'\t', u' ');
        // U+FFFC is the character Qt's document holds for an object such as an image or an id
        // anchor, so pasted text cannot bring one in.
        line.remove(QChar::ObjectReplacementCharacter);
        // A line of blanks alone is empty by now and counts as a blank line.
        if (line.isEmpty()) {
            blankBefore = true;
            continue;
        }
        // A new block comes only after earlier text and a blank line; a line that directly follows
        // another is joined to it with U+2028, the content's br.
        if (started && blankBefore)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        else if (lineInBlock)
            cursor.insertText(QString(QChar(0x2028)), QTextCharFormat());
        // An empty character format, so the text takes no formatting from where the cursor stands.
        cursor.insertText(line, QTextCharFormat());
        started = true;
        lineInBlock = true;
        blankBefore = false;
    }
}

// Takes out the ids another panel, tab or content holds, and ids met twice.
void dropTakenIds(QTextDocument &document, const std::unordered_set<std::string> &taken)
{
    // The ids kept so far; the first element with a given id keeps it and later ones lose it.
    std::unordered_set<std::string> seen;
    // Taken ids are tested first and, by short-circuit, never enter seen; any other id is recorded
    // on its first test, so each id met must be tested exactly once.
    const auto clash = [&](const QString &id) { return taken.count(id.toStdString()) || !seen.insert(id.toStdString()).second; };
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(kContentId) && clash(format.stringProperty(kContentId))) {
            format.clearProperty(kContentId);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        // Anchors are gathered first and removed from the last back: removing while walking the
        // fragments would invalidate the iterator, and each removal shifts the positions after it
        // but not those before.
        std::vector<int> anchors;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().objectType() == kContentAnchorObject &&
                clash(fragment.charFormat().stringProperty(kContentId)))
                anchors.push_back(fragment.position());
        }
        for (auto at = anchors.rbegin(); at != anchors.rend(); ++at) {
            cursor.setPosition(*at);
            cursor.setPosition(*at + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        // A list spans many blocks; testing it only at its first item tests each list's id once,
        // so it never clashes with itself.
        if (QTextList *list = block.textList(); list && list->item(0) == block) {
            QTextListFormat listFormat = list->format();
            if (listFormat.hasProperty(kContentId) && clash(listFormat.stringProperty(kContentId))) {
                listFormat.clearProperty(kContentId);
                list->setFormat(listFormat);
            }
        }
    }
    // A stack walk over every frame, nested ones included, so tables inside cells are checked too.
    std::vector<QTextFrame *> frames{document.rootFrame()};
    while (!frames.empty()) {
        QTextFrame *frame = frames.back();
        frames.pop_back();
        for (QTextFrame *child : frame->childFrames()) {
            frames.push_back(child);
            auto *table = qobject_cast<QTextTable *>(child);
            if (!table)
                continue;
            QTextTableFormat tableFormat = table->format();
            if (tableFormat.hasProperty(kContentId) && clash(tableFormat.stringProperty(kContentId))) {
                tableFormat.clearProperty(kContentId);
                table->setFormat(tableFormat);
            }
            // cellAt gives a merged cell for every grid place it covers; the row and column test
            // handles it once, at its top-left place.
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    QTextTableCell cell = table->cellAt(r, c);
                    QTextCharFormat cellFormat = cell.format();
                    if (cell.row() == r && cell.column() == c && cellFormat.hasProperty(kContentId) &&
                        clash(cellFormat.stringProperty(kContentId))) {
                        cellFormat.clearProperty(kContentId);
                        cell.setFormat(cellFormat);
                    }
                }
        }
    }
}

// Empty only when Qt reports no content and the root frame has no child frame such as a table.
bool isEmpty(const QTextDocument &document)
{
    return document.isEmpty() && !document.rootFrame()->childFrames().size();
}

// A failed read gives its error as the refusal and no fragment; imageOnly stays false here for the
// caller to set.
ContentPaste pasteOf(QTextDocument &document, const ContentRead &read)
{
    ContentPaste paste;
    paste.refusal = read.error;
    if (read.error.empty() && !isEmpty(document))
        paste.fragment = QTextDocumentFragment(&document);
    return paste;
}

}  // namespace

QMimeData *NewContentMimeData(const QTextDocumentFragment &selection)
{
    // The selection is copied into a document of its own so WriteContent serializes it alone.
    QTextDocument document;
    QTextCursor(&document).insertFragment(selection);
    const std::string html = WriteContent(document);
    auto *data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(html);
    // The same bytes serve as the editor's own format and as text/html for other programs; the
    // plain text comes from the selection itself.
    data->setData(QString::fromLatin1(kContentMimeType), bytes);
    data->setHtml(QString::fromUtf8(bytes));
    data->setText(selection.toPlainText());
    return data;
}

ContentPaste ReadPaste(const QMimeData &data, const std::unordered_set<std::string> &takenIds)
{
    QTextDocument document;
    const QString own = QString::fromLatin1(kContentMimeType);
    // The editor's own format: ids are read so they survive the paste, then, only after a
    // successful read, those taken elsewhere or repeated within the paste are dropped.
    if (data.hasFormat(own)) {
        const QByteArray bytes = data.data(own);
        const ContentRead read = ReadContent(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                             document, pasteOptions(true));
        if (read.error.empty())
            dropTakenIds(document, takenIds);
        return pasteOf(document, read);
    }
    // HTML from other programs is read with ids left out.
    if (data.hasHtml()) {
        const QByteArray bytes = data.html().toUtf8();
        const ContentRead read = ReadContent(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                             document, pasteOptions(false));
        ContentPaste paste = pasteOf(document, read);
        // HTML that held nothing the page can keep (a picture's data address)
        // may come with its text.
        if (paste.refusal.empty() && paste.fragment.isEmpty() && data.hasText())
            return ReadPlainPaste(data);
        // Set only when the HTML gave nothing, no text came with it and an image did.
        paste.imageOnly = paste.refusal.empty() && paste.fragment.isEmpty() && data.hasImage();
        return paste;
    }
    if (data.hasText())
        return ReadPlainPaste(data);
    // Nothing readable: no refusal and no fragment; imageOnly tells the caller whether an image
    // was all there was.
    ContentPaste paste;
    paste.imageOnly = data.hasImage();
    return paste;
}

ContentPaste ReadPlainPaste(const QMimeData &data)
{
    ContentPaste paste;
    const QString text = data.text();
    // The text's length in QString characters is compared with kMaxPasteBytes, and a longer text
    // is refused before any reading.
    if (static_cast<std::size_t>(text.size()) > kMaxPasteBytes) {
        paste.refusal = sizeRefusal();
        return paste;
    }
    QTextDocument document;
    readPlainText(text, document);
    if (!isEmpty(document))
        paste.fragment = QTextDocumentFragment(&document);
    paste.imageOnly = paste.fragment.isEmpty() && data.hasImage();
    return paste;
}

// The same reading a paste from another program gets, ids left out; error receives the read's
// error, which is empty on success.
std::string CleanPastedHtml(std::string_view html, std::string *error)
{
    QTextDocument document;
    const ContentRead read = ReadContent(html, document, pasteOptions(false));
    if (error)
        *error = read.error;
    return read.error.empty() ? WriteContent(document) : std::string();
}

std::string CleanPastedText(std::string_view text, std::string *error)
{
    // Over the limit the result is empty and error is set if asked for; otherwise error is cleared
    // so a reused string keeps no earlier refusal.
    if (text.size() > kMaxPasteBytes) {
        if (error)
            *error = sizeRefusal();
        return {};
    }
    if (error)
        error->clear();
    QTextDocument document;
    // The view need not end in a null, so its size goes with the pointer.
    readPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), document);
    return WriteContent(document);
}

}  // namespace velliton
