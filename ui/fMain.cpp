// The main window: its set-up, the handlers of its controls and commands,
// and the previews of both tab styles.

#include "ui/fMain.h"

#include <algorithm>
#include <new>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

#include "page/AccessiblePage.h"
#include "page/LineRules.h"
#include "page/PageFile.h"
#include "page/PageMarkup.h"
#include "page/PageText.h"
#include "page/StartStyles.h"
#include "platform/ColorBox.h"
#include "platform/FontList.h"
#include "platform/FormFont.h"
#include "platform/MessageBox.h"
#include "platform/PaletteSysColors.h"
#include "platform/QtColor.h"
#include "platform/ShownBytes.h"
#include "platform/StrToInt.h"
#include "platform/SysColors.h"
#include "reader/PageReader.h"
#include "shell/ClewIO.h"
#include "ui/BusyCursor.h"
#include "ui/ContrastText.h"
#include "ui/ContentWindow.h"
#include "ui/PageOptionsDialog.h"
#include "ui/frmTabEditor.h"

namespace velliton {
namespace {

// Sizes the preview draws at; any whole number is accepted, but 0 or less
// cannot be drawn and a huge one would only make the font engine struggle
// for a label that cuts the text off anyway.
constexpr int kPreviewMinPoints = 1;
constexpr int kPreviewMaxPoints = 400;

// The longest font name the preview applies.
constexpr qsizetype kPreviewFontNameMax = 31;

constexpr TColor kLinkColor = 0xFF0000;  // blue

// The colour values a widget was given, kept on it so that a new colour
// scheme can draw its system colours again.
constexpr char kBackgroundValue[] = "velliton_backgroundValue";
constexpr char kTextValue[] = "velliton_textValue";

// The font the layout was drawn for, which the window and the link label
// use and the font boxes start with where it is installed: the tab styles'
// start font.
constexpr const char *kWindowFontName = kStartFontName;
constexpr int kWindowFontPoints = 8;

// The titles box's font: 13 pixels high at 96 dots per inch.
constexpr char kTitlesFontName[] = "Courier New";
constexpr int kTitlesFontPoints = 10;

void setTextColors(QWidget *widget, TColor background, TColor text)
{
    widget->setProperty(kBackgroundValue, background);
    widget->setProperty(kTextValue, text);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(background));
    palette.setColor(QPalette::WindowText, ToQColor(text));
    widget->setPalette(palette);
}

void redrawTextColors(QWidget *widget)
{
    setTextColors(widget, widget->property(kBackgroundValue).toInt(), widget->property(kTextValue).toInt());
}

// The font styles in the order of the check boxes' "Tag".
void setFontStyle(QFont &font, int tag, bool on)
{
    switch (tag) {
    case 0:
        font.setBold(on);
        break;
    case 1:
        font.setItalic(on);
        break;
    case 2:
        font.setUnderline(on);
        break;
    case 3:
        font.setStrikeOut(on);
        break;
    default:
        break;
    }
}

constexpr char kAccessibleMarkupKey[] = "accessibleMarkup";

// Qt takes a plain QWidget for a client area (a "filler" to screen readers);
// the main window is a window, named by its caption.
QAccessibleInterface *accessibleMainWindow(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String(TMain::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// Labels that size themselves to their text keep their place and height;
// the layout's width was only right for the font it was drawn with.
void fitWidthToText(QLabel *label) { label->resize(label->sizeHint().width(), label->height()); }

}  // namespace

std::string TitlesText(const QPlainTextEdit &box)
{
    // The raw text, since toPlainText() turns a no-break space into a plain
    // one; it keeps U+2029 between blocks and U+2028 for Shift+Enter.
    return BoxBreaksToLf(box.document()->toRawText().toStdString());
}

TMain::TMain(QWidget *parent) : TMain(ScreenFontNames(), parent) {}

TMain::TMain(const std::vector<std::string> &fontNames, QWidget *parent)
    : QWidget(parent), dSave(this), m_fontList(NewFontListModel(fontNames, this))
{
    // Qt lists a factory once, however often it is given.
    QAccessible::installFactory(accessibleMainWindow);
    // The titles box's family is looked for while the form is built.
    DrawnFamilyLater titlesFamily(m_fontList, QString::fromLatin1(kTitlesFontName));
    // Set before the form adds its controls, so none is ever measured in a
    // font the system lacks or at a size the window does not show.
    setFont(QFont(DrawnFamily(m_fontList, QString::fromLatin1(kWindowFontName)), kWindowFontPoints));
    {
        const FormFont building(font());
        setupUi(this);
    }
    Memo1->setFont(QFont(titlesFamily.get(), kTitlesFontPoints));
    m_titlesBox = std::make_unique<TitlesBox>(Memo1);

    applyLayoutSettings();
    setTabOrders();
    createCommands();
    connectHandlers();
    acceptPageDrops();
    FormCreate();
    m_keptPageText = pageText();
}

TMain::~TMain() = default;

void TMain::applyLayoutSettings()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(496, 326);
    applyWindowColors();
    setAutoFillBackground(true);

    lblCopyrights->setText(tr(kMakerNotice));
    lVisitWebSite->setText(QString::fromUtf8(kMakerWebAddress));
    QPalette link = lVisitWebSite->palette();
    link.setColor(QPalette::WindowText, ToQColor(kLinkColor));
    lVisitWebSite->setPalette(link);
    fitWidthToText(lVisitWebSite);
    fitWidthToText(lblTabsTitles);
    // What assistive technology calls the pages, whose captions run two words together.
    PageControl1->tabBar()->setAccessibleTabName(PageControl1->indexOf(TabSheet1), tr("Selected tab"));
    PageControl1->tabBar()->setAccessibleTabName(PageControl1->indexOf(TabSheet_NonActive), tr("Non-selected tab"));

    dSave.setFilters({"HTML (*.html)", "HTML (*.htm)"});
    dSave.setDefaultExt("html");
    m_openDialog.setFilters({"HTML (*.html *.htm)", tr("All files (*)").toStdString()});
    m_openDialog.setInitialDir(QFile::encodeName(QDir::homePath()).toStdString());

    // Both panels start with the start styles' size ("12") instead of their
    // own "10"; set before any handler is connected, so no preview runs for it.
    for (TTabEditor *panel : {TabEditor_Selected, TabEditor_NonSelected}) {
        const QSignalBlocker blocker(panel->cbxFontSize);
        panel->cbxFontSize->setCurrentIndex(panel->cbxFontSize->findText(QString::fromLatin1(kStartFontSize)));
    }
}

void TMain::applyWindowColors()
{
    setTextColors(this, SystemColor(15), SystemColor(8));
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, ToQColor(SystemColor(8)));
    Memo1->setPalette(memo);
    m_titlesBox->setMarkColor(ToQColor(SystemColor(17)));
}

void TMain::followColorScheme()
{
    InstallPaletteSysColors();
    applyWindowColors();
    for (const TTabEditor *panel : {TabEditor_Selected, TabEditor_NonSelected}) {
        panel->clbxBackgroundColor->refreshSwatches();
        panel->clbxFontColor->refreshSwatches();
    }
    // The labels keep the values they were given; only what a system colour
    // looks like has changed, and with it the contrast the page will have.
    redrawTextColors(lblSelected);
    redrawTextColors(lblNonSelected);
    updateContrastTooltips();
}

void TMain::setTabOrders()
{
    // The selected panel puts its size box before its font box; the web link
    // comes last, after the titles box.
    const TTabEditor *s = TabEditor_Selected;
    const TTabEditor *n = TabEditor_NonSelected;
    const QWidget *chain[] = {btnClose,
                              btnCreate,
                              PageControl1,
                              s->clbxBackgroundColor,
                              s->cbxFontSize,
                              s->cbxFont,
                              s->clbxFontColor,
                              s->chbBold,
                              s->chbItalic,
                              s->chbUnderline,
                              n->clbxBackgroundColor,
                              n->cbxFont,
                              n->cbxFontSize,
                              n->clbxFontColor,
                              n->chbBold,
                              n->chbItalic,
                              n->chbUnderline,
                              Memo1,
                              lVisitWebSite};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(const_cast<QWidget *>(chain[i - 1]), const_cast<QWidget *>(chain[i]));
}

void TMain::createCommands()
{
    // Window shortcuts: they work wherever the focus is in the window, and
    // none is a key the titles box or the size box uses.
    const auto command = [this](const QString &text, const QKeySequence &shortcut) {
        auto *action = new QAction(text, this);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        btnCreate->addAction(action);
        return action;
    };
    actSavePage = command(tr("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actSave = command(tr("Save HTML..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actCopyPage = command(tr("Copy Page"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    actShowInBrowser = command(tr("Show in Browser"), QKeySequence(Qt::Key_F12));
    btnCreate->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *separator = new QAction(this);
    separator->setSeparator(true);
    btnCreate->addAction(separator);
    actAccessibleMarkup = new QAction(tr("Accessible markup"), this);
    actAccessibleMarkup->setCheckable(true);
    actAccessibleMarkup->setChecked(m_settings.flag(kAccessibleMarkupKey, false));
    btnCreate->addAction(actAccessibleMarkup);
    // Right after "Accessible markup", whose page they shape.
    actPageOptions = new QAction(tr("Page Options..."), this);
    btnCreate->addAction(actPageOptions);
    actCopySecurityPolicy = new QAction(tr("Copy Security Policy"), this);
    actCopySecurityPolicy->setEnabled(actAccessibleMarkup->isChecked());
    btnCreate->addAction(actCopySecurityPolicy);
    // With the accessible page's items: the contrast is the other check of
    // what everyone can read.
    actCheckContrast = new QAction(tr("Check Contrast"), this);
    btnCreate->addAction(actCheckContrast);

    auto *openSeparator = new QAction(this);
    openSeparator->setSeparator(true);
    btnCreate->addAction(openSeparator);
    actOpen = command(tr("Open HTML..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuOpenRecent = new QMenu(tr("Open Recent"), this);
    btnCreate->addAction(mnuOpenRecent->menuAction());
    actClearRecent = new QAction(tr("Clear"), this);
    loadRecentFiles();

    // The content window, set apart: a window of its own, not a command on the page.
    auto *contentSeparator = new QAction(this);
    contentSeparator->setSeparator(true);
    btnCreate->addAction(contentSeparator);
    actPanelContent = command(tr("Panel Content..."), QKeySequence(Qt::CTRL | Qt::Key_E));

    // The menu from the keyboard wherever the focus is, as F10 opens a menu
    // bar; Shift+F10 and the Menu key open it on the button itself.
    m_commandsMenuKey = new QAction(this);
    m_commandsMenuKey->setShortcut(QKeySequence(Qt::Key_F10));
    m_commandsMenuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(m_commandsMenuKey);

    QStringList tip{tr("Save HTML... (%1) asks for a file name; Save (%2) writes the opened page back.")
                        .arg(actSave->shortcut().toString(QKeySequence::NativeText),
                             actSavePage->shortcut().toString(QKeySequence::NativeText))};
    for (const QAction *action : {actCopyPage, actShowInBrowser, actOpen})
        tip << QStringLiteral("%1 (%2)").arg(action->text(), action->shortcut().toString(QKeySequence::NativeText));
    tip << tr("Right-click, Shift+F10 or F10 for more commands.");
    btnCreate->setToolTip(tip.join(QLatin1Char('\n')));
}

void TMain::connectHandlers()
{
    connect(btnCreate, &QPushButton::clicked, this, &TMain::btnCreateClick);
    connect(btnClose, &QPushButton::clicked, this, &TMain::btnCloseClick);
    connect(lVisitWebSite, &LinkLabel::clicked, this, [this] { lVisitWebSiteClick(lVisitWebSite); });
    connect(actSave, &QAction::triggered, this, &TMain::btnCreateClick);
    connect(actSavePage, &QAction::triggered, this, &TMain::savePage);
    connect(actCopyPage, &QAction::triggered, this, &TMain::copyPage);
    connect(actShowInBrowser, &QAction::triggered, this, &TMain::showInBrowser);
    connect(actOpen, &QAction::triggered, this, &TMain::openWithDialog);
    connect(actPanelContent, &QAction::triggered, this, &TMain::showContentWindow);
    connect(actClearRecent, &QAction::triggered, this, &TMain::clearRecentFiles);
    connect(actPageOptions, &QAction::triggered, this, &TMain::showPageOptions);
    connect(actCopySecurityPolicy, &QAction::triggered, this, &TMain::copySecurityPolicy);
    connect(actAccessibleMarkup, &QAction::toggled, actCopySecurityPolicy, &QAction::setEnabled);
    connect(actCheckContrast, &QAction::triggered, this, &TMain::checkContrast);
    connect(m_commandsMenuKey, &QAction::triggered, btnCreate, &MenuButton::openMenu);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { m_matched.reset(); });
    connectChangeFlags();
    // The user's own choice is stored; the markup of an opened page is not.
    connect(actAccessibleMarkup, &QAction::triggered, this,
            [this](bool on) { m_settings.setFlag(kAccessibleMarkupKey, on); });
    // Failures are told from the writing thread; the box shows on this one.
    m_settings.setWriteFailed([this](const std::string &reason) {
        QMetaObject::invokeMethod(this, [this, reason] { settingsNotStored(reason); }, Qt::QueuedConnection);
    });
    // A file too large to read is never written: told once the window runs.
    if (m_settings.tooLarge())
        QMetaObject::invokeMethod(this, &TMain::settingsTooLarge, Qt::QueuedConnection);

    // The preview's wiring: which notification of which control refreshes
    // which label. The selected panel's background box refreshes on its click
    // (before the colour dialog), every other colour box on its change.
    TTabEditor *s = TabEditor_Selected;
    TTabEditor *n = TabEditor_NonSelected;
    const auto selectedRefresh = [this](QObject *control) {
        return [this, control] { TabEditor_SelectedclbxBackgroundColorClick(control); };
    };
    const auto nonSelectedRefresh = [this](QObject *control) {
        return [this, control] { TabEditor_NonSelectedclbxBackgroundColorChange(control); };
    };
    connect(s->clbxBackgroundColor, &ColorBox::clicked, this, selectedRefresh(s->clbxBackgroundColor));
    connect(n->clbxBackgroundColor, &ColorBox::changed, this, nonSelectedRefresh(n->clbxBackgroundColor));
    connect(s->cbxFont, &QComboBox::currentIndexChanged, this, selectedRefresh(s->cbxFont));
    connect(n->cbxFont, &QComboBox::currentIndexChanged, this, nonSelectedRefresh(n->cbxFont));
    connect(s->cbxFontSize, &QComboBox::editTextChanged, this, selectedRefresh(s->cbxFontSize));
    connect(n->cbxFontSize, &QComboBox::editTextChanged, this, nonSelectedRefresh(n->cbxFontSize));
    connect(s->clbxFontColor, &ColorBox::changed, this, selectedRefresh(s->clbxFontColor));
    connect(n->clbxFontColor, &ColorBox::changed, this, nonSelectedRefresh(n->clbxFontColor));
    // The tooltips judge the values the page will have, where a label keeps
    // its own rule (the selected background shows before its colour dialog;
    // a cancelled "Custom..." leaves the earlier colour on show).
    for (ColorBox *box : {s->clbxBackgroundColor, s->clbxFontColor, n->clbxBackgroundColor, n->clbxFontColor})
        connect(box, &ColorBox::selectedChanged, this, &TMain::updateContrastTooltips);
    for (QCheckBox *box : {s->chbBold, s->chbItalic, s->chbUnderline})
        connect(box, &QCheckBox::clicked, this, [this, box] { TabEditor_SelectedchbBoldClick(box); });
    for (QCheckBox *box : {n->chbBold, n->chbItalic, n->chbUnderline})
        connect(box, &QCheckBox::clicked, this, [this, box] { TabEditor_NonSelectedchbBoldClick(box); });
}

void TMain::fillFontList(TTabEditor *panel)
{
    // Filling and selecting are start values, not user changes: no preview.
    const QSignalBlocker blocker(panel->cbxFont);
    panel->cbxFont->setNames(m_fontList);
    panel->cbxFont->setCurrentIndex(
        panel->cbxFont->findText(QString::fromLatin1(kWindowFontName), Qt::MatchFixedString));
}

void TMain::FormCreate()
{
    dSave.setInitialDir(QFile::encodeName(QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString());

    fillFontList(TabEditor_NonSelected);
    TabEditor_NonSelected->clbxBackgroundColor->setSelected(StartNonSelectedStyle().BackgroundColor);
    TabEditor_NonSelected->clbxFontColor->setSelected(StartNonSelectedStyle().FontColor);

    fillFontList(TabEditor_Selected);
    TabEditor_Selected->clbxBackgroundColor->setSelected(StartSelectedStyle().BackgroundColor);
    TabEditor_Selected->clbxFontColor->setSelected(StartSelectedStyle().FontColor);

    refreshPreview(lblSelected, TabEditor_Selected, false);
    refreshPreview(lblNonSelected, TabEditor_NonSelected, false);

    PageControl1->setCurrentWidget(TabSheet1);
    btnClose->setFocus();
}

void TMain::refreshPreview(QLabel *label, const TTabEditor *panel, bool reportBadSize)
{
    setTextColors(label, panel->clbxBackgroundColor->Selected(), panel->clbxFontColor->Selected());

    QFont font = label->font();
    const QString fontName = panel->cbxFont->currentText();
    if (!fontName.isEmpty())
        SetPreviewFamily(font, fontName, kPreviewFontNameMax);
    const std::optional<std::int32_t> size = TryStrToInt(panel->cbxFontSize->currentText().toStdString());
    if (size)
        font.setPointSize(std::clamp<std::int32_t>(*size, kPreviewMinPoints, kPreviewMaxPoints));
    label->setFont(font);
    updateContrastTooltips();

    if (!size && reportBadSize) {
        ShowMessage(tr("Font Size must be an integer!").toStdString());
        panel->cbxFontSize->setFocus();
    }
}

void TMain::switchStyle(QLabel *label, QObject *control)
{
    const auto *box = qobject_cast<const QCheckBox *>(control);
    if (!box)
        return;
    QFont font = label->font();
    setFontStyle(font, box->property("Tag").toInt(), box->isChecked());
    label->setFont(font);
}

void TMain::updateContrastTooltips()
{
    const TabStyle selected = styleOf(TabEditor_Selected);
    const TabStyle nonSelected = styleOf(TabEditor_NonSelected);
    lblSelected->setToolTip(ContrastTooltipText(selected, nonSelected, selected));
    lblNonSelected->setToolTip(ContrastTooltipText(nonSelected, nonSelected, selected));
}

std::vector<std::string> TMain::titles() const
{
    // An opened page's titles keep their own bytes on the lines not edited:
    // the box cannot show every byte a title may hold (a line break, a byte
    // that is no UTF-8).
    return m_titlesBox->titles();
}

TabStyle TMain::styleOf(const TTabEditor *panel) const
{
    // Until the font or the size is changed, an opened page's own bytes: the
    // boxes show a family or a size text that is no UTF-8 with stand-ins.
    TabStyle style = panel->tabStyle();
    if (m_opened) {
        const TabStyle &read =
            panel == TabEditor_Selected ? m_opened->page.selected.style : m_opened->page.nonSelected.style;
        const auto asShown = [](const std::string &bytes) { return QString::fromStdString(bytes).toStdString(); };
        if (style.FontName == asShown(read.FontName))
            style.FontName = read.FontName;
        if (style.FontSizeText == asShown(read.FontSizeText))
            style.FontSizeText = read.FontSizeText;
    }
    return style;
}

PageMarkup TMain::pageMarkup() const
{
    return actAccessibleMarkup->isChecked() ? PageMarkup::Accessible : PageMarkup::Classic;
}

AccessibleOptions TMain::accessibleOptions() const
{
    return m_openedOptions ? *m_openedOptions : ReadAccessibleOptions(m_settings);
}

void TMain::showPageOptions()
{
    PageOptionsDialog dialog({pageMarkup(), accessibleOptions()}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PageOptions chosen = dialog.options();
    StoreAccessibleOptions(m_settings, chosen.accessible);
    m_openedOptions.reset();
    noteChange();
    // The menu's item keeps the markup, in the settings too.
    const bool accessible = chosen.markup == PageMarkup::Accessible;
    if (actAccessibleMarkup->isChecked() != accessible) {
        actAccessibleMarkup->setChecked(accessible);
        m_settings.setFlag(kAccessibleMarkupKey, accessible);
    }
}

void TMain::btnCreateClick() { save(true); }

void TMain::TabEditor_SelectedclbxBackgroundColorClick(QObject *)
{
    refreshPreview(lblSelected, TabEditor_Selected, true);
}

void TMain::TabEditor_SelectedchbBoldClick(QObject *control)
{
    switchStyle(lblSelected, control);
    updateContrastTooltips();
}

void TMain::TabEditor_NonSelectedclbxBackgroundColorChange(QObject *)
{
    refreshPreview(lblNonSelected, TabEditor_NonSelected, true);
}

void TMain::TabEditor_NonSelectedchbBoldClick(QObject *control)
{
    switchStyle(lblNonSelected, control);
    updateContrastTooltips();
}

void TMain::settingsNotStored(const std::string &reason)
{
    tellSettingsOnce(tr("Your settings could not be stored in \"%1\":\n%2\nThey apply until Velliton is closed.")
                         .arg(shownName(m_settings.fileName()), QString::fromLocal8Bit(reason)));
}

void TMain::settingsTooLarge()
{
    tellSettingsOnce(tr("The settings file \"%1\" is larger than the most Velliton reads (%2 MiB).\nThe default "
                        "settings are used, and nothing will be written to that file until Velliton is closed.")
                         .arg(shownName(m_settings.fileName()))
                         .arg(UserSettings::kMaxFileBytes >> 20));
}

void TMain::tellSettingsOnce(const QString &message)
{
    if (m_settingsFailureTold)
        return;
    m_settingsFailureTold = true;
    ShowErrorMessage(message.toStdString());
}

void TMain::btnCloseClick() { close(); }

void TMain::lVisitWebSiteClick(QObject *) { OpenLinkOrWarn(kMakerWebAddress, tr("Web-site not found:(").toStdString()); }

bool TMain::event(QEvent *event)
{
    // Qt posts this to each window after the application's palette changed;
    // QWidget::event() does not pass it on to changeEvent().
    if (event->type() == QEvent::ApplicationPaletteChange)
        followColorScheme();
    return QWidget::event(event);
}

void TMain::showEvent(QShowEvent *event)
{
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
}

}  // namespace velliton
