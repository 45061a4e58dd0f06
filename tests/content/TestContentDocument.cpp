// The editor's document reads no file an image's address names.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "content/ContentDocument.h"
#include "tests/content/GuiApplication.h"

namespace velliton {
namespace {

TEST(ContentDocument, LoadsNoImageFromItsAddress)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("pic.png"));
    // A one-pixel PNG shows the file is a loadable image.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::green);
    ASSERT_TRUE(pixel.save(picture));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    // A read from a fifo with no writer blocks, so a document that opened this one would hang the
    // test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Qt's own document reads the file: what the editor's must not do.
    QTextDocument plain;
    // A plain QTextDocument loads the PNG, so the refusals below come from ContentDocument and not
    // from a bad file.
    EXPECT_TRUE(plain.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isValid());

    ContentDocument document;
    const QString previous = QDir::currentPath();
    // Changing the working directory makes the relative names "pic.png" and "fifo" resolve to the
    // files just made.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString &name : {QStringLiteral("pic.png"), picture, QStringLiteral("fifo"), fifo,
                                QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        // Relative paths, absolute paths, the fifo and /dev/zero must all give an invalid
        // resource.
        EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(name)).isValid());
    }
    // Only EXPECTs run after the directory change, so the old working directory is always
    // restored.
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace velliton
