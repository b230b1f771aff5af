// The main window at its specified size and larger: every control keeps its place at the specified size, the
// picture views take the extra room and the panels keep their sizes beside them; the size is kept between runs.
#include "app/uMain.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "support/WidgetPath.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"
#include "widgets/StatusLine.h"
#include "widgets/ZoomView.h"

#include "DefaultSizeLayout.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <map>

using namespace zorp;

namespace {

using zorp::testing::where;

constexpr QSize SpecifiedClient(939, 586);

// Every named control of the window's client area, by its path, where it sits in the client area. Each page is
// shown once, as a user would, so that every page has laid itself out.
std::map<QString, QRect> placesOf(TForm1& form)
{
    const auto showEach = [](QTabWidget* pages, const auto& inside) {
        for (int page = pages->count() - 1; page >= 0; --page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            inside(pages->widget(page));
        }
    };
    showEach(form.PageControl1, [&](QWidget* page) {
        for (QTabWidget* nested : page->findChildren<QTabWidget*>())
            showEach(nested, [](QWidget*) {});
    });
    std::map<QString, QRect> places;
    QWidget* client = form.centralWidget();
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        // the tab bars' own scroll buttons are placed by Qt as the tabs need them
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_") || qobject_cast<QTabBar*>(widget->parentWidget()))
            continue;
        places[where(widget)] = QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
    }
    return places;
}

const QString Pages = "ClientArea/PageControl1/";

}  // namespace

class WindowGrowthWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QDir(TForm1::dataFolder()).removeRecursively(); }

    void everyControlKeepsItsPlaceAtTheSpecifiedSize()
    {
        TForm1 form;
        form.show();
        QCOMPARE(form.centralWidget()->size(), SpecifiedClient);
        QCOMPARE(form.minimumSize(), form.size());  // never smaller
        QVERIFY(form.maximumSize().width() > form.width() && form.maximumSize().height() > form.height());
        QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        const std::map<QString, QRect> places = placesOf(form);
        QStringList moved;
        for (const auto& [path, specified] : zorp::testing::SpecifiedLayout) {
            const auto found = places.find(path);
            if (found == places.end())
                moved << QString("%1: gone").arg(path);
            else if (found->second != specified)
                moved << QString("%1: at %2,%3 %4x%5").arg(path).arg(found->second.x()).arg(found->second.y())
                             .arg(found->second.width()).arg(found->second.height());
        }
        QVERIFY2(moved.isEmpty(), qPrintable("\n" + moved.join('\n')));
    }

    void aLargerWindowGivesItsRoomToThePictureViews()
    {
        TForm1 form;
        form.show();
        const QSize extra(1600 - 939, 1000 - 586);
        form.resize(form.size() + extra);
        QCOMPARE(form.centralWidget()->size(), QSize(1600, 1000));
        const std::map<QString, QRect> places = placesOf(form);
        const std::map<QString, QRect> specified = [] {
            std::map<QString, QRect> table;
            for (const auto& [path, place] : zorp::testing::SpecifiedLayout)
                table[path] = place;
            return table;
        }();

        // what shows pictures, and what holds them, takes all the extra room
        const QStringList grown = {
            "PageControl1", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6",
            "TabSheet1/Panel_Canvas", "TabSheet1/Panel_Canvas/DesignerCanvas",
            // the canvas's layers fill its view (a picture of 450 x 450 at 1x needs no scroll bar)
            "TabSheet1/Panel_Canvas/DesignerCanvas/Image1", "TabSheet1/Panel_Canvas/DesignerCanvas/Image2",
            "TabSheet1/Panel_Canvas/DesignerCanvas/rp_previewImage",
            "TabSheet2/Image3",
            "TabSheet3/PageControl2", "TabSheet3/PageControl2/TabSheet7", "TabSheet3/PageControl2/TabSheet8",
            "TabSheet3/PageControl2/TabSheet10", "TabSheet3/PageControl2/TabSheet7/oe_zoom",
            "TabSheet3/PageControl2/TabSheet8/oe_bmp", "TabSheet3/PageControl2/TabSheet8/oe_picture",
            "TabSheet6/Panel_AnPreview",
        };
        for (const QString& name : grown) {
            const QString path = (name == "PageControl1" ? "ClientArea/" : Pages) + name;
            QVERIFY2(places.count(path), qPrintable(path));
            if (name == "TabSheet2/Image3")  // the picture keeps its size in the grown view: its box grew
                QCOMPARE(form.browser->view->size(), specified.at(path).size() + extra);
            else
                QVERIFY2(places.at(path).size() - specified.at(path).size() == extra, qPrintable(path));
        }
        QCOMPARE(places.at("ClientArea/StatusBar1"), QRect(0, 1000 - 23, 1600, 23));

        // every panel and control keeps its size, and controls that lay apart still do
        QStringList faults;
        const auto isGrown = [&](const QString& path) {
            return path == "ClientArea/StatusBar1" || path == "ClientArea/PageControl1" ||
                   std::any_of(grown.begin(), grown.end(), [&](const QString& name) { return path == Pages + name; }) ||
                   path.endsWith("TrackBar2") || path.endsWith("TrackBar3") ||
                   path.endsWith("oe_selpanel");  // frames what the grown zoom view shows
        };
        for (const auto& [path, place] : specified) {
            if (!places.count(path) || isGrown(path) || path.endsWith("/Image3"))
                continue;
            if (places.at(path).size() != place.size())
                faults << QString("%1: resized").arg(path);
            if (!QRect(QPoint(0, 0), QSize(1600, 1000)).contains(places.at(path)))
                faults << QString("%1: outside the window").arg(path);
        }
        for (const auto& [a, placeA] : specified)
            for (const auto& [b, placeB] : specified) {
                const bool siblings = a < b && a.section('/', 0, -2) == b.section('/', 0, -2);
                if (siblings && !placeA.intersects(placeB) && places.count(a) && places.count(b) && places.at(a).intersects(places.at(b)))
                    faults << QString("%1 now overlaps %2").arg(a, b);
            }
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));

        // the editor's zoom view shows as many cells as its grown size holds
        QCOMPARE(form.findChild<ImageControl*>("oe_zoom")->picture().size(), QSize(443, 433) + extra);
    }

    void theWindowSizeIsKeptBetweenRuns()
    {
        {
            TForm1 form;
            form.show();
            form.resize(1200, 800);
            form.close();
        }
        {
            TForm1 form;
            form.RestoreWindowSize();
            QCOMPARE(form.size(), QSize(1200, 800));
            form.show();
            form.showMaximized();
            form.close();
        }
        TForm1 form;
        form.RestoreWindowSize();
        QVERIFY(form.windowState() & Qt::WindowMaximized);
    }

    void aLongStatusIsCutWithItsWholeTextInTheTooltip()
    {
        TForm1 form;
        form.show();
        QString message = "Picked colors:";
        for (int sprite = 0; sprite < 40; ++sprite)
            message += QString(" sprite %1 => 2,").arg(sprite);
        form.setStatus(message);
        StatusLine& bar = *form.StatusBar1;
        QCOMPARE(form.status(), message);
        QVERIFY(bar.text().endsWith(QChar(0x2026)));
        QVERIFY(message.startsWith(bar.text().chopped(1)));
        QVERIFY(bar.fontMetrics().horizontalAdvance(bar.text()) <= bar.contentsRect().width());
        QCOMPARE(bar.toolTip(), message);

        form.setStatus("Saved hero.prg, 11,778 bytes");
        QCOMPARE(bar.text(), form.status());
        QVERIFY(bar.toolTip().isEmpty());

        // a window wide enough for the whole message shows it, with no tooltip
        form.setStatus(message.left(220));
        QVERIFY(bar.text() != form.status());
        form.resize(form.size() + QSize(1400, 0));
        QCoreApplication::processEvents();
        QCOMPARE(bar.text(), form.status());
        QVERIFY(bar.toolTip().isEmpty());
    }

    void theViewsZoomWithTheBoxAndCtrlWheel()
    {
        TForm1 form;
        form.show();
        form.PageControl1->setCurrentIndex(1);
        BrowserPage& browser = *form.browser;
        browser.Button7->click();  // the bank: blue cell frames on white
        const QImage at1x = browser.Image3->grab().toImage();
        QCOMPARE(browser.ob_zoom->currentText(), QString("1x"));
        QCOMPARE(browser.Image3->size(), QSize(450, 450));

        const struct {
            const char* name;
            std::function<void()> zoomIn;
            int zoom;
        } steps[] = {
            {"the box", [&] { browser.ob_zoom->setCurrentIndex(3); emit browser.ob_zoom->activated(3); }, 4},
            {"Ctrl+wheel up", [&] {
                 QWheelEvent wheel(QPointF(10, 10), browser.view->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120),
                                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(browser.view->viewport(), &wheel);
             }, 6},
        };
        for (const auto& step : steps) {
            step.zoomIn();
            QVERIFY2(browser.view->zoom() == step.zoom, step.name);
            QCOMPARE(browser.ob_zoom->currentText(), QString("%1x").arg(step.zoom));
            QCOMPARE(browser.Image3->size(), QSize(450, 450) * step.zoom);
            // nearest neighbour: each picture pixel a block of the zoom's size
            browser.view->horizontalScrollBar()->setValue(0);
            browser.view->verticalScrollBar()->setValue(0);
            const QImage shown = browser.Image3->grab(QRect(0, 0, 60 * step.zoom, 60 * step.zoom)).toImage();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    QCOMPARE(shown.pixel(x, y), at1x.pixel(x / step.zoom, y / step.zoom));
        }
        // the mouse reads picture pixels: the cursor position names the pixel under the pointer
        QTest::mouseMove(browser.Image3, QPoint(6 * 30 + 3, 6 * 10 + 3));
        const QString atZoom = browser.lb_cursor_pos->text();
        browser.view->setZoom(1);
        QTest::mouseMove(browser.Image3, QPoint(30, 10));
        QCOMPARE(atZoom, browser.lb_cursor_pos->text());

        // the Animation preview at 1x in a larger box stays centred
        form.resize(form.size() + QSize(300, 200));
        form.PageControl1->setCurrentIndex(5);
        QCoreApplication::processEvents();
        AnimationPage& animation = *form.animationPage;
        const QRect box = animation.previewView->viewport()->rect();
        QCOMPARE(animation.an_preview->geometry().center(), box.center());
    }

    void zoomSteps()
    {
        const struct {
            int zoom, steps, expected;
        } rows[] = {{1, 1, 2}, {4, 1, 6}, {6, 1, 8}, {8, 1, 8}, {8, -1, 6}, {1, -1, 1}, {5, 1, 6}, {5, -1, 4}, {2, 3, 6}};
        for (const auto& row : rows)
            QVERIFY2(SteppedZoom(row.zoom, row.steps) == row.expected, qPrintable(QString("%1 by %2").arg(row.zoom).arg(row.steps)));
    }
};

ZORP_WINDOW_TEST_MAIN(WindowGrowthWindowTest)
#include "WindowGrowthWindowTest.moc"
