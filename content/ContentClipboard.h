#pragma once

// Copy and paste for the content editor. Copying puts the selection on the
// clipboard in a format of our own (our HTML under kContentMimeType), so that
// pasting inside the editor loses nothing Qt's own HTML would drop, and as
// text/html and text/plain for other programs. Pasting takes our format
// first, then HTML, cleaned to the subset by the content reader (with its
// limits, ids left out: they name places in the page copied from), then
// plain text (also where the HTML held nothing to keep), which becomes paragraphs at blank lines and line breaks at
// single ones. An image on its own is refused: the page has no place for
// files.

#include <QMimeData>
#include <QTextDocumentFragment>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace velliton {

inline constexpr char kContentMimeType[] = "application/x-velliton-content";

// A paste over this many bytes is refused, whatever its format.
inline constexpr std::size_t kMaxPasteBytes = std::size_t{16} << 20;
// The tree memory a pasted HTML may take (a page's selection with inline
// styles is a few MB at most).
inline constexpr std::size_t kMaxPasteTreeBytes = std::size_t{512} << 20;

// The clipboard's data for a selection of the editor; the caller owns it
// (as QTextEdit::createMimeDataFromSelection's callers do).
QMimeData *NewContentMimeData(const QTextDocumentFragment &selection);

struct ContentPaste {
    // What to insert at the cursor; empty when refused or when nothing is left.
    QTextDocumentFragment fragment;
    // Why it was refused: too large, or a tree over the budget.
    std::string refusal;
    // The clipboard held an image and nothing the page could keep.
    bool imageOnly = false;
};

// The clipboard's data read for pasting. Ids of our own format that an
// existing panel, tab or content holds (takenIds) are left out.
ContentPaste ReadPaste(const QMimeData &data, const std::unordered_set<std::string> &takenIds = {});

// The fragment for "Paste as Plain Text": the text alone, in paragraphs.
ContentPaste ReadPlainPaste(const QMimeData &data);

// Pasted HTML and plain text, cleaned, written back as HTML (what a paste of
// it would insert); empty with error set when refused.
std::string CleanPastedHtml(std::string_view html, std::string *error = nullptr);
std::string CleanPastedText(std::string_view text, std::string *error = nullptr);

}  // namespace velliton
