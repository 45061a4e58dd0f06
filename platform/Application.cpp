#include "platform/Application.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velliton {
namespace {

// A guarded pointer, so the reference drops to null when the window is
// destroyed instead of dangling.
QPointer<QWidget> g_mainWindow;

struct PaletteRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteRole kPaletteRoles[] = {
    {5, QPalette::Active, QPalette::Base},             // window background
    {8, QPalette::Active, QPalette::WindowText},       // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight background
    {14, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {15, QPalette::Active, QPalette::Button},          // button face
    {16, QPalette::Active, QPalette::Dark},            // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // gray text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},     // info text
    {24, QPalette::Active, QPalette::ToolTipBase},     // info background
    {26, QPalette::Active, QPalette::Link},            // hot light
};

TColor toColorValue(const QColor &color)
{
    return static_cast<TColor>(static_cast<unsigned>(color.red()) | static_cast<unsigned>(color.green()) << 8 |
                               static_cast<unsigned>(color.blue()) << 16);
}

}  // namespace

QWidget *MainWindow() { return g_mainWindow.data(); }

void SetMainWindow(QWidget *window) { g_mainWindow = window; }

void SetApplicationTitle(const std::string &title)
{
    // The application name, not the display name: Qt appends a display name
    // to every window title, which would turn the error box's "Error" into
    // "Error - Velliton".
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

std::string ApplicationTitle() { return QCoreApplication::applicationName().toStdString(); }

SysColorTable SysColorsFromPalette(const QPalette &palette)
{
    SysColorTable table = ClassicSysColors();
    for (const PaletteRole &entry : kPaletteRoles)
        table[static_cast<std::size_t>(entry.index)] = toColorValue(palette.color(entry.group, entry.role));
    return table;
}

void InstallPaletteSysColors() { SetSysColorTable(SysColorsFromPalette(QApplication::palette())); }

}  // namespace velliton
