// Panels typed in the content window with real keys and its dialogs, the
// page saved with "Save HTML..." in the classic and in the accessible markup,
// and each file's bytes, pasted into a document, loaded in headless Chromium
// by the browser probes: every tab shows its panel exactly as typed, and
// axe-core finds nothing on the accessible page whichever tab is selected.

#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "platform/ApplicationTitle.h"
#include "tests/browser/PageDocument.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ContentEdit.h"
#include "ui/ContentWindow.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::chooseFile;
using velliton::testing::ModalWatch;

namespace velliton {
namespace {

constexpr int kTabs = 3;

// What the panels hold once saved: each heading has its id by then.
const QByteArray kTyped[kTabs] = {
    "<h2 id=\"welcome-2\">Welcome</h2>\r\n"
    "<p>Tom &amp; Jerry &lt;3 Gr\xC3\xBC\xC3\x9F" "e a <strong>bold</strong> word and "
    "<a href=\"https://example.com/news\">our news</a></p>",
    "<ul>\r\n"
    "<li>Fruit\r\n"
    "<ol>\r\n"
    "<li>Apples</li>\r\n"
    "<li>Pears</li>\r\n"
    "</ol>\r\n"
    "</li>\r\n"
    "<li>Vegetables</li>\r\n"
    "</ul>",
    "<table>\r\n"
    "<thead>\r\n"
    "<tr><th>Pet</th><th>Sound</th></tr>\r\n"
    "</thead>\r\n"
    "<tbody>\r\n"
    "<tr><td>Cat</td><td>Meow</td></tr>\r\n"
    "</tbody>\r\n"
    "</table>\r\n"
    "<p><img src=\"img/cat.png\" alt=\"A cat\"></p>",
};

// The typed HTML as the browser's parser reads it: its CR LF line ends
// become LF, and the rest stands as written.
QString asParsed(const QByteArray &html)
{
    return QString::fromUtf8(html).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toString();
    return list;
}

// The tab selected at each step on the accessible page: the first at load,
// then each one clicked.
const int kSelectedAfterStep[] = {0, 1, 2, 0};

QJsonObject step(const char *kind) { return {{"do", kind}}; }
QJsonObject clickTab(int tab) { return {{"do", "click"}, {"fragment", 0}, {"tab", tab}}; }

// Runs a probe; its JSON report, or an empty object with why in failure.
QJsonObject runProbe(const QStringList &arguments, QString &failure)
{
    QProcess probe;
    probe.start(QStringLiteral(VELLITON_PYTHON), arguments);
    if (!probe.waitForFinished(5 * 60 * 1000)) {
        failure = QStringLiteral("the browser probe did not finish");
        return {};
    }
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        failure = QString::fromUtf8(probe.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

}  // namespace

class TestContentInBrowser : public QObject {
    Q_OBJECT

public:
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    // Types the three panels, saves the page in both markups and runs both
    // probes once; the tests below read their reports.
    void initTestCase()
    {
        SetApplicationTitle("Velliton");
        QVERIFY(m_dir.isValid());
        m_main = testing::shownMainWindow();
        // Colours that stand out in both states, so that axe-core's contrast
        // check has nothing to say about the tabs themselves.
        m_main->TabEditor_NonSelected->clbxBackgroundColor->setSelected(0x00FFFFFF);
        m_main->TabEditor_NonSelected->clbxFontColor->setSelected(0x00000000);
        m_main->TabEditor_Selected->clbxBackgroundColor->setSelected(0x00800000);
        m_main->TabEditor_Selected->clbxFontColor->setSelected(0x00FFFFFF);
        m_main->Memo1->setPlainText(QStringLiteral("Welcome\nLists\nPets\n"));
        QVERIFY(testing::activate(m_main.get()));
        QTest::keyClick(m_main->Memo1, Qt::Key_E, Qt::ControlModifier);
        ContentWindow *window = m_main->contentWindow();
        QVERIFY(window);
        typePanels(window);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(!m_main->actAccessibleMarkup->isChecked());
        m_classicFile = m_dir.filePath(QStringLiteral("classic.html"));
        saveAs(m_classicFile);
        for (int tab = 0; tab < kTabs; ++tab) {
            window->selectTab(tab);
            m_classicHtml.push_back(QByteArray::fromStdString(window->currentHtml()));
        }
        m_main->actAccessibleMarkup->trigger();
        m_accessibleFile = m_dir.filePath(QStringLiteral("accessible.html"));
        saveAs(m_accessibleFile);
        for (int tab = 0; tab < kTabs; ++tab) {
            window->selectTab(tab);
            m_accessibleHtml.push_back(QByteArray::fromStdString(window->currentHtml()));
        }
        if (QTest::currentTestFailed())
            return;

        // Each page pasted into a document that has what axe-core asks of
        // any page (a language, a title, a main landmark, a top heading), so
        // that what it finds is the page's own, and that says it is UTF-8.
        const auto paste = [this](const QString &saved, const char *name) {
            const QString pasted = m_dir.filePath(QLatin1String(name));
            const std::string page = testing::readFile(saved).toStdString();
            return test::WriteTextFile(QFile::encodeName(pasted).toStdString(), test::CheckedDocument({page}))
                       ? pasted
                       : QString();
        };
        const QString classic = paste(m_classicFile, "pasted-classic.html");
        const QString accessible = paste(m_accessibleFile, "pasted-accessible.html");
        QVERIFY(!classic.isEmpty() && !accessible.isEmpty());

        QString failure;
        m_classicReport = runProbe({QStringLiteral(VELLITON_BROWSER_PROBE), classic}, failure)
                              .value("pages").toArray().at(0).toObject();
        QVERIFY2(!m_classicReport.isEmpty(), qPrintable(failure));

        // The state and axe-core's check with each tab selected in turn.
        QJsonArray steps;
        for (const int tab : kSelectedAfterStep) {
            steps.append(tab == 0 && steps.isEmpty() ? step("state") : clickTab(tab));
            steps.append(step("axe"));
        }
        const QJsonObject plan{{"axe", QStringLiteral(VELLITON_AXE)},
                               {"pages", QJsonArray{QJsonObject{{"file", accessible}, {"steps", steps}}}}};
        const QString planFile = m_dir.filePath(QStringLiteral("plan.json"));
        QVERIFY(test::WriteTextFile(QFile::encodeName(planFile).toStdString(),
                                    QJsonDocument(plan).toJson().toStdString()));
        const QJsonArray reports = runProbe({QStringLiteral(VELLITON_ACCESSIBLE_PROBE), planFile}, failure)
                                       .value("pages").toArray().at(0).toObject().value("steps").toArray();
        QVERIFY2(reports.size() == steps.size(), qPrintable(failure));
        for (qsizetype n = 0; n < reports.size(); n += 2) {
            m_accessibleSteps.append(reports[n]);
            m_axeSteps.append(reports[n + 1]);
        }
    }

    void cleanupTestCase() { m_main.reset(); }

    // The window holds what the keys and dialogs made, the same after either
    // save.
    void panelsHoldWhatWasTyped()
    {
        QCOMPARE(m_classicHtml.size(), std::size_t{kTabs});
        QCOMPARE(m_accessibleHtml.size(), std::size_t{kTabs});
        for (int tab = 0; tab < kTabs; ++tab) {
            QCOMPARE(m_classicHtml[tab], kTyped[tab]);
            QCOMPARE(m_accessibleHtml[tab], kTyped[tab]);
        }
    }

    // After each click, in both markups, the tab's panel shows its HTML as
    // typed (as the browser's parser reads it), with no script error; the
    // classic page's script holds the typed bytes themselves.
    void eachTabShowsItsContentAsTyped_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QStringList>("errors");

        for (const char *kind : {"cellClicks", "linkClicks"}) {
            const QJsonArray clicks = m_classicReport.value(kind).toArray();
            QCOMPARE(clicks.size(), kTabs);
            for (const QJsonValue &value : clicks) {
                const int tab = value.toObject().value("tab").toInt();
                const QJsonObject state = value.toObject().value("state").toObject();
                QTest::addRow("classic %s, tab %d", kind, tab)
                    << state.value("content").toString() << asParsed(m_classicHtml[tab]) << true
                    << state.value("script").toString() << m_classicHtml[tab] << texts(state.value("errors").toArray());
            }
        }
        QCOMPARE(m_accessibleSteps.size(), qsizetype(std::size(kSelectedAfterStep)));
        for (qsizetype n = 0; n < m_accessibleSteps.size(); ++n) {
            const int tab = kSelectedAfterStep[n];
            const QJsonObject state = stateAfter(n);
            const QJsonArray panels = panelsIn(state);
            QCOMPARE(panels.size(), kTabs);
            // The page writes the panel's HTML on lines of its own.
            QTest::addRow("accessible, step %d, tab %d", int(n), tab)
                << panels[tab].toObject().value("html").toString()
                << QStringLiteral("\n") + asParsed(m_accessibleHtml[tab]) + QStringLiteral("\n") << false << QString()
                << m_accessibleHtml[tab] << texts(state.value("errors").toArray());
        }
    }

    void eachTabShowsItsContentAsTyped()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QFETCH(bool, classic);
        QFETCH(QString, script);
        QFETCH(QByteArray, typed);
        QFETCH(QStringList, errors);
        QCOMPARE(shown, expected);
        if (classic)
            QCOMPARE(script.toUtf8(), typed);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // On the accessible page, where every panel is in the document.
    void onlyTheSelectedPanelShows()
    {
        QCOMPARE(m_accessibleSteps.size(), qsizetype(std::size(kSelectedAfterStep)));
        for (qsizetype n = 0; n < m_accessibleSteps.size(); ++n) {
            const QJsonArray panels = panelsIn(stateAfter(n));
            QList<int> shown;
            for (int panel = 0; panel < panels.size(); ++panel)
                if (panels[panel].toObject().value("shown").toBool())
                    shown << panel;
            QCOMPARE(shown, QList<int>{kSelectedAfterStep[n]});
        }
    }

    // A heading, a link, a nested list, a table with its header row and an
    // image with its text: nothing for axe-core to find with any tab selected.
    void axeFindsNothingOnAnyTab_data()
    {
        QTest::addColumn<QJsonArray>("violations");
        QCOMPARE(m_axeSteps.size(), qsizetype(std::size(kSelectedAfterStep)));
        for (qsizetype n = 0; n < m_axeSteps.size(); ++n) {
            const QJsonObject report = m_axeSteps[n].toObject();
            QVERIFY(report.value("violations").isArray());
            QTest::addRow("step %d, tab %d", int(n), kSelectedAfterStep[n]) << report.value("violations").toArray();
        }
    }

    void axeFindsNothingOnAnyTab()
    {
        QFETCH(QJsonArray, violations);
        QVERIFY2(violations.isEmpty(), QJsonDocument(violations).toJson().constData());
    }

private:
    // "Save HTML..." into fileName.
    void saveAs(const QString &fileName)
    {
        ModalWatch watch;
        watch.expect(chooseFile(fileName));
        QVERIFY(testing::activate(m_main.get()));
        m_main->actSave->trigger();
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QVERIFY(watch.allHandled());
        QVERIFY(QFile::exists(fileName));
    }

    QJsonObject stateAfter(qsizetype step) const
    {
        return m_accessibleSteps[step].toObject().value("state").toObject();
    }
    static QJsonArray panelsIn(const QJsonObject &state)
    {
        return state.value("fragments").toArray().at(0).toObject().value("panels").toArray();
    }

    // Welcome: a heading, then a paragraph with bold and a link made of the
    // words before it. Lists: a bulleted list with a numbered one inside.
    // Pets: a table with its header row, then an image with its text.
    void typePanels(ContentWindow *window)
    {
        QVERIFY(testing::activate(window));
        ContentEdit *edit = window->edtRich;
        ModalWatch watch;

        window->selectTab(0);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_2, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Welcome"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("Tom & Jerry <3 Gr"));
        // QTest::keyClicks takes ASCII only: these come as the key events of
        // a keyboard that has them.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_ssharp, QStringLiteral("ß"), Qt::NoModifier);
        QTest::keyClicks(edit, QStringLiteral("e a "));
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("bold"));
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" word and our news"));
        for (int n = 0; n < 8; ++n)
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        watch.expect([](QWidget *widget) {
            auto *dialog = qobject_cast<QInputDialog *>(widget);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("https://example.com/news"));
            ModalWatch::acceptLater(dialog);
        });
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(watch.handled(), 1);
        // The offscreen platform gives no window the activation back after a dialog.
        QVERIFY(testing::activate(window));

        window->selectTab(1);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("Fruit"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("Apples"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("Pears"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("Vegetables"));

        window->selectTab(2);
        edit->setFocus();
        watch.expect([](QWidget *widget) {
            widget->findChild<QSpinBox *>(QStringLiteral("spnRows"))->setValue(2);
            widget->findChild<QSpinBox *>(QStringLiteral("spnColumns"))->setValue(2);
            ModalWatch::acceptLater(qobject_cast<QDialog *>(widget));
        });
        window->actTable->trigger();
        QCOMPARE(watch.handled(), 2);
        QVERIFY(testing::activate(window));
        // From cell to cell with the arrow key, as Tab leaves the editor.
        QTest::keyClicks(edit, QStringLiteral("Pet"));
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClicks(edit, QStringLiteral("Sound"));
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClicks(edit, QStringLiteral("Cat"));
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClicks(edit, QStringLiteral("Meow"));
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        watch.expect([](QWidget *widget) {
            widget->findChild<QLineEdit *>(QStringLiteral("edtImageAddress"))->setText(QStringLiteral("img/cat.png"));
            widget->findChild<QLineEdit *>(QStringLiteral("edtImageAlt"))->setText(QStringLiteral("A cat"));
            QTimer::singleShot(0, widget->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                               &QAbstractButton::click);
        });
        window->actImage->trigger();
        QCOMPARE(watch.handled(), 3);
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TMain> m_main;
    QString m_classicFile;
    QString m_accessibleFile;
    std::vector<QByteArray> m_classicHtml;
    std::vector<QByteArray> m_accessibleHtml;
    QJsonObject m_classicReport;
    QJsonArray m_accessibleSteps;
    QJsonArray m_axeSteps;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestContentInBrowser)
#include "TestContentInBrowser.moc"
