#pragma once
// Helpers for the tests of the project files: a temporary folder per test, whole files read and
// written as bytes, and the slots of a stored record read back by offset.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zarnik::test {

// The whole file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString &path);
// Replaces the file with `bytes`; a file that cannot be written fails the test.
void WriteFileBytes(const QString &path, const QByteArray &bytes);

// A short string slot of a record: its length byte, then that many bytes of text.
QByteArray ShortStringAt(const QByteArray &record, int offset);
// A 32-bit integer slot of a record, stored little-endian.
qint32 Int32At(const QByteArray &record, int offset);

// A test with a temporary folder of its own for the files it writes and reads back.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString folderPath() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace zarnik::test
