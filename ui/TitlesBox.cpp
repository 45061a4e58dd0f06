// The titles box: each title on one line, its line breaks drawn as marks, its own bytes kept until edited.

#include "ui/TitlesBox.h"

#include <limits>
#include <string_view>

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCharFormat>
#include <QTextDocument>

#include "page/LineRules.h"

namespace velliton {
namespace {

constexpr std::string_view kMarkBytes = "\xE2\x90\xA4";
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";
constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();

// The line of show() a block was given; it stands for that line only while
// the block's text is still the line's.
struct ShownLine : QTextBlockUserData {
    explicit ShownLine(std::size_t line) : index(line) {}
    std::size_t index;
};

class BreakMarks : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    void setColor(const QColor &color)
    {
        m_format.setForeground(color);
        rehighlight();
    }

protected:
    void highlightBlock(const QString &text) override
    {
        for (qsizetype i = text.indexOf(kBreakMark); i >= 0; i = text.indexOf(kBreakMark, i + 1))
            setFormat(int(i), 1, m_format);
    }

private:
    QTextCharFormat m_format;
};

// A title as one line of the box: each CR LF, CR, LF, U+2028 and U+2029 a
// mark (a CR, NULs, then LF is one break, as the page's rules have it), NULs
// dropped, and Qt's frame characters, which would start a block, shown as
// U+FFFD as a byte that is no UTF-8 is.
QString shownLine(std::string_view title)
{
    std::string out;
    out.reserve(title.size());
    for (std::size_t i = 0; i < title.size(); ++i) {
        const char c = title[i];
        const std::string_view rest = title.substr(i);
        if (c == '\0')
            continue;
        if (c == '\r') {
            std::size_t next = i + 1;
            while (next < title.size() && title[next] == '\0')
                ++next;
            if (next < title.size() && title[next] == '\n')
                i = next;
            out += kMarkBytes;
        } else if (c == '\n') {
            out += kMarkBytes;
        } else if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            out += kMarkBytes;
            i += 2;
        } else if (rest.starts_with("\xEF\xB7\x90") || rest.starts_with("\xEF\xB7\x91")) {
            out += kReplacementBytes;
            i += 2;
        } else {
            out += c;
        }
    }
    return QString::fromStdString(out);
}

// A line as the user typed it: a title for each piece between Shift+Enter
// breaks, each mark in it a CR LF.
void addTypedTitles(const QString &text, std::vector<std::string> &titles)
{
    const std::string line = BoxBreaksToLf(text.toStdString());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(line.find('\n', start), line.size());
        std::string title;
        for (std::size_t i = start; i < end; ++i) {
            if (std::string_view(line).substr(i, end - i).starts_with(kMarkBytes)) {
                title += "\r\n";
                i += kMarkBytes.size() - 1;
            } else {
                title += line[i];
            }
        }
        titles.push_back(std::move(title));
        if (end == line.size())
            break;
        start = end + 1;
    }
}

}  // namespace

TitlesBox::TitlesBox(QPlainTextEdit *box) : m_box(box), m_marks(new BreakMarks(box->document())) {}

TitlesBox::~TitlesBox() = default;

void TitlesBox::setMarkColor(const QColor &color) { static_cast<BreakMarks *>(m_marks)->setColor(color); }

void TitlesBox::show(const std::vector<std::string> &titles)
{
    m_lines.clear();
    m_linesByText.clear();
    QString text;
    for (const std::string &title : titles) {
        m_lines.push_back({shownLine(title), title});
        text += m_lines.back().shown + u'\n';
    }
    m_box->setPlainText(text);
    QTextBlock block = m_box->document()->begin();
    for (std::size_t i = 0; i < m_lines.size() && block.isValid(); ++i, block = block.next()) {
        // A title the box splits all the same is left to the box's rules.
        if (block.text() != m_lines[i].shown)
            break;
        block.setUserData(new ShownLine(i));
        m_linesByText[m_lines[i].shown].push_back(i);
    }
}

std::vector<std::string> TitlesBox::titles() const
{
    const QTextDocument *document = m_box->document();
    std::vector<std::size_t> lineOf(std::size_t(document->blockCount()), kNoLine);
    std::vector<bool> taken(m_lines.size());
    std::size_t n = 0;
    for (QTextBlock block = document->begin(); block.isValid() && n < lineOf.size(); block = block.next(), ++n) {
        const auto *data = dynamic_cast<const ShownLine *>(block.userData());
        if (data && data->index < m_lines.size() && !taken[data->index] &&
            block.text() == m_lines[data->index].shown) {
            lineOf[n] = data->index;
            taken[data->index] = true;
        }
    }
    // A line's text that left its block (Enter at its start moves it to a
    // new one; undo brings a removed line back in a new one) is still that
    // line: the first one with its text that no block kept.
    if (!m_linesByText.isEmpty()) {
        QHash<QString, std::size_t> nextOf;
        n = 0;
        for (QTextBlock block = document->begin(); block.isValid() && n < lineOf.size();
             block = block.next(), ++n) {
            if (lineOf[n] != kNoLine)
                continue;
            const QString text = block.text();
            const auto lines = m_linesByText.constFind(text);
            if (lines == m_linesByText.constEnd())
                continue;
            std::size_t &next = nextOf[text];
            while (next < lines->size() && taken[(*lines)[next]])
                ++next;
            if (next < lines->size()) {
                lineOf[n] = (*lines)[next];
                taken[lineOf[n]] = true;
            }
        }
    }

    std::vector<std::string> titles;
    bool lastEmpty = false;
    n = 0;
    for (QTextBlock block = document->begin(); block.isValid() && n < lineOf.size(); block = block.next(), ++n) {
        const QString text = block.text();
        if (lineOf[n] != kNoLine) {
            titles.push_back(m_lines[lineOf[n]].bytes);
            lastEmpty = text.isEmpty();
        } else {
            addTypedTitles(text, titles);
            lastEmpty = titles.back().empty();
        }
    }
    if (lastEmpty)
        titles.pop_back();
    return titles;
}

}  // namespace velliton
