// Frames placed from the keyboard: the position boxes typed into key by key on pictures of any size, and the
// arrow keys on the canvas with "Lock Move", "Prevent collision", the multi-selection and the undo steps.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/SpritePanel.h"
#include "support/WindowTestMain.h"
#include "widgets/UndoController.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace zorp;
using namespace zorp::test;

class FrameKeysWindowTest : public QObject {
    Q_OBJECT

    // The window with the start object's nine frames (3 x 3, frame 4 at (24, 21) in the middle), a picture of
    // `width` x `height`, and frame 4 selected with a click.
    struct Fixture {
        TForm1 form;
        SpritePanel* panel;
        DesignerCanvas* canvas;
        explicit Fixture(int width = 450, int height = 450)
        {
            form.show();
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(Qt::white);
            form.designer->SetPicture(picture);
            panel = form.designer->spritePanel;
            canvas = form.designer->canvas;
            QTest::mouseClick(canvas->Image2, Qt::LeftButton, {}, QPoint(30, 30));  // as the pointer does: with the focus
            form.undo->reset();
        }
        DesignSprite& frame(int i) { return form.model.frame(i); }
        QPoint at(int i) { return {frame(i).x, frame(i).y}; }
        void typeInto(QLineEdit* box, const QString& keys)
        {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, keys);
        }
        QString undoText() { return form.findChild<QAction*>("Undo1")->text(); }
    };

private slots:
    void positionBoxesReachTheWholePicture()
    {
        struct Row {
            const char* name;
            int width, height;
            int maxX, maxY;
        };
        const std::vector<Row> rows = {
            {"450 x 450: the canvas's 0..430", 450, 450, 430, 430},
            {"a tall sheet", 320, 806, 430, 785},
            {"the largest picture", 4096, 4096, 4072, 4075},
        };
        for (const Row& row : rows) {
            qDebug() << row.name;
            Fixture f(row.width, row.height);
            QCOMPARE(f.panel->UpDown1->maximum(), row.maxX);
            QCOMPARE(f.panel->UpDown2->maximum(), row.maxY);
            f.panel->lblSSposX->setText(QString::number(row.maxX));
            f.panel->UpDown1->up->click();  // no wrap past the end
            QCOMPARE(f.frame(4).x, row.maxX);
        }
        Fixture f(320, 806);  // a smaller picture after a large one: the range shrinks back
        QImage small(200, 200, QImage::Format_RGB32);
        small.fill(Qt::white);
        f.form.designer->SetPicture(small);
        QCOMPARE(f.panel->UpDown2->maximum(), 430);
    }

    void typedPositionsApplyAsTyped()
    {
        Fixture f(320, 806);
        QLineEdit* posY = f.panel->lblSSposY;
        f.typeInto(posY, "700");
        QCOMPARE(f.frame(4).y, 700);
        QCOMPARE(posY->text(), QString("700"));
        QCOMPARE(f.form.undo->history().stepCount(), size_t{1});  // the typing is one step

        QTest::keyClicks(posY, "9");  // 7009: beyond the picture, the frame goes to the bottom and the box says so
        QCOMPARE(f.frame(4).y, 785);
        QCOMPARE(posY->text(), QString("785"));

        f.typeInto(posY, "");
        QTest::keyClick(posY, Qt::Key_Backspace);  // an empty box moves nothing...
        QCOMPARE(f.frame(4).y, 785);
        QTest::keyClick(posY, Qt::Key_Return);  // ...and shows the frame again once the typing is done
        QCOMPARE(posY->text(), QString("785"));

        Fixture small;  // the canvas's range on a small picture
        small.typeInto(small.panel->lblSSposX, "700");
        QCOMPARE(small.frame(4).x, 430);
        QCOMPARE(small.panel->lblSSposX->text(), QString("430"));
    }

    void arrowKeysMoveTheFramesAsADragWould()
    {
        struct Row {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool lock, collision;
            std::vector<int> multiSelected;
            std::vector<std::pair<int, QPoint>> expected;
        };
        const std::vector<Row> rows = {
            {"Right: one pixel", Qt::Key_Right, {}, false, false, {}, {{4, {25, 21}}}},
            {"Shift+Down: eight pixels", Qt::Key_Down, Qt::ShiftModifier, false, false, {}, {{4, {24, 29}}}},
            {"Left and Up", Qt::Key_Up, {}, false, false, {}, {{4, {24, 20}}}},
            {"Prevent collision: frame 5 is in the way", Qt::Key_Right, {}, false, true, {}, {{4, {24, 21}}}},
            {"Lock Move: nothing moves", Qt::Key_Left, {}, true, false, {}, {{4, {24, 21}}}},
            {"the multi-selection moves together", Qt::Key_Down, Qt::ShiftModifier, false, true, {6, 7, 8},
             {{4, {24, 21}}, {6, {0, 50}}, {7, {24, 50}}, {8, {48, 50}}}},
            {"a multi-selected frame at the edge holds the others", Qt::Key_Left, {}, false, false, {0, 4},
             {{0, {0, 0}}, {4, {24, 21}}}},
        };
        for (const Row& row : rows) {
            qDebug() << row.name;
            Fixture f;
            QCOMPARE(f.form.focusWidget(), f.canvas);  // the click gave the canvas the focus
            f.form.designer->editorOptions->lockMove->setChecked(row.lock);
            f.form.designer->editorOptions->preventCollision->setChecked(row.collision);
            for (int i : row.multiSelected)
                f.form.model.multiSelected[static_cast<size_t>(i)] = 1;
            QTest::keyClick(f.canvas, row.key, row.modifiers);
            for (const auto& [frame, place] : row.expected)
                QCOMPARE(f.at(frame), place);
            QCOMPARE(f.panel->lblSSposX->text(), QString::number(f.frame(4).x));
        }
    }

    void aRunOfPressesIsOneStep()
    {
        Fixture f(320, 806);
        f.frame(4).y = 770;
        f.form.undo->reset();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.canvas, Qt::Key_Down, Qt::ShiftModifier);  // the last press stops at the bottom
        QTest::keyClick(f.canvas, Qt::Key_Right);
        QCOMPARE(f.at(4), QPoint(25, 785));
        QCOMPARE(f.form.undo->history().stepCount(), size_t{1});
        QCOMPARE(f.undoText(), QString("Undo Move sprite 4"));

        click(f.canvas->Image2, {30, 5});  // frame 1: another run
        QTest::keyClick(f.canvas, Qt::Key_Left);
        QCOMPARE(f.at(1), QPoint(23, 0));
        QCOMPARE(f.form.undo->history().stepCount(), size_t{2});
        f.form.findChild<QAction*>("Undo1")->trigger();
        QCOMPARE(f.at(1), QPoint(24, 0));
        QCOMPARE(f.at(4), QPoint(25, 785));
        f.form.findChild<QAction*>("Undo1")->trigger();
        QCOMPARE(f.at(4), QPoint(24, 770));
    }
};

ZORP_WINDOW_TEST_MAIN(FrameKeysWindowTest)
#include "FrameKeysWindowTest.moc"
