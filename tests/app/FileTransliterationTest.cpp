/*
 * Tests TransliterateFileNames on a temporary data folder. The function copies files with Cyrillic
 * names to Latin names and returns one log line per copy. The tests cover the order of the log,
 * replacement of an older copy, a failed copy and a folder that does not exist.
 */
#include "app/FileTransliteration.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// An unreadable or missing file gives an empty array, so a comparison with expected content fails
// instead of throwing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileTransliterationTest, CopiesCyrillicNamesPicturesFirst)
{
    test::ScopedDataFolder data;
    data.writeFile(QStringLiteral("ЯРМА.bmp"), "yarma picture");
    data.writeFile(QStringLiteral("ВРП 3 4.BMP"), "upper-case extension");
    data.writeFile(QStringLiteral("Manual.bmp"), "latin only");
    data.writeFile(QStringLiteral("Щит.rtf"), "{\\rtf1 document}");
    data.writeFile(QStringLiteral("Щит.txt"), "not a picture nor a document");
    // An earlier copy is replaced by the current picture.
    data.writeFile(QStringLiteral("YARMA.bmp"), "stale copy");

    QStringList seen;
    const QStringList log = TransliterateFileNames(data.path(), [&](const QString &line) { seen << line; });

    // The two pictures come before the .rtf document. Manual.bmp, which has a Latin name, and
    // Щит.txt, which has another extension, produce no line.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("ВРП 3 4.BMP -> VRP 3 4.BMP"),
                           QStringLiteral("ЯРМА.bmp -> YARMA.bmp"), QStringLiteral("Щит.rtf -> SCHit.rtf")}));
    // The callback receives the same lines, in the same order, as the returned list.
    EXPECT_EQ(seen, log);
    EXPECT_EQ(readAll(data.filePath(QStringLiteral("YARMA.bmp"))), QByteArray("yarma picture"));
    EXPECT_EQ(readAll(data.filePath(QStringLiteral("VRP 3 4.BMP"))), QByteArray("upper-case extension"));
    EXPECT_EQ(readAll(data.filePath(QStringLiteral("SCHit.rtf"))), QByteArray("{\\rtf1 document}"));
    // Sources stay; Latin names and other extensions are left alone.
    EXPECT_EQ(readAll(data.filePath(QStringLiteral("ЯРМА.bmp"))), QByteArray("yarma picture"));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("SCHit.txt"))));
    // 6 files written plus 2 new copies (VRP 3 4.BMP and SCHit.rtf) make 8; YARMA.bmp was replaced
    // rather than added.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).size(), 8);
}

TEST(FileTransliterationTest, FailedCopyIsReportedAndKeepsTarget)
{
    test::ScopedDataFolder data;
    data.writeFile(QStringLiteral("ТН.bmp"), "picture");
    // A folder under the Latin name cannot be replaced by a file.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("TN.bmp")));
    const QStringList log = TransliterateFileNames(data.path());
    ASSERT_EQ(log.size(), 1);
    // The line starts with the mapping but carries more text after it, which the next check
    // requires.
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("ТН.bmp -> TN.bmp")));
    EXPECT_NE(log[0], QStringLiteral("ТН.bmp -> TN.bmp"));
    // The folder that blocked the copy is still there.
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("TN.bmp"))).isDir());
}

TEST(FileTransliterationTest, MissingFolderDoesNothing)
{
    QTemporaryDir dir;
    // A folder that does not exist gives an empty log.
    EXPECT_TRUE(TransliterateFileNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

} // namespace
