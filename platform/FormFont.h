#pragma once

// The font a form is built in, set while the form is made.

#include <QFont>

namespace velliton {

// While it lives, the application's font is the font a form is built in.
// Qt lays out every new line edit once in the application's font before the
// edit takes its parent's, and the font system sets up a face for each
// family and size it is asked for, at a cost that grows with the fonts
// installed; a form built this way asks for none it does not show. Windows
// opened later (message boxes, the save dialog, tool tips) get the
// application's own font back: the previous font is restored on destruction.
// The font given is best the form's font resolved against the application's
// (QWidget::font() of the form's top widget), so that the form's widgets come
// out the same with either and nothing is laid out again when it ends.
// Setting the font at all makes Qt count the application's font as chosen
// by the program: should the platform theme change its font while the
// program runs, windows opened afterwards keep the font from the start.
class FormFont {
public:
    explicit FormFont(const QFont &formFont);
    ~FormFont();
    FormFont(const FormFont &) = delete;
    FormFont &operator=(const FormFont &) = delete;

private:
    QFont m_applicationFont;
};

}  // namespace velliton
