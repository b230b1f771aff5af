// Small file helpers of the window tests: a file's bytes, a file written, byte vectors as QByteArray.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <cstdint>
#include <vector>

namespace zorp::testing {

// The whole file, or nothing when it cannot be read.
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

inline QByteArray asBytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace zorp::testing
