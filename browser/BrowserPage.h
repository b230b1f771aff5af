// The "Objects Browser" page: views of the stored object and of the bank, and the exporters.
#pragma once
#include <QWidget>

class QComboBox;

namespace zorp {

class TForm1;

class BrowserPage : public QWidget {
public:
    explicit BrowserPage(TForm1& form, QWidget* parent = nullptr);

    TForm1& form;
    QComboBox* ed_ObNumber = nullptr;

    // Fills the object selector with "1" to count (from the designer's object panel refresh).
    void FillObjectNumbers(int count);
    void ed_ObNumberChange();
};

}  // namespace zorp
