#pragma once

#include <string>
#include <vector>

#include "page/PageText.h"

namespace velliton::test {

// The generated page pasted into the smallest whole HTML document, as a
// user would paste it into a page of their own: UTF-8, standards mode.
std::string PageDocument(const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const PanelContents &contents = {});

// Writes PageDocument to a file; false when the file cannot be written.
bool WritePageDocument(const std::string &fileName, const TabStyle &nonSelected,
                       const TabStyle &selected, const std::vector<std::string> &titles,
                       const PanelContents &contents = {});

// Fragments pasted one after another into a document that has what an
// accessibility check asks of any page (a language, a title, a main landmark
// and a top heading), so that what the check finds is the fragments' own.
std::string CheckedDocument(const std::vector<std::string> &fragments);

// False when the file cannot be written.
bool WriteTextFile(const std::string &fileName, const std::string &text);

}  // namespace velliton::test
