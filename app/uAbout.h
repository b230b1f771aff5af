// The About box.
#pragma once
#include <QDialog>

namespace zorp {

class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);
};

}  // namespace zorp
