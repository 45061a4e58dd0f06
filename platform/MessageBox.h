#pragma once

// Modal message boxes and questions, owned by the main window.

#include <string>

namespace velliton {

// Modal message boxes owned by the main window (platform/MainWindow.h).
// The text is shown verbatim: never read as rich text, nothing escaped.

// A plain box titled with the application's title, no icon, one "OK".
void ShowMessage(const std::string &text);

// An error box titled "Error", with the error icon and one "OK".
void ShowErrorMessage(const std::string &text);

// A question box titled with the application's title, with the question icon
// and "Yes" and "No", "No" the default: true when the user answers "Yes".
bool AskQuestion(const std::string &text);

// The error box with a way out: a button reading `action` and "Close" (the
// default) in place of "OK": true when the user picks `action`.
bool ShowErrorOffering(const std::string &text, const std::string &action);

// Qt's standard box before work that exists nowhere else would be lost:
// titled with the application's title, the warning icon, and "Save",
// "Discard" and "Cancel" ("Save" the default, Escape cancels).
enum class UnsavedAnswer { Save, Discard, Cancel };
UnsavedAnswer AskSaveUnsaved(const std::string &text);

}  // namespace velliton
