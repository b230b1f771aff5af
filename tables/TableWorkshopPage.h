// The "Table Workshop" page: freehand table drawing on its inner page "TabSheet9".
#pragma once
#include "tables/Workshop.h"
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zorp {

class Document;
class PageHost;
class ImageControl;

class TableWorkshopPage : public QWidget {
public:
    TableWorkshopPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has
    Workshop recorder;
    QTabWidget* PageControl3 = nullptr;
    QWidget* TabSheet9 = nullptr;
    ImageControl* Image18 = nullptr;  // the drawing image; recorded points turn red and stay
    QPushButton* Button41 = nullptr;  // START/STOP
    QLineEdit* fhp_tl = nullptr;      // "Table length"
    ImageControl* img_fhp = nullptr;

    void SetIdle();  // start-up: nothing being recorded
    void Button41Click();
    void Image18MouseDown(int x, int y);
    void Image18MouseMove(int x, int y);
    void Image18MouseUp();

private:
    void markPoint(int x, int y);
};

}  // namespace zorp
