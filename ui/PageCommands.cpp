// The page's commands beside saving: the page text the window would write,
// the checks it passes before anything is written, copying it, showing it in
// the browser, copying its security policy and telling its contrast.

#include "ui/fMain.h"

#include <new>

#include <malloc.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "document/ContentCheck.h"
#include "document/FragmentEdit.h"
#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "platform/MessageBox.h"
#include "reader/PageReader.h"
#include "shell/ClewIO.h"

namespace velliton {

std::string TMain::pageText() const
{
    const std::vector<std::string> now = titles();
    return BuildPageInMarkup(pageMarkup(), styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected), now,
                             accessibleOptions(), pageContents(now));
}

bool TMain::refusedForStylesheet() const
{
    for (const TTabEditor *panel : {TabEditor_Selected, TabEditor_NonSelected}) {
        const QString tabs = panel == TabEditor_Selected ? tr("the selected tab") : tr("the non-selected tabs");
        switch (ValueEndingStylesheet(pageMarkup(), styleOf(panel))) {
        case StyleEndingValue::FontName:
            ShowErrorMessage(tr("The font name of %1 holds \"</style\", which would end the page's stylesheet.")
                                 .arg(tabs)
                                 .toStdString());
            return true;
        case StyleEndingValue::FontSizeText:
            ShowErrorMessage(tr("The font size of %1 holds \"</style\", which would end the page's stylesheet.")
                                 .arg(tabs)
                                 .toStdString());
            return true;
        case StyleEndingValue::None:
            break;
        }
    }
    return false;
}

bool TMain::refusedForContent() const
{
    const std::vector<std::string> now = titles();
    const std::optional<PageWriteRefusal> refusal =
        PageWriteError({pageMarkup(), styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected), now,
                        accessibleOptions(), panelContents(now).contents});
    // The page read back is freed; glibc would keep its pages.
    malloc_trim(0);
    if (!refusal)
        return false;
    const QString error = QString::fromStdString(refusal->message);
    ShowErrorMessage((refusal->part == PageWriteRefusal::Part::Title
                          ? tr("Velliton could not open this page again, so it is not written:\n%1").arg(error)
                          : tr("The accessible page cannot hold a panel's content, so nothing is written:\n%1")
                                .arg(error))
                         .toStdString());
    return true;
}

std::optional<std::string> TMain::pageTextToWrite() const
{
    if (refusedForStylesheet() || refusedForContent())
        return std::nullopt;
    const std::vector<std::string> now = titles();
    const PanelContents contents = pageContents(now);
    const TabStyle nonSelected = styleOf(TabEditor_NonSelected);
    const TabStyle selected = styleOf(TabEditor_Selected);
    // Measured first, so that a page too large to read is never made.
    std::string error = DocumentSizeError(
        PageSizeInMarkup(pageMarkup(), nonSelected, selected, now, accessibleOptions(), contents));
    std::string page;
    if (error.empty()) {
        page = BuildPageInMarkup(pageMarkup(), nonSelected, selected, now, accessibleOptions(), contents);
        error = DocumentLimitError(page);
    }
    if (!error.empty()) {
        ShowErrorMessage(tr("Velliton could not open this page again, so it is not written:\n%1")
                             .arg(QString::fromStdString(error))
                             .toStdString());
        return std::nullopt;
    }
    return page;
}

void TMain::tellOutOfMemory(const QString &doing)
{
    ShowErrorMessage(tr("There was not enough memory to %1.\nThe window is as it was.").arg(doing).toStdString());
}

void TMain::copyPage()
try {
    const std::optional<std::string> text = pageTextToWrite();
    if (!text)
        return;
    const QString page = QString::fromStdString(*text);
    auto *data = new QMimeData;
    data->setText(page);
    data->setHtml(page);
    QGuiApplication::clipboard()->setMimeData(data);
} catch (const std::bad_alloc &) {
    tellOutOfMemory(TMain::tr("copy the page"));
}

void TMain::showInBrowser()
try {
    const std::optional<std::string> page = pageTextToWrite();
    if (!page)
        return;
    const BrowserPreview::Written file = m_browserPreview.writePage(*page);
    if (file.address.empty()) {
        ShowErrorMessage(tr("The page could not be written for the browser:\n%1")
                             .arg(QString::fromLocal8Bit(file.error))
                             .toStdString());
        return;
    }
    const std::string &target = file.address;
    const std::string message = tr("The browser could not show the page:").toStdString() + "\r\n" + target;
    // Not the web link's one-at-a-time opening: each preview is a file of its
    // own, and a browser still running from the last one must not stop the next.
    const auto warnIfRefused = [message](ShellResult result) {
        if (result <= 32)
            ShowErrorMessage(message);
    };
    warnIfRefused(ShellOpenDocument(target, std::string(), std::string(), SW_SHOW, warnIfRefused));
} catch (const std::bad_alloc &) {
    tellOutOfMemory(TMain::tr("show the page in the browser"));
}

void TMain::copySecurityPolicy()
{
    if (pageMarkup() != PageMarkup::Accessible)
        return;
    std::string policy;
    // An opened page's style and script are hashed as a save would leave
    // them in its document, the author's edits included.
    if (m_opened) {
        const std::vector<std::string> now = titles();
        policy = DocumentPolicy(EditFragment(m_opened->document, m_opened->page,
                                             {pageMarkup(), styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected),
                                              now, accessibleOptions(), pageContents(now)})
                                    .fragment);
    }
    if (policy.empty())
        policy = AccessiblePagePolicy(styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected), accessibleOptions());
    QGuiApplication::clipboard()->setText(QString::fromStdString(policy));
}

void TMain::checkContrast()
{
    // Each label's tooltip tells its own tab's text contrast on its first
    // line, then what holds for both tabs, the same in both tooltips.
    const QStringList selected = lblSelected->toolTip().split(QLatin1Char('\n'));
    const QStringList nonSelected = lblNonSelected->toolTip().split(QLatin1Char('\n'));
    QStringList verdicts{tr("Selected tab: %1").arg(selected.value(0)),
                         tr("Non-selected tab: %1").arg(nonSelected.value(0))};
    verdicts << selected.mid(1);
    ShowMessage(verdicts.join(QStringLiteral("\n\n")).toStdString());
}

}  // namespace velliton
