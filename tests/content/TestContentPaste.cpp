// Pastes cleaned to the subset: fixtures as other programs put them on the
// clipboard, and our own format that loses nothing.

#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentClipboard.h"
#include "content/ContentReader.h"
#include "content/ContentWriter.h"
#include "tests/content/GuiApplication.h"

namespace velliton {
namespace {

// The rows show the cleaner's rules. Inline styles become elements: bold weights of 600 and 700
// become strong while 500 stays plain, italic becomes em, line-through becomes s, underline
// becomes u, and vertical-align super becomes sup. Script and data addresses are dropped, with a
// link keeping its text. Handlers, ids, classes and style elements go. Unknown elements keep their
// text in paragraphs.
TEST(ContentPaste, CleansHtmlFromOtherProgramsToTheSubset)
{
    // In out, blocks are separated by CRLF with no line break at the end.
    const struct {
        const char *name;
        std::string html;
        std::string out;
    } rows[] = {
        {"a browser's selection with inline styles",
         "<html><body>\n<!--StartFragment--><h2 style=\"margin: 0px; font-family: Georgia; font-size: 24px;\">"
         "Heading</h2><p style=\"margin: 0px 0px 1em; color: rgb(33, 37, 41); font-family: Arial; font-weight: 400;\">"
         "Read <a href=\"https://example.com/docs\" class=\"link\" style=\"color: rgb(13, 110, 253); "
         "text-decoration: underline;\">the docs</a>, <span style=\"font-weight: bold;\">then</span> "
         "<span style=\"text-decoration: line-through;\">wait</span> <span style=\"font-style: italic !important\">"
         "now</span>.</p><!--EndFragment-->\n</body></html>",
         "<h2>Heading</h2>\r\n<p>Read <a href=\"https://example.com/docs\">the docs</a>, <strong>then</strong> "
         "<s>wait</s> <em>now</em>.</p>"},
        {"an online word processor's spans",
         "<meta charset=\"utf-8\"><b style=\"font-weight:normal;\" id=\"docs-internal-guid-1a2b3c4d-7fff\">"
         "<p dir=\"ltr\" style=\"line-height:1.38;margin-top:0pt;\"><span style=\"font-size:11pt;"
         "font-family:Arial,sans-serif;color:#000000;font-weight:700;font-style:normal;text-decoration:none;"
         "vertical-align:baseline;white-space:pre-wrap;\">Bold</span><span style=\"font-weight:400;"
         "font-style:italic;white-space:pre-wrap;\"> and italic</span></p><br><p dir=\"ltr\"><span style=\""
         "font-weight:400;text-decoration:underline;vertical-align:super;\">note</span><span style=\"font-weight:"
         "600\">semi</span><span style=\"font-weight:500\">medium</span></p></b>",
         "<p dir=\"ltr\"><strong>Bold</strong><em> and italic</em></p>\r\n<p><br></p>\r\n"
         "<p dir=\"ltr\"><u><sup>note</sup></u><strong>semi</strong>medium</p>"},
        {"a b that is not bold inside one that is",
         "<p><b>bold <b style=\"font-weight: normal\">plain</b></b></p>", "<p><strong>bold </strong>plain</p>"},
        {"a style element goes with its rules", "<style>p{color:red}</style><p>Hello</p><p>World</p>",
         "<p>Hello</p>\r\n<p>World</p>"},
        {"script addresses",
         "<p><a href=\"javascript:alert(1)\">one</a> <a href=\"java&#x09;script:alert(2)\">two</a> "
         "<a href=\" JaVaScRiPt:alert(3)\">three</a> <a href=\"https://ok.example/\" onclick=\"steal()\">ok</a> "
         "<a href=\"mailto:me@example.com\">mail</a></p>",
         "<p>one two three <a href=\"https://ok.example/\">ok</a> <a href=\"mailto:me@example.com\">mail</a></p>"},
        {"event handlers",
         "<p onclick=\"x()\">An <img src=x onerror=alert(1)> and <img src=\"javascript:alert(1)\" alt=\"a\">"
         "<img src=\"data:image/png;base64,AAAA\" alt=\"b\"><img src=\"pic.png\" alt=\"Pic\" onload=\"y()\" "
         "width=\"10\"></p>",
         "<p>An <img src=\"x\"> and <img src=\"pic.png\" alt=\"Pic\"></p>"},
        {"nested unknown elements keep their text",
         "<custom-card><x-title>Title</x-title><section><article><font color=\"red\">deep <marquee>text"
         "</marquee></font></article></section></custom-card>",
         "<p>Title</p>\r\n<p>deep text</p>"},
        {"elements that go with their content",
         "<p>a<template><p>t</p></template><iframe src=\"x\">if</iframe><object>o</object><noscript>n</noscript>"
         "<script>s()</script>b</p>",
         "<p>ab</p>"},
        {"ids from the page copied from", "<h2 id=\"intro\">Intro</h2><p>See <span id=\"x\">this</span></p>",
         "<h2>Intro</h2>\r\n<p>See this</p>"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // error starts as "unset", so the next check proves that a successful clean writes an
        // empty string into it.
        std::string error = "unset";
        const std::string first = CleanPastedHtml(row.html, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(first, row.out);
        // Cleaning output that is already clean must change nothing. This call passes no error
        // string.
        EXPECT_EQ(CleanPastedHtml(first), first);
    }
}

TEST(ContentPaste, MakesParagraphsOfPlainText)
{
    // A single newline becomes a line break, and a blank or whitespace-only line ends the
    // paragraph. Trailing spaces go and leading spaces become &nbsp;. The characters &, <, > and "
    // are escaped. A lone \r also counts as a newline, and empty input gives empty output.
    const struct {
        std::string text;
        std::string out;
    } rows[] = {
        {"First line\nsecond line\n\n\nNew paragraph  \r\n \t \r\n  indented & <tag> \"q\"",
         "<p>First line<br>second line</p>\r\n<p>New paragraph</p>\r\n<p>&nbsp;&nbsp;indented &amp; &lt;tag&gt; "
         "&quot;q&quot;</p>"},
        {"\n\none\rtwo\n\n", "<p>one<br>two</p>"},
        {"", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CleanPastedText(row.text), row.out);
    }
}

TEST(ContentPaste, RefusesWhatIsTooLarge)
{
    // The input is one byte over kMaxPasteBytes. The two functions word their refusals
    // differently, so each message is checked.
    const std::string large(kMaxPasteBytes + 1, 'a');
    std::string error;
    EXPECT_EQ(CleanPastedHtml(large, &error), "");
    EXPECT_EQ(error, "the content is larger than 16 MB");
    EXPECT_EQ(CleanPastedText(large, &error), "");
    EXPECT_EQ(error, "the pasted content is larger than 16 MB");

    QMimeData data;
    // The text is exactly kMaxPasteBytes long, but "<p>" and "</p>" add 3 + 4 = 7 bytes. The HTML
    // is therefore over the limit, and ReadPaste refuses it with an empty fragment.
    data.setHtml(QString::fromStdString("<p>" + std::string(kMaxPasteBytes, 'a') + "</p>"));
    const ContentPaste paste = ReadPaste(data);
    EXPECT_EQ(paste.refusal, "the content is larger than 16 MB");
    EXPECT_TRUE(paste.fragment.isEmpty());
}

// Inserts the fragment into a fresh document and writes that document, so tests can compare
// fragments as subset HTML.
std::string written(const QTextDocumentFragment &fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    return WriteContent(document);
}

TEST(ContentClipboard, CopiesAndPastesWithinTheEditorWithoutLoss)
{
    // The HTML covers what the editor's own format must keep: ids, dir and lang, an empty anchor
    // with an id, a start number, a list nested in an item, th with colspan, and the double space
    // of a pre.
    const std::string html =
        "<h2 id=\"taken\">Title</h2>\r\n<p id=\"own\" dir=\"rtl\" lang=\"he\">a <a id=\"mark\"></a><em>b</em></p>\r\n"
        "<ol start=\"4\">\r\n<li>x\r\n<ul>\r\n<li>y</li>\r\n</ul>\r\n</li>\r\n</ol>\r\n"
        "<table>\r\n<tr><th>h</th><td colspan=\"2\">d</td></tr>\r\n</table>\r\n<pre>p  q</pre>";
    QTextDocument document;
    ASSERT_EQ(ReadContent(html, document).error, "");
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    // The test takes ownership of the QMimeData that NewContentMimeData returns.
    const std::unique_ptr<QMimeData> data(NewContentMimeData(QTextDocumentFragment(all)));
    // The editor's own MIME type and the ordinary HTML format must both carry the exact written
    // HTML, and a text form is offered too.
    EXPECT_EQ(data->data(QString::fromLatin1(kContentMimeType)).toStdString(), html);
    EXPECT_EQ(data->html().toStdString(), html);
    EXPECT_TRUE(data->hasText());

    // The second argument lists ids already used in the target. The pasted "taken" id is dropped,
    // while "own" and "mark" stay.
    const ContentPaste paste = ReadPaste(*data, {"taken"});
    EXPECT_EQ(paste.refusal, "");
    std::string expected = html;
    // The value 11 is the length of ' id="taken"': a space, "id", "=", two quotes and five
    // letters.
    expected.erase(expected.find(" id=\"taken\""), 11);
    EXPECT_EQ(written(paste.fragment), expected);
}

TEST(ContentClipboard, PicksTheFormatAndRefusesAnImageAlone)
{
    QMimeData html;
    html.setHtml(QStringLiteral("<p id=\"x\" style=\"font-weight:bold\">a</p>"));
    html.setText(QStringLiteral("plain"));
    // When both forms are present the HTML is used, and it is cleaned: the id goes and the bold
    // style becomes strong.
    EXPECT_EQ(written(ReadPaste(html).fragment), "<p><strong>a</strong></p>");
    // ReadPlainPaste uses the text form even when HTML is present.
    EXPECT_EQ(written(ReadPlainPaste(html).fragment), "<p>plain</p>");

    QMimeData text;
    text.setText(QStringLiteral("one\n\ntwo"));
    // Text alone is turned into paragraphs, the blank line splitting it in two.
    EXPECT_EQ(written(ReadPaste(text).fragment), "<p>one</p>\r\n<p>two</p>");

    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    QMimeData image;
    image.setImageData(pixel);
    // An image with no HTML and no text is flagged as imageOnly.
    EXPECT_TRUE(ReadPaste(image).imageOnly);
    // A browser's copied image: the picture, and HTML with its data address.
    image.setHtml(QStringLiteral("<img src=\"data:image/png;base64,AAAA\">"));
    // The HTML holds only an image with a data address, which cleaning drops, so the paste is
    // still image only and its fragment is empty.
    EXPECT_TRUE(ReadPaste(image).imageOnly);
    EXPECT_TRUE(ReadPaste(image).fragment.isEmpty());
    // The earlier HTML-and-text data is not flagged as image only.
    EXPECT_FALSE(ReadPaste(html).imageOnly);
    image.setText(QStringLiteral("caption"));
    // Once text is present the paste is no longer refused, and the caption is what gets pasted.
    EXPECT_EQ(written(ReadPaste(image).fragment), "<p>caption</p>");
}

}  // namespace
}  // namespace velliton
