// The font a form is built in, set while the form is made.

#include "platform/FormFont.h"

#include <QGuiApplication>

namespace velliton {

// QGuiApplication::setFont and not QApplication::setFont, which would also
// drop the fonts the platform theme gives single widget classes (menus, tool
// tips) and send every widget a font change.
FormFont::FormFont(const QFont &formFont) : m_applicationFont(QGuiApplication::font())
{
    QGuiApplication::setFont(formFont);
}

FormFont::~FormFont() { QGuiApplication::setFont(m_applicationFont); }

}  // namespace velliton
