#pragma once

// The panels' folder of the command line: each tab's content read from, or
// written to, a file named after the tab's id ("news.html" for "News"), so
// that an author can keep the panels' HTML in an editor of their own.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ArgvReader.h"
#include "page/PanelContents.h"

namespace velliton::cli {

// The folder the option named ("panels") gives, nothing without it; given
// twice, or empty, it is thrown as BadInput.
std::optional<std::string> FolderOption(const ParsedLine &line, const std::string &name);

// The file of the tab with this id in folder: "panels/news.html" for
// "panels" or "panels/" and "news".
std::string PanelFileName(const std::string &folder, const std::string &id);

// What --panels found: each tab's HTML from its file, by tab number (nothing
// for a tab without a file), and what the user is told of the folder.
struct PanelFiles {
    std::vector<std::optional<std::string>> html;
    std::vector<std::string> warnings;
};

// Reads the file of each tab from folder, ids made from titles as the
// accessible page makes them, without its prefix. Only names ending in
// ".html" count, and not hidden ones (as the shell's "*.html" has it): one
// that is no tab's file is named in a warning and not read, and so is a file
// that is not UTF-8, which is taken as it is. A folder that cannot be read,
// and a file that --titles would not read (a device, a folder, a FIFO no one
// writes to, a file over the input limit), are thrown as BadInput.
PanelFiles ReadPanelFolder(const std::string &folder, const std::vector<std::string> &titles);

// Each tab's content with the files read put in place of what it had.
void PutPanelFiles(PanelContents &contents, const PanelFiles &files);

// What --export-panels is to write: one file for each tab that holds HTML,
// and what the user is told of the tabs it skips.
struct PanelExport {
    struct File {
        std::string name;
        std::size_t tab = 0;
    };
    std::vector<File> files;
    std::vector<std::string> warnings;
};

// The files for the tabs' contents in folder: a tab with the placeholder
// gets none (an old file of its name is named in a warning and kept), and
// neither does a classic script expression, which is not HTML (a warning).
PanelExport PlanPanelExport(const std::string &folder, const std::vector<std::string> &titles,
                            const PanelContents &contents);

// Makes folder where it is not there yet (its parent must be); one that
// cannot be made, is no folder, or that this user may not write into is
// thrown as BadInput, nothing written.
void PreparePanelFolder(const std::string &folder);

// Writes each file of the plan with the careful writer, in order, stopping at
// the first failure (its message, worded to follow "velliton: ", is returned)
// or at a pending termination signal (after a whole file). Empty when all
// were written.
std::string WritePanelFiles(const PanelExport &plan, const PanelContents &contents);

}  // namespace velliton::cli
