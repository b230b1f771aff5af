// The tool panel: eyedropper, "Auto copy to new sprites", multiple selection and the zoom preview.
#pragma once
#include <QFrame>

class QCheckBox;

namespace zorp {

class DesignerPage;

class ToolPanel : public QFrame {
public:
    explicit ToolPanel(DesignerPage& page);

    QCheckBox* cb_CopyColors = nullptr;  // "Auto copy to new sprites"

    bool autoCopyColors() const;

private:
    DesignerPage& page_;
};

}  // namespace zorp
