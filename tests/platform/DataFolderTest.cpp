/*
 * Checks how DataFolder picks the data folder from the executable's folder, and how an explicit
 * path overrides that choice. Each table case builds a prefix in a temporary folder with bin and,
 * as flagged, share/zarnik, a catalogue or another file. It then expects locate to return the
 * named folder as a cleaned absolute path. The override test sets a path and reads it back, then
 * clears it to bring back the lookup.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Where the catalogue lies in a prefix laid out like an installation (prefix/bin beside
// prefix/share/zarnik), and which folder the program must take as its data folder.
struct LookupCase
{
    // The flags choose what is created: the catalogue in bin, the catalogue in share/zarnik, or
    // share/zarnik holding only help.txt.
    const char *name;
    bool catalogueBesideExe;
    bool catalogueInShare;
    bool shareFolderWithoutCatalogue; // share/zarnik exists but holds other files only
    const char *expected;             // relative to the prefix
};

const LookupCase kLookupCases[] = {
    {"build tree: catalogue beside the program", true, false, false, "bin"},
    {"installed: catalogue under share/zarnik", false, true, false, "share/zarnik"},
    {"both: the folder beside the program wins", true, true, false, "bin"},
    {"none: beside the program, where the missing file is reported", false, false, false, "bin"},
    {"share/zarnik without a catalogue is not taken", false, false, true, "bin"},
};

// Writes one byte so the file exists, and returns false if the open or the write fails.
bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

TEST(DataFolderTest, LookupOrderFromTheExecutableFolder)
{
    for (const LookupCase &c : kLookupCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh temporary prefix, removed at the end of the iteration, so no case
        // sees another's files.
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QDir root(prefix.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
        if (c.catalogueBesideExe) {
            ASSERT_TRUE(touch(root.filePath(QStringLiteral("bin/zarnik.sqlite"))));
        }
        if (c.catalogueInShare || c.shareFolderWithoutCatalogue) {
            ASSERT_TRUE(root.mkpath(QStringLiteral("share/zarnik")));
        }
        if (c.catalogueInShare) {
            ASSERT_TRUE(touch(root.filePath(QStringLiteral("share/zarnik/zarnik.sqlite"))));
        }
        if (c.shareFolderWithoutCatalogue) {
            ASSERT_TRUE(touch(root.filePath(QStringLiteral("share/zarnik/help.txt"))));
        }

        const QString expected = QDir::cleanPath(root.absoluteFilePath(QString::fromLatin1(c.expected)));
        const QString exeFolder = root.filePath(QStringLiteral("bin"));
        EXPECT_EQ(DataFolder::locate(exeFolder), expected);
        // A trailing separator (or a path spelled with "..") must not leak into the data folder.
        EXPECT_EQ(DataFolder::locate(exeFolder + QLatin1Char('/')), expected);
        EXPECT_EQ(DataFolder::locate(root.filePath(QStringLiteral("bin/../bin"))), expected);
    }
}

TEST(DataFolderTest, OverrideWinsAndEmptyRestoresTheLookup)
{
    QTemporaryDir fixture;
    ASSERT_TRUE(fixture.isValid());
    DataFolder::setPath(fixture.path());
    EXPECT_EQ(DataFolder::path(), QDir(fixture.path()).absolutePath());
    EXPECT_EQ(DataFolder::cataloguePath(),
              QDir(fixture.path()).absoluteFilePath(QStringLiteral("zarnik.sqlite")));

    // The override is static. Clearing it with an empty path makes path() follow the lookup from
    // the application folder again for later tests.
    DataFolder::setPath(QString());
    EXPECT_EQ(DataFolder::path(), DataFolder::locate(QCoreApplication::applicationDirPath()));
}

} // namespace
