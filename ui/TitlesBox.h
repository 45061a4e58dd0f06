#pragma once

// The titles box's lines and the titles they stand for. A page read back may
// hold titles the box cannot show as they are: a line break inside one (an
// HTML formatter's "<div>\r\n  Home\r\n</div>"), a NUL, a byte that is no
// UTF-8. Each title is shown on one line, every break in it as a mark
// (kBreakMark, drawn in the scheme's grey text colour), and the line keeps
// the title's own bytes for as long as its text is as shown, wherever other
// lines are typed, moved or removed. A line typed or edited is read by the
// box's rules, each mark in it a line break (CR LF) of its title: so a mark
// the user types or pastes is a break too.

#include <QColor>
#include <QHash>
#include <QString>
#include <string>
#include <vector>

class QPlainTextEdit;
class QSyntaxHighlighter;

namespace velliton {

// U+2424 SYMBOL FOR NEWLINE, which no key types.
inline constexpr char16_t kBreakMark = u'\u2424';

class TitlesBox {
public:
    // Draws box's marks from now on; box outlives this.
    explicit TitlesBox(QPlainTextEdit *box);
    ~TitlesBox();
    TitlesBox(const TitlesBox &) = delete;
    TitlesBox &operator=(const TitlesBox &) = delete;

    // Fills the box with titles, one a line, each line ended by '\n'.
    void show(const std::vector<std::string> &titles);

    // The titles, top to bottom: a line as shown is its title's own bytes;
    // any other line is the box's text, split where the user pressed Enter or
    // Shift+Enter, each mark a CR LF. An empty last line is no title.
    std::vector<std::string> titles() const;

    void setMarkColor(const QColor &color);

private:
    struct Line {
        QString shown;
        std::string bytes;
    };
    QPlainTextEdit *m_box;
    QSyntaxHighlighter *m_marks;
    // The lines as show() wrote them, and where each text is among them.
    std::vector<Line> m_lines;
    QHash<QString, std::vector<std::size_t>> m_linesByText;
};

}  // namespace velliton
