// Whole-file reads and writes for window tests.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace zorp {

// The file's bytes, or empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace zorp
