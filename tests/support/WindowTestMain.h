// The main() of a window test: the program's own application object (so escaping exceptions reach the error box),
// offscreen, with a data folder of its own (recent projects, recovery), so that tests run side by side and never
// touch the user's.
#pragma once
#include "app/ZorpApplication.h"
#include <QTemporaryDir>
#include <QTest>

#define ZORP_WINDOW_TEST_MAIN(TestClass)                        \
    int main(int argc, char** argv)                             \
    {                                                           \
        qputenv("QT_QPA_PLATFORM", "offscreen");                \
        QTemporaryDir home;                                     \
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8()); \
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8()); \
        zorp::ZorpApplication app(argc, argv);                  \
        TestClass test;                                         \
        return QTest::qExec(&test, argc, argv);                 \
    }
