// The main() of a window test: the program's own application object (so escaping exceptions reach the error box), offscreen.
#pragma once
#include "app/ZorpApplication.h"
#include <QTest>

#define ZORP_WINDOW_TEST_MAIN(TestClass)                      \
    int main(int argc, char** argv)                           \
    {                                                         \
        qputenv("QT_QPA_PLATFORM", "offscreen");              \
        zorp::ZorpApplication app(argc, argv);                \
        TestClass test;                                       \
        return QTest::qExec(&test, argc, argv);               \
    }
