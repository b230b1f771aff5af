// "Preview on C64": a window that runs one exported program on the emulated PAL C64 in real time (50 frames a
// second), the whole visible screen with its border at 1x to 4x, beside ZORP's own drawing of the same thing.
// Pause, single frame and restart; the keyboard goes to the C64 while its screen has the focus; "Save as GIF"
// writes the frames from the start to the one shown, as "zorp c64shot --gif" does; "Run in emulator" starts the
// program in an external emulator. The window takes the program's bytes, not a page: it runs what the export
// would write.
#pragma once
#include "c64run/C64Run.h"
#include "export/DisplayerImage.h"
#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zorp {

struct C64PreviewRequest {
    QString title{};                  // the window title: "Object 1 on a C64"
    std::vector<uint8_t> program{};   // the export's bytes, exactly
    QString fileName{};               // the name "Run in emulator" gives the file: "objdisp.prg"
    std::vector<PcColor> reference{}; // the drawing in the frame's layout, or empty when there is none
    C64PaletteTable palette{};
    // Or one drawing for each value of the program's byte at `phaseAddress`, read as a frame begins: the
    // animation displayer keeps the step it shows there, so the drawing follows the step on the screen.
    std::vector<std::vector<PcColor>> phaseReferences{};
    uint16_t phaseAddress = 0;
};

class C64Screen;

class C64PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit C64PreviewWindow(C64PreviewRequest request, QWidget* parent = nullptr);
    ~C64PreviewWindow() override;

    const C64Run& run() const { return run_; }
    // Runs frames as the clock would (tests call it instead of waiting for the timer).
    void advance(int frames);

private:
    void restart();
    void tick();
    void showFrame();
    void togglePause(bool paused);
    void singleFrame();
    void setScale(int scale);
    void ownRomsToggled(bool on);
    void saveGif();
    void runInEmulator();
    void showEmulatorHint();
    const C64Roms* roms() const { return roms_ ? &*roms_ : nullptr; }
    bool hasReference() const { return !request_.reference.empty() || !request_.phaseReferences.empty(); }
    // The drawing for the frame shown, or null when there is none for it.
    const std::vector<PcColor>* currentReference() const;

    C64PreviewRequest request_;
    C64Run run_;
    std::optional<C64Roms> roms_;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
    long framesSinceClock_ = 0;
    int scale_ = 1;
    int phase_ = -1;  // the byte at phaseAddress as the frame shown began

    C64Screen* screen_ = nullptr;
    QLabel* reference_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* scaleBox_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* step_ = nullptr;
    QCheckBox* differences_ = nullptr;
    QCheckBox* ownRoms_ = nullptr;
    QLineEdit* emulatorCommand_ = nullptr;
    QLabel* emulatorHint_ = nullptr;
};

// A displayer image read without its file (every byte 0x01) holds no program: there is nothing to run.
inline bool HoldsProgram(const DisplayerImage& image) { return !(image[0] == 0x01 && image[1] == 0x01); }

// Opens the window for `request` (it deletes itself when closed) and gives it.
C64PreviewWindow* OpenC64Preview(QWidget* parent, C64PreviewRequest request);

}  // namespace zorp
