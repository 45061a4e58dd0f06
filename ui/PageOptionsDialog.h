#pragma once

// The "Page Options" dialog and the page options it keeps in the settings.

#include <QDialog>

#include "page/PageMarkup.h"
#include "platform/UserSettings.h"
#include "ui_PageOptionsDialog.h"

namespace velliton {

// Everything that shapes the page beyond the two tab styles and the titles.
struct PageOptions {
    PageMarkup markup = PageMarkup::Classic;
    AccessibleOptions accessible;

    friend bool operator==(const PageOptions &, const PageOptions &) = default;
};

// The accessible page's options as the settings hold them, in the command
// line's words ("push", "scroll", "vertical"; any case) and the id prefix.
// A value that is missing or not one of those words, or a prefix with a
// character an id cannot take, gives that option's default.
AccessibleOptions ReadAccessibleOptions(const UserSettings &settings);
// Keeps all four in the settings, in the words ReadAccessibleOptions reads.
void StoreAccessibleOptions(UserSettings &settings, const AccessibleOptions &options);

// "Page Options": the markup and, for the accessible page, what choosing a
// tab does to the address, how a row fits a narrow screen, the orientation
// and the id prefix. The accessible page's options are disabled while the
// classic markup is chosen, and the narrow screen choice while the tabs are
// vertical (a column does not use it). The prefix box takes only the
// characters an id prefix may hold.
// The controls are the form's members, under their names in the form.
class PageOptionsDialog : public QDialog, public ::Ui::PageOptionsDialog {
    Q_OBJECT
public:
    PageOptionsDialog(const PageOptions &options, QWidget *parent);

    // The options as the controls hold them now.
    PageOptions options() const;

private:
    void updateEnabled();
};

}  // namespace velliton
