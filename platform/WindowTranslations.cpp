// The window's translations: Qt's own and the program's, for the user's language.

#include "platform/WindowTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace velliton {
namespace {

// The program's translator remembers the source of each text it has given,
// so that the layout can be measured for the text as written.
class ProgramTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty())
            m_sources.insert(text, QString::fromUtf8(sourceText));
        return text;
    }

    QString sourceOf(const QString &shown) const { return m_sources.value(shown, shown); }

private:
    mutable QHash<QString, QString> m_sources;
};

// What the last call installed; the application owns both, and deleting one
// uninstalls it.
QPointer<QTranslator> g_qtTranslator;
QPointer<ProgramTranslator> g_programTranslator;

template <typename Translator>
void replaceTranslator(QPointer<Translator> &installed, const QString &name, const QString &folder)
{
    delete installed.data();
    auto *translator = new Translator(qApp);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

}  // namespace

void LoadWindowTranslations(const QString &programFolder)
{
    replaceTranslator(g_qtTranslator, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    replaceTranslator(g_programTranslator, QStringLiteral("velliton"), programFolder);
}

QString UntranslatedText(const QString &shown)
{
    return g_programTranslator ? g_programTranslator->sourceOf(shown) : shown;
}

}  // namespace velliton
