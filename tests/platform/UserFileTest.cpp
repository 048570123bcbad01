// Files the user names: found by the bytes of their name, read only when regular and within a
// bound, never waited on; and the data folder recognised however a path reaches it.
#include "platform/UserFile.h"
#include "TestPaths.h"
#include "heaters/TornProjectFile.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zarnik;

namespace {

// "Проект.tornprj" as a Windows archive stores it: cp1251, not valid UTF-8.
const QByteArray kCp1251Name = "\xcf\xf0\xee\xe5\xea\xf2.tornprj";

} // namespace

// Covers plain ASCII, valid UTF-8 Cyrillic, and byte sequences that are not valid UTF-8. Each of
// them must survive the trip to a QString and back.
TEST(UserFileTest, NamesKeepTheirBytes)
{
    for (const QByteArray &bytes : {kCp1251Name, QByteArray("plain.csv"), QByteArray("Проект.smkprj"),
                                    QByteArray("mixed-\xd0\x9f\xff\xc3(.x"), QByteArray("\xed\xa0\x80")}) {
        const QString name = FileNameFromBytes(bytes);
        // The bytes must come back unchanged; on a mismatch the input is printed in hex, since it
        // may not be printable.
        EXPECT_EQ(FileNameBytes(name), bytes) << bytes.toHex().toStdString();
    }
    // A name in valid UTF-8 reads as the same ordinary text.
    EXPECT_EQ(FileNameFromBytes("Проект.smkprj"), QStringLiteral("Проект.smkprj"));
}

TEST(UserFileTest, OnlyRegularFilesWithinTheBoundAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile small(dir.filePath(QStringLiteral("small")));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("0123456789");
    small.close();

    QElapsedTimer clock;
    clock.start();
    // The time bound catches a read that waits on the pipe, which has no writer and would block an
    // open for reading.
    EXPECT_EQ(ReadUserFile(fifo, 100, true).error, UserFileError::NotRegular);
    EXPECT_LT(clock.elapsed(), 5000);
    // A folder is refused as not regular, not as missing.
    EXPECT_EQ(ReadUserFile(dir.path(), 100, true).error, UserFileError::NotRegular);
    EXPECT_EQ(ReadUserFile(dir.filePath(QStringLiteral("none")), 100, true).error, UserFileError::Missing);
    // An empty path is reported as missing.
    EXPECT_EQ(ReadUserFile(QString(), 100, true).error, UserFileError::Missing);
    // Ten bytes against a bound of 9 is refused. The next read shows that a bound of 10 is
    // accepted, so a size equal to the bound passes.
    EXPECT_EQ(ReadUserFile(small.fileName(), 9, true).error, UserFileError::TooLarge);
    const UserFileRead whole = ReadUserFile(small.fileName(), 10, true);
    EXPECT_TRUE(whole.ok());
    EXPECT_EQ(whole.bytes, QByteArray("0123456789"));
    // With the last argument false, an oversized file is not refused. Only the first 4 bytes are
    // returned, while size still reports all 10.
    const UserFileRead head = ReadUserFile(small.fileName(), 4, false);
    EXPECT_TRUE(head.ok());
    EXPECT_EQ(head.bytes, QByteArray("0123"));
    EXPECT_EQ(head.size, 10);
}

TEST(UserFileTest, CommandLineOpensProjectsByTheirBytesAndRefusesPipes)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.tornprj"));
    QString error;
    // A default project is saved under an ASCII name and then renamed through raw bytes, so the
    // cp1251 name never passes through a QString.
    ASSERT_TRUE(SaveTornProject(saved, TornInput(), &error)) << error.toStdString();
    const QByteArray target = QFile::encodeName(dir.path()) + '/' + kCp1251Name;
    ASSERT_EQ(std::rename(QFile::encodeName(saved).constData(), target.constData()), 0);
    const QString fifo = dir.filePath(QStringLiteral("pipe.tornprj"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The name goes to the program as bytes, the way a shell passes it.
    const auto run = [&](const QByteArray &nameExpression) {
        QProcess sh;
        sh.setWorkingDirectory(dir.path());
        // The shell gets the program path as $0 and execs it, so the exit code seen is the
        // program's own. The name expression is expanded by the shell as bytes.
        sh.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec \"$0\" torn \"%1\"").arg(QString::fromLatin1(nameExpression)),
                  QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli")});
        // A hang is killed after 10 s and, like a crash, returns -1, which matches neither
        // expected code.
        if (!sh.waitForFinished(10000)) {
            sh.kill();
            sh.waitForFinished();
            return -1;
        }
        return sh.exitStatus() == QProcess::NormalExit ? sh.exitCode() : -1;
    };
    // printf builds the cp1251 name inside the shell, so the argument reaches the program as raw
    // bytes; exit code 0 means the project opened.
    EXPECT_EQ(run("$(printf '\\317\\360\\356\\345\\352\\362.tornprj')"), 0);
    // A pipe with a project extension must end with exit code 4 and no hang.
    EXPECT_EQ(run("pipe.tornprj"), 4);
}

TEST(UserFileTest, DataFolderIsRecognisedThroughRelativePathsAndLinks)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data/pictures"));
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    // "link" is a symbolic link to the data folder, for the link/report.pdf case.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("link"))));
    DataFolder::setPath(dir.filePath(QStringLiteral("data")));
    // The cases include files that do not exist, a detour through "..", and "data-not", which
    // starts with the folder's name but lies outside it.
    const struct
    {
        const char *path;
        bool held;
    } cases[] = {{"data", true},
                 {"data/zarnik.sqlite", true},
                 {"data/new/folder/report.pdf", true},
                 {"elsewhere/../data/pictures", true},
                 {"link/report.pdf", true},
                 {"elsewhere/report.pdf", false},
                 {"data-not/report.pdf", false}};
    for (const auto &c : cases)
        EXPECT_EQ(DataFolder::holds(dir.filePath(QString::fromUtf8(c.path))), c.held) << c.path;
    // Clears the path so later tests do not inherit this temporary folder.
    DataFolder::setPath(QString());
}
