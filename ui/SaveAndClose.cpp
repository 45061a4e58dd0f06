// Saving, as "Save" and "Save HTML..." do it, the change flag behind the
// caption's mark, and the question before closing the window (or ending the
// session) would lose work that exists nowhere else.

#include "ui/fMain.h"

#include <new>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSessionManager>

#include "page/PageFile.h"
#include "platform/ColorBox.h"
#include "platform/MessageBox.h"
#include "reader/PageReader.h"
#include "ui/BusyCursor.h"
#include "ui/ContentWindow.h"
#include "ui/frmTabEditor.h"

namespace velliton {

bool TMain::savePage() { return save(false); }

bool TMain::save(bool askName)
try {
    if (m_opened)
        return saveIntoOpenedPage(askName);
    if (refusedForStylesheet() || refusedForContent())
        return false;
    const std::vector<std::string> now = titles();
    giveHeadingIds(now);
    const PanelContents contents = pageContents(now);
    if (const QString dropped = droppedContentSentence({}); !dropped.isEmpty() &&
        !AskQuestion((dropped + tr("\nSave all the same?")).toStdString()))
        return false;
    const std::size_t size = PageSizeInMarkup(pageMarkup(), styleOf(TabEditor_NonSelected),
                                              styleOf(TabEditor_Selected), now, accessibleOptions(), contents);
    std::optional<BusyCursor> busy;
    SaveOutcome outcome = SavePageAs(pageMarkup(), styleOf(TabEditor_NonSelected), styleOf(TabEditor_Selected), now,
                                     [this, &busy, size] {
                                         std::optional<std::string> name = dSave.execute();
                                         if (name)
                                             busy.emplace(size);
                                         return name;
                                     },
                                     accessibleOptions(), contents);
    const bool saved = outcome.status == SaveOutcome::Status::Saved;
    if (saved) {
        m_keptPageText = pageText();
        // The file now holds exactly that page: it is the opened page from
        // here on, so that Save writes it back and its caption shows it.
        if (PageReadResult read = ReadPageText(m_keptPageText); read.page) {
            m_opened = OpenedPage{outcome.fileName, m_keptPageText, std::move(*read.page)};
            m_matched.reset();
            showFileName(outcome.fileName);
            markSaved();
        }
    }
    busy.reset();
    reportSave(outcome);
    return saved;
} catch (const std::bad_alloc &) {
    tellOutOfMemory(TMain::tr("save the page"));
    return false;
}

void TMain::connectChangeFlags()
{
    const auto changed = [this] { noteChange(); };
    connect(Memo1, &QPlainTextEdit::textChanged, this, changed);
    for (const TTabEditor *panel : {TabEditor_Selected, TabEditor_NonSelected}) {
        for (ColorBox *box : {panel->clbxBackgroundColor, panel->clbxFontColor})
            connect(box, &ColorBox::selectedChanged, this, changed);
        connect(panel->cbxFont, &QComboBox::currentIndexChanged, this, changed);
        connect(panel->cbxFontSize, &QComboBox::editTextChanged, this, changed);
        for (QCheckBox *box : {panel->chbBold, panel->chbItalic, panel->chbUnderline})
            connect(box, &QCheckBox::toggled, this, changed);
    }
    // The markup; the options "Page Options" sets note their own change.
    connect(actAccessibleMarkup, &QAction::toggled, this, changed);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!endSession([&manager] { return manager.allowsInteraction(); }))
            manager.cancel();
    });
}

void TMain::noteChange()
{
    m_endAgreed = false;
    if (m_changed)
        return;
    m_changed = true;
    // A fresh window's caption has no place for the mark.
    if (m_opened)
        setWindowModified(true);
}

void TMain::markSaved()
{
    if (m_contentWindow)
        m_contentWindow->markSaved();
    m_changed = false;
    setWindowModified(false);
}

bool TMain::hasWorkNowhereElse() const
{
    if (m_contentWork && m_contentWork())
        return true;
    if (!m_opened)
        return false;
    try {
        return hasUnsavedChanges();
    } catch (const std::bad_alloc &) {
        // The page could not be built to compare: its changes may be real.
        return true;
    }
}

bool TMain::mayClose()
{
    // A second close (the close button again) while the question is open
    // waits for its answer.
    if (m_askingToClose)
        return false;
    return m_endAgreed || !hasWorkNowhereElse() || askAboutWork();
}

bool TMain::askAboutWork()
{
    m_askingToClose = true;
    const auto asked = qScopeGuard([this] { m_askingToClose = false; });
    const QString text = m_opened ? tr("\"%1\" has changes that are not saved.\nSave them before closing?")
                                        .arg(shownName(m_opened->fileName))
                                  : tr("This window holds work that is not saved anywhere.\nSave it before closing?");
    switch (AskSaveUnsaved(text.toStdString())) {
    case UnsavedAnswer::Save:
        return savePage();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool TMain::endSession(const std::function<bool()> &mayAsk)
{
    if (m_endAgreed || !hasWorkNowhereElse() || !mayAsk())
        return true;
    // Asked already by a close not yet answered: the user decides there.
    if (m_askingToClose || !askAboutWork())
        return false;
    // Discarded or saved: the window's close at the session's end asks nothing.
    m_endAgreed = true;
    return true;
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace velliton
