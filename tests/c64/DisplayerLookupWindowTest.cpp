// The displayer lookup as the exports use it: the start directory first, then the program's own folder; the
// message only when neither has the file. This test program is built into a folder of its own, so it can put a
// displayer beside itself without touching what other tests see.
#include "app/uMain.h"
#include "export/Exporter.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zorp;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray imageBytes(const DisplayerImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

// The file's bytes, then 0x01 up to the image's size.
QByteArray padded(QByteArray bytes)
{
    return bytes + QByteArray(static_cast<qsizetype>(DisplayerImageSize) - bytes.size(), '\x01');
}

}  // namespace

class DisplayerLookupWindowTest : public QObject {
    Q_OBJECT

    QString besideProgram() const { return QCoreApplication::applicationDirPath() + "/disp.prg"; }

private slots:
    void initTestCase()
    {
#ifndef ZORP_C64_PROGRAMS
        QSKIP("the C64 displayers are not part of this build");
#else
        if (QDir(QCoreApplication::applicationDirPath()).dirName() != "c64-lookup")
            QSKIP("this test program does not run from its own folder");
        QVERIFY(QFile::exists(QString(ZORP_C64_PROGRAMS) + "/disp.prg"));
#endif
    }

    void cleanup() { QFile::remove(besideProgram()); }

    void whereTheDisplayerIsFound()
    {
#ifdef ZORP_C64_PROGRAMS
        const QByteArray built = readAll(QString(ZORP_C64_PROGRAMS) + "/disp.prg");
        const QByteArray own = QByteArray("\x00\x1A\x60", 3);  // a displayer of the user's own: RTS
        struct Row {
            const char* name;
            bool inStartDirectory;
            bool besideProgram;
            QByteArray expected;  // empty: not found
        };
        const std::vector<Row> rows = {
            {"only beside the program", false, true, padded(built)},
            {"in both: the start directory's", true, true, padded(own)},
            {"only in the start directory", true, false, padded(own)},
            {"in neither: the message, and 0x01 bytes", false, false, QByteArray()},
        };
        for (const Row& row : rows) {
            QTemporaryDir start;
            if (row.inStartDirectory) {
                QFile file(start.filePath("disp.prg"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(own);
            }
            QFile::remove(besideProgram());
            if (row.besideProgram)
                QVERIFY(QFile::copy(QString(ZORP_C64_PROGRAMS) + "/disp.prg", besideProgram()));

            ScriptedDialogs dialogs;
            TForm1 form;
            form.startDirectory = start.path().toStdString();
            const std::optional<DisplayerImage> image = ReadDisplayer(form.startDirectory, "disp.prg");
            QVERIFY2(image.has_value(), row.name);
            if (row.expected.isEmpty()) {
                QCOMPARE(dialogs.okCancelTexts, QStringList({"Can't locate displayer file"}));
                QCOMPARE(imageBytes(*image), QByteArray(static_cast<qsizetype>(DisplayerImageSize), '\x01'));
            } else {
                QVERIFY2(dialogs.okCancelTexts.isEmpty(), row.name);
                QCOMPARE(imageBytes(*image), row.expected);
            }
        }
#endif
    }
};

ZORP_WINDOW_TEST_MAIN(DisplayerLookupWindowTest)
#include "DisplayerLookupWindowTest.moc"
