// The "Animation" page: the sequence of stored objects with their delays, playback settings and the preview,
// played on the program's timer.
#pragma once
#include "browser/AnimationPreview.h"
#include "document/AnimationSequence.h"
#include "document/Document.h"
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zorp {

class PageHost;
class ImageControl;
class ZoomView;

class AnimationPage : public QWidget {
public:
    AnimationPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has

    QListWidget* an_steps = nullptr;       // the sequence, one row a step
    QComboBox* an_object = nullptr;        // "Object:" of the selected step
    QSpinBox* an_delay = nullptr;          // "Delay:" of the selected step, in C64 frames
    QPushButton* an_add = nullptr;         // "Add"
    QPushButton* an_remove = nullptr;      // "Remove"
    QPushButton* an_up = nullptr;          // "Up"
    QPushButton* an_down = nullptr;        // "Down"
    QPushButton* an_addall = nullptr;      // "Add all objects in order"
    QPushButton* an_saveprg = nullptr;     // "Save animation with displayer"
    QPushButton* an_c64preview = nullptr;  // "Preview on C64", under the preview
    QPushButton* an_play = nullptr;        // "Play" / "Stop"
    QRadioButton* an_loop = nullptr;       // "Loop"
    QRadioButton* an_pingpong = nullptr;   // "Ping-pong"
    QComboBox* an_speed = nullptr;         // "Speed:"
    QComboBox* an_bkcol = nullptr;         // "Background C64 color:"
    QComboBox* an_zoom = nullptr;          // "Zoom:" "1x".."8x" of the preview
    QCheckBox* an_onion = nullptr;         // "Onion skin"
    QLabel* an_position = nullptr;         // the step shown
    ImageControl* an_preview = nullptr;
    ZoomView* previewView = nullptr;       // an_preview enlarged, centred in its box

    // Shows the session's sequence and settings and redraws the preview (after any change to the work).
    void ShowAnimation();
    // A new or opened work: playback stops, no step is selected.
    void ShowSession();
    // The page's one refresh: the steps and the preview for the parts they show; restored work stops the playback.
    void Refresh(Changes what, bool restored);
    bool playing() const { return playing_; }
    void Timer1Timer();  // moves the playing preview on

    void an_addClick();
    void an_removeClick();
    void an_upClick();
    void an_downClick();
    void an_addallClick();
    void an_playClick();
    void an_saveprgClick();  // the C64 program of the sequence, "animdisp.prg" in front
    void an_c64previewClick();  // that program on the emulated C64

protected:
    void showEvent(QShowEvent* event) override;

private:
    AnimationSequence& sequence();
    // Every change to the sequence or its settings goes through here: one undo step named `what`, then the
    // refresh. `edit` says whether it changed anything; `select` is the step to select afterwards (-1 keeps it).
    void ChangeSequence(const QString& what, const std::function<bool(AnimationSequence&)>& edit, int select = -1);
    int selectedStep() const;
    QString stepName(const char* what) const;  // "Remove step 3": the selected step
    void fillObjects();
    void fillSteps(int select);
    void showSelectedStep();
    void drawPreview(PlaybackPosition position);
    int64_t nowMicroseconds() const;

    AnimationPreview preview_;
    AnimationClock clock_;
    QElapsedTimer elapsed_;
    bool playing_ = false;
    bool refreshing_ = false;
};

}  // namespace zorp
