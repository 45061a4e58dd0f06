// The window when a command's work needs more memory than it gets: the
// failure is told in an error box, and the window goes on with what it held.
#include <QtTest>

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "page/PageText.h"
#include "page/StartStyles.h"
#include "platform/ApplicationTitle.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/PrivateConfig.h"
#include "tests/ui/WindowFixture.h"
#include "ui/fMain.h"

namespace {

// Test-only: while set, every allocation through operator new of at least
// this many bytes fails, as it does when the process may have no more.
std::atomic<std::size_t> failFrom{0};

}  // namespace

void *operator new(std::size_t size)
{
    const std::size_t from = failFrom.load(std::memory_order_relaxed);
    if (from != 0 && size >= from)
        throw std::bad_alloc();
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept { std::free(block); }

void operator delete(void *block, std::size_t) noexcept { std::free(block); }

using velliton::testing::ModalWatch;
using velliton::testing::writeFile;

namespace velliton {
namespace {

// Allocations of a megabyte or more fail while it lives.
class LargeAllocationsFail {
public:
    LargeAllocationsFail() { failFrom = std::size_t{1} << 20; }
    ~LargeAllocationsFail() { failFrom = 0; }
};

QString outOfMemory(const QString &doing)
{
    return QStringLiteral("There was not enough memory to %1.\nThe window is as it was.").arg(doing);
}

}  // namespace

class TestMemoryFailure : public QObject {
    Q_OBJECT

public:
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    void initTestCase() { SetApplicationTitle("Velliton"); }

    void init()
    {
        QFile::remove(testing::settingsFile());
        m_dir = std::make_unique<QTemporaryDir>();
        m_main = testing::shownMainWindow();
        QVERIFY(testing::activate(m_main.get()));
        // The window shows a page opened before, which must stay.
        const QString small = file("small.html");
        writeFile(small, QByteArray::fromStdString(
                             BuildPageText(StartNonSelectedStyle(), StartSelectedStyle(), {"Home", "News"})));
        QVERIFY(m_main->openPage(small.toStdString()));
    }

    void cleanup()
    {
        m_main.reset();
        m_dir.reset();
    }

    // Reading a large document runs out of memory: the page shown before stays.
    void anOpenThatRunsOutOfMemoryKeepsThePageShown()
    {
        const QString large = file("large.html");
        writeFile(large, QByteArray("<p>Some text of the site.</p>\n").repeated(70'000) +
                             QByteArray::fromStdString(BuildPageText(StartNonSelectedStyle(),
                                                                     StartSelectedStyle(), {"Other"})));
        {
            ModalWatch watch;
            watch.expectMessageBox();
            const LargeAllocationsFail fail;
            QVERIFY(!m_main->openPage(large.toStdString()));
            QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::errorBox(outOfMemory("open \"" + large + "\""))});
        }
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews\n"));
        QCOMPARE(testing::shownCaption(m_main.get()), QStringLiteral("small.html - Velliton"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // With the memory back, the same document opens.
        QVERIFY(m_main->openPage(large.toStdString()));
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Other\n"));
    }

    // Building a large page for each command runs out of memory: each is
    // told, nothing is asked or started, and the titles stay.
    void buildingThePageThatRunsOutOfMemoryIsTold()
    {
        QString titles;
        for (int i = 0; i < 5'000; ++i)
            titles += QStringLiteral("Tab %1\n").arg(i);
        m_main->Memo1->setPlainText(titles);
        const struct {
            QAction *command;
            QString doing;
        } cases[] = {
            {m_main->actSave, "save the page"},
            {m_main->actCopyPage, "copy the page"},
            {m_main->actShowInBrowser, "show the page in the browser"},
        };
        for (const auto &c : cases) {
            ModalWatch watch;
            watch.expectMessageBox();
            {
                const LargeAllocationsFail fail;
                c.command->trigger();
            }
            QCOMPARE(watch.boxes(), QList<ModalWatch::Box>{ModalWatch::errorBox(outOfMemory(c.doing))});
            QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n')));
            QCOMPARE(m_main->Memo1->toPlainText(), titles);
            QVERIFY(m_main->isVisible());
        }
    }

    // A document whose tree would outgrow the reader's memory is refused at
    // once, before it is parsed, with the estimate and the budget.
    void aDocumentTooLargeToParseIsRefusedAtOnce()
    {
        const QString dense = file("dense.html");
        writeFile(dense, QByteArray("<p>").repeated(15'000'000));
        ModalWatch watch;
        QString told;
        bool busyDuringBox = true;
        watch.expect([&told, &busyDuringBox](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            told = box->text();
            // The busy cursor is gone before the box shows.
            busyDuringBox = QApplication::overrideCursor() != nullptr;
            ModalWatch::acceptLater(box);
        });
        QVERIFY(!m_main->openPage(dense.toStdString()));
        QCOMPARE(told, "No page could be opened from \"" + dense +
                           "\":\nthe document needs more memory to read than is allowed: its tree would take up to "
                           "3562 MB, and 3072 MB is allowed");
        QVERIFY(!busyDuringBox);
        QCOMPARE(m_main->Memo1->toPlainText(), QStringLiteral("Home\nNews\n"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMain> m_main;
};

}  // namespace velliton

QTEST_MAIN(velliton::TestMemoryFailure)
#include "TestMemoryFailure.moc"
