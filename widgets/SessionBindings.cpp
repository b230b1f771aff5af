/*
 * Keeps controls and the session fields they edit in step through pairs of functions, one reading
 * the control into the field and one writing it back. Each typed binder connects a change signal
 * that runs the first function and then announces the change, and stores the pair so that take and
 * show can run over the bindings in the order they were made. Controls and fields are held as bare
 * pointers and references, so both must outlive their use here.
 */
#include "widgets/SessionBindings.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zorp {

SessionBindings::SessionBindings(QObject* parent, std::function<void(Changes)> changed)
    : QObject(parent), changed_(std::move(changed))
{
}

void SessionBindings::add(std::function<void()> take, std::function<void()> show)
{
    bindings_.push_back({std::move(take), std::move(show)});
}

void SessionBindings::written(Changes what)
{
    // Silent while show runs, which covers a custom show function that sets a bound control
    // without blocking its signals; the field has still been written by then.
    if (!showing_ && changed_)
        changed_(what);
}

void SessionBindings::text(QLineEdit* edit, std::string& field)
{
    auto take = [edit, &field] { field = edit->text().toStdString(); };
    // The part is copied at binding time, so a later part() call affects only bindings made after
    // it.
    connect(edit, &QLineEdit::textChanged, this, [this, take, what = part_] { take(); written(what); });
    add(take, [edit, &field] {
        const QSignalBlocker block(edit);
        edit->setText(QString::fromStdString(field));
        // setText leaves the cursor at the end; moving it home shows the start of a long text.
        edit->setCursorPosition(0);
    });
}

void SessionBindings::text(QComboBox* combo, std::string& field)
{
    auto take = [combo, &field] { field = combo->currentText().toStdString(); };
    // An editable list tells its edit text before its current text: the page's own handlers of the current text
    // read the new value from the session.
    if (combo->isEditable())
        connect(combo, &QComboBox::editTextChanged, this, [this, take, what = part_] { take(); written(what); });
    else
        connect(combo, &QComboBox::currentTextChanged, this, [this, take, what = part_] { take(); written(what); });
    add(take, [combo, &field] {
        const QSignalBlocker block(combo);
        const QString text = QString::fromStdString(field);
        const int index = combo->findText(text, Qt::MatchExactly);
        if (index >= 0)
            combo->setCurrentIndex(index);
        if (combo->isEditable())
            combo->setEditText(text);
    });
}

void SessionBindings::index(QComboBox* combo, int32_t& field)
{
    auto take = [combo, &field] { field = combo->currentIndex(); };
    connect(combo, &QComboBox::currentIndexChanged, this, [this, take, what = part_] { take(); written(what); });
    add(take, [combo, &field] {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(field);
    });
}

void SessionBindings::check(QCheckBox* box, bool& field)
{
    auto take = [box, &field] { field = box->isChecked(); };
    // A check box tells its new state before it tells `toggled` and `clicked`: the page's own handlers of those
    // read the new value from the session.
    connect(box, &QCheckBox::stateChanged, this, [this, take, what = part_] { take(); written(what); });
    add(take, [box, &field] {
        const QSignalBlocker block(box);
        box->setChecked(field);
    });
}

void SessionBindings::value(QAbstractSlider* slider, int32_t& field)
{
    auto take = [slider, &field] { field = slider->value(); };
    connect(slider, &QAbstractSlider::valueChanged, this, [this, take, what = part_] { take(); written(what); });
    // A slider clamps to its range, so the range has to be set before show: 150 in a 0..100 slider
    // would appear as 100.
    add(take, [slider, &field] {
        const QSignalBlocker block(slider);
        slider->setValue(field);
    });
}

void SessionBindings::choice(QButtonGroup* group, int32_t& field)
{
    auto take = [group, &field] { field = group->checkedId(); };
    // Going from id 1 to id 2 toggles both buttons; only the one switched on is taken, so the
    // change is announced once.
    connect(group, &QButtonGroup::idToggled, this, [this, take, what = part_](int, bool on) {
        if (!on)
            return;
        take();
        written(what);
    });
    add(take, [group, &field] {
        // An id without a button, such as -1 for none checked, changes nothing.
        if (QAbstractButton* button = group->button(field)) {
            const QSignalBlocker block(group);
            const QSignalBlocker blockButton(button);
            button->setChecked(true);
        }
    });
}

void SessionBindings::take()
{
    for (const Binding& binding : bindings_)
        binding.take();
}

void SessionBindings::show()
{
    showing_ = true;
    for (const Binding& binding : bindings_)
        binding.show();
    showing_ = false;
}

}  // namespace zorp
