#pragma once

// The window's translations: Qt's own and the program's, for the user's language.

#include <QString>

namespace velliton {

// Installs, for the user's language (QLocale's UI languages: LANGUAGE, then
// LC_ALL, LC_MESSAGES and LANG), Qt's translations of its own dialogs and
// buttons from Qt's translations folder and the program's translations built
// into it, in place of those an earlier call installed. A language with
// neither leaves every text as written. The window calls it once, before its
// first widget; the command line never does. Needs the application object.
// programFolder: where the program's velliton_XX.qm files are; a test's own
// translations in place of those built in (test-only seam).
void LoadWindowTranslations(const QString &programFolder = QStringLiteral(":/velliton/translations"));

// The program's text as written in the source that shown is the
// translation of, or shown itself when no translation gave it. The window
// lays its controls out for these texts, so that no language moves one.
QString UntranslatedText(const QString &shown);

}  // namespace velliton
