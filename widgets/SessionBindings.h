// Ties the controls that hold settings of the work to their fields in the session: every change of a control is
// written into its field at once and announced as the part of the work it belongs to, and `show` puts every field
// back into its control.
#pragma once
#include "document/Document.h"
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractSlider;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zorp {

class SessionBindings : public QObject {
public:
    // `changed` runs after a control wrote a new value into the session, with the part of the work it changed.
    SessionBindings(QObject* parent, std::function<void(Changes)> changed);

    // The part of the work the fields bound from here on belong to.
    void part(Changes what) { part_ = what; }

    void text(QLineEdit* edit, std::string& field);
    void text(QComboBox* combo, std::string& field);  // the current (or typed) text
    void index(QComboBox* combo, int32_t& field);
    void check(QCheckBox* box, bool& field);
    void value(QAbstractSlider* slider, int32_t& field);
    void choice(QButtonGroup* group, int32_t& field);  // the id of the checked button
    // A field without a control of its own: its handler writes it, `show` puts it back.
    void custom(std::function<void()> take, std::function<void()> show) { add(std::move(take), std::move(show)); }

    // Every control's value into its field (after the start-up defaults are set on the controls).
    void take();
    // Every field into its control, without running the controls' own handlers.
    void show();

private:
    struct Binding {
        std::function<void()> take;
        std::function<void()> show;
    };
    std::vector<Binding> bindings_;
    std::function<void(Changes)> changed_;
    Changes part_;
    bool showing_ = false;

    void add(std::function<void()> take, std::function<void()> show);
    void written(Changes what);
};

}  // namespace zorp
