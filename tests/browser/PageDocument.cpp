/*
 * Wraps generated page text in whole HTML documents for the browser tests and writes text to
 * files. PageDocument places BuildPageText's output alone in a minimal body. CheckedDocument
 * appends fragments after a top heading inside main. All the surrounding markup uses CRLF line
 * ends.
 */
#include "tests/browser/PageDocument.h"

#include <fstream>

namespace velliton::test {

std::string PageDocument(const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const PanelContents &contents)
{
    return "<!DOCTYPE html>\r\n"
           "<html>\r\n"
           "<head>\r\n"
           "<meta charset=\"utf-8\">\r\n"
           "<title>Tabs</title>\r\n"
           "</head>\r\n"
           "<body>\r\n"
           + BuildPageText(nonSelected, selected, titles, contents)
           + "</body>\r\n"
             "</html>\r\n";
}

bool WritePageDocument(const std::string &fileName, const TabStyle &nonSelected,
                       const TabStyle &selected, const std::vector<std::string> &titles,
                       const PanelContents &contents)
{
    return WriteTextFile(fileName, PageDocument(nonSelected, selected, titles, contents));
}

std::string CheckedDocument(const std::vector<std::string> &fragments)
{
    std::string document = "<!DOCTYPE html>\r\n"
                           "<html lang=\"en\">\r\n"
                           "<head>\r\n"
                           "<meta charset=\"utf-8\">\r\n"
                           "<title>Tabs</title>\r\n"
                           "</head>\r\n"
                           "<body>\r\n"
                           "<main>\r\n"
                           "<h1>Tabs</h1>\r\n";
    // Fragments are appended unchanged with nothing between them; an empty list leaves only the
    // heading inside main.
    for (const auto &fragment : fragments)
        document += fragment;
    return document + "</main>\r\n"
                      "</body>\r\n"
                      "</html>\r\n";
}

bool WriteTextFile(const std::string &fileName, const std::string &text)
{
    // Binary mode writes CRLF exactly as given, and trunc replaces anything the file held before.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing first means the returned state also covers a failed flush; a file that could not be
    // opened also gives false.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace velliton::test
