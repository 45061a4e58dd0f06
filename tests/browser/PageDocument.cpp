#include "tests/browser/PageDocument.h"

#include <fstream>

namespace velliton::test {

std::string PageDocument(const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles)
{
    return "<!DOCTYPE html>\r\n"
           "<html>\r\n"
           "<head>\r\n"
           "<meta charset=\"utf-8\">\r\n"
           "<title>Tabs</title>\r\n"
           "</head>\r\n"
           "<body>\r\n"
           + BuildPageText(nonSelected, selected, titles)
           + "</body>\r\n"
             "</html>\r\n";
}

bool WritePageDocument(const std::string &fileName, const TabStyle &nonSelected,
                       const TabStyle &selected, const std::vector<std::string> &titles)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << PageDocument(nonSelected, selected, titles);
    file.close();
    return static_cast<bool>(file);
}

}  // namespace velliton::test
