#include <QtTest>

#include <QMessageBox>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ShellExecute.h"
#include "shell/ClewIO.h"
#include "tests/ui/ModalWatch.h"

using velliton::testing::ModalWatch;

namespace velliton {

// What one call of the shell received; a null text is kept as nullopt.
struct ShellCall {
    QWidget *owner;
    std::optional<std::string> operation;
    std::optional<std::string> file;
    std::optional<std::string> parameters;
    std::optional<std::string> directory;
    std::int32_t showCmd;
};

std::optional<std::string> copied(const char *text) { return text ? std::optional<std::string>(text) : std::nullopt; }

class TestClewIO : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_owner = std::make_unique<QWidget>();
        SetMainWindow(m_owner.get());
    }

    void init()
    {
        m_calls.clear();
        m_result = kShellAccepted;
        SetShellExecuteForTesting([this](QWidget *owner, const char *operation, const char *file,
                                         const char *parameters, const char *directory, std::int32_t showCmd) {
            m_calls.push_back(
                {owner, copied(operation), copied(file), copied(parameters), copied(directory), showCmd});
            return m_result;
        });
    }

    void cleanup() { SetShellExecuteForTesting({}); }

    void openDocumentPassesItsArgumentsAndResult()
    {
        m_result = 7;
        QCOMPARE(ShellOpenDocument("report.txt", "-x", "/tmp", 3), ShellResult(7));
        QCOMPARE(m_calls.size(), std::size_t(1));
        const ShellCall &call = m_calls.front();
        QCOMPARE(call.owner, m_owner.get());
        QCOMPARE(call.operation, std::nullopt);
        QCOMPARE(call.file, std::optional<std::string>("report.txt"));
        QCOMPARE(call.parameters, std::optional<std::string>("-x"));
        QCOMPARE(call.directory, std::optional<std::string>("/tmp"));
        QCOMPARE(call.showCmd, 3);
    }

    void openDocumentHandsTextsOverUpToTheirFirstNul()
    {
        ShellOpenDocument(std::string("abc\0def", 7), std::string("p\0q", 3), "", SW_SHOW);
        QCOMPARE(m_calls.front().file, std::optional<std::string>("abc"));
        QCOMPARE(m_calls.front().parameters, std::optional<std::string>("p"));
    }

    // Empty texts arrive as empty texts, never as null pointers.
    void linkOpensWithEmptyTextsAndShowMode()
    {
        ModalWatch watch;
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(1));
        const ShellCall &call = m_calls.front();
        QCOMPARE(call.owner, m_owner.get());
        QCOMPARE(call.operation, std::nullopt);
        QCOMPARE(call.file, std::optional<std::string>("https://velliton.example/"));
        QCOMPARE(call.parameters, std::optional<std::string>(""));
        QCOMPARE(call.directory, std::optional<std::string>(""));
        QCOMPARE(call.showCmd, 5);
        QVERIFY(watch.unexpected().isEmpty());
    }

    void linkWarnsOnlyWhenTheShellRefuses_data()
    {
        QTest::addColumn<uint>("result");
        QTest::addColumn<bool>("warns");
        QTest::newRow("0") << 0u << true;
        QTest::newRow("2") << 2u << true;
        QTest::newRow("32") << 32u << true;
        QTest::newRow("33") << 33u << false;
        QTest::newRow("42") << 42u << false;
        // Compared unsigned: a result with the top bit set is a success.
        QTest::newRow("0x80000000") << 0x80000000u << false;
        QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu << false;
    }
    void linkWarnsOnlyWhenTheShellRefuses()
    {
        QFETCH(uint, result);
        QFETCH(bool, warns);
        m_result = result;
        ModalWatch watch;
        if (warns)
            watch.expectMessageBox();
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(1));
        QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
        QCOMPARE(watch.boxes().size(), warns ? 1 : 0);
        if (warns)
            QCOMPARE(watch.boxes().first(), ModalWatch::errorBox("Web-site not found:(\r\nhttps://velliton.example/"));
    }

    void eachLinkCallIsASeparateShellCall()
    {
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        QCOMPARE(m_calls.size(), std::size_t(2));
    }

private:
    std::unique_ptr<QWidget> m_owner;
    std::vector<ShellCall> m_calls;
    ShellResult m_result = kShellAccepted;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestClewIO)
#include "TestClewIO.moc"
