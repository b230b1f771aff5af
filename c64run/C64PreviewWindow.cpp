#include "c64run/C64PreviewWindow.h"
#include "c64run/C64Gif.h"
#include "c64run/C64Reference.h"
#include "c64run/EmulatorArguments.h"
#include "document/SaveFile.h"
#include "model/BitmapView.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/Tooltips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace zorp {

namespace {

constexpr int CatchUpFrames = 5;       // after a stall the clock starts again rather than racing
constexpr int MaxGifFrames = 30000;    // as the command line allows
constexpr PcColor DifferenceColour = 0xFF00FF;  // magenta as 0x00BBGGRR

QSettings settings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "zorp", "c64"); }

// The C64 key for a key of the PC keyboard (c64.h's codes), or -1.
int c64Key(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return 0x01;
    case Qt::Key_Left: return 0x08;
    case Qt::Key_Right: return 0x09;
    case Qt::Key_Down: return 0x0A;
    case Qt::Key_Up: return 0x0B;
    case Qt::Key_Home: return 0x0C;
    case Qt::Key_Escape: return 0x03;  // RUN/STOP
    case Qt::Key_Space: return 0x20;
    case Qt::Key_F1: return 0xF1;
    case Qt::Key_F2: return 0xF2;
    case Qt::Key_F3: return 0xF3;
    case Qt::Key_F4: return 0xF4;
    case Qt::Key_F5: return 0xF5;
    case Qt::Key_F6: return 0xF6;
    case Qt::Key_F7: return 0xF7;
    case Qt::Key_F8: return 0xF8;
    default: break;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return 'A' + (event.key() - Qt::Key_A);  // unshifted letters are the capitals
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7F)
        return text[0].unicode();
    return -1;
}

QImage frameImage(const std::vector<PcColor>& frame, const std::vector<bool>* highlight, int scale)
{
    QImage image(C64FrameWidth, C64FrameHeight, QImage::Format_RGB32);
    for (int y = 0; y < C64FrameHeight; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < C64FrameWidth; ++x) {
            const size_t i = static_cast<size_t>(y * C64FrameWidth + x);
            PcColor pc = frame[i];
            if (highlight)  // the same pixels dimmed, the differing ones in magenta
                pc = (*highlight)[i] ? DifferenceColour : (pc >> 2 & 0x3F3F3F) + 0x404040;
            line[x] = argbFromPc(pc);
        }
    }
    return scale == 1 ? image : image.scaled(C64FrameWidth * scale, C64FrameHeight * scale);
}

}  // namespace

// The emulated screen: shows the frame and, while it has the focus, hands the keys to the C64.
class C64Screen : public QWidget {
public:
    std::function<void(int key, bool down)> onKey;

    explicit C64Screen(QWidget* parent) : QWidget(parent)
    {
        setObjectName("c64_screen");
        setFocusPolicy(Qt::StrongFocus);
    }
    void show(QImage image)
    {
        image_ = std::move(image);
        setFixedSize(image_.size());
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
        if (hasFocus()) {
            painter.setPen(QColor(255, 255, 0));
            painter.drawRect(0, 0, width() - 1, height() - 1);
        }
    }
    void keyPressEvent(QKeyEvent* event) override { key(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { key(event, false); }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a C64 key here, not a focus move

private:
    void key(QKeyEvent* event, bool down)
    {
        const int code = c64Key(*event);
        if (code < 0 || !onKey) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat())
            onKey(code, down);
        event->accept();
    }

    QImage image_;
};

C64PreviewWindow::C64PreviewWindow(C64PreviewRequest request, QWidget* parent)
    : QWidget(parent, Qt::Window), request_(std::move(request))
{
    setObjectName("C64Preview");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(request_.title);

    screen_ = new C64Screen(this);
    screen_->onKey = [this](int key, bool down) { down ? run_.keyDown(key) : run_.keyUp(key); };
    reference_ = new QLabel(this);
    reference_->setObjectName("c64_reference");
    reference_->setAlignment(Qt::AlignCenter);
    auto* screenTitle = new QLabel("The C64 (click it to type on its keyboard)", this);
    auto* referenceTitle = new QLabel(hasReference() ? "ZORP's drawing" : "", this);

    scaleBox_ = new QComboBox(this);
    scaleBox_->setObjectName("c64_scale");
    scaleBox_->addItems({"1x", "2x", "3x", "4x"});
    scaleBox_->setCurrentIndex(scale_ - 1);
    pause_ = new QPushButton("Pause", this);
    pause_->setObjectName("c64_pause");
    pause_->setCheckable(true);
    step_ = new QPushButton("Single frame", this);
    step_->setObjectName("c64_step");
    step_->setEnabled(false);
    auto* restartButton = new QPushButton("Restart", this);
    restartButton->setObjectName("c64_restart");
    differences_ = new QCheckBox("Show differences", this);
    differences_->setObjectName("c64_differences");
    differences_->setEnabled(hasReference());
    auto* gifButton = new QPushButton("Save as GIF", this);
    gifButton->setObjectName("c64_savegif");
    ownRoms_ = new QCheckBox("The C64's own ROMs", this);
    ownRoms_->setObjectName("c64_ownroms");
    status_ = new QLabel(this);
    status_->setObjectName("c64_status");

    auto* emulatorLabel = new QLabel("Emulator command:", this);
    emulatorCommand_ = new QLineEdit(settings().value("emulatorCommand", DefaultEmulatorCommand).toString(), this);
    emulatorCommand_->setObjectName("c64_emulatorcommand");
    auto* runButton = new QPushButton("Run in emulator", this);
    runButton->setObjectName("c64_runemulator");
    emulatorHint_ = new QLabel(this);
    emulatorHint_->setObjectName("c64_emulatorhint");
    emulatorHint_->setWordWrap(true);

    for (QWidget* control : std::initializer_list<QWidget*>{scaleBox_, pause_, step_, restartButton, differences_,
                                                           gifButton, ownRoms_, runButton})
        control->setFocusPolicy(Qt::NoFocus);  // the keys stay with the C64's screen

    auto* views = new QGridLayout;
    views->addWidget(screenTitle, 0, 0);
    views->addWidget(referenceTitle, 0, 1);
    views->addWidget(screen_, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    views->addWidget(reference_, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    auto* controls = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{scaleBox_, pause_, step_, restartButton, differences_,
                                                           gifButton, ownRoms_})
        controls->addWidget(control);
    controls->addStretch();
    auto* emulator = new QHBoxLayout;
    emulator->addWidget(emulatorLabel);
    emulator->addWidget(emulatorCommand_, 1);
    emulator->addWidget(runButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(controls);
    layout->addWidget(status_);
    layout->addLayout(emulator);
    layout->addWidget(emulatorHint_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(scaleBox_, &QComboBox::currentIndexChanged, this, [this](int index) { setScale(index + 1); });
    connect(pause_, &QPushButton::toggled, this, [this](bool paused) { togglePause(paused); });
    connect(step_, &QPushButton::clicked, this, [this] { singleFrame(); });
    connect(restartButton, &QPushButton::clicked, this, [this] { guarded([this] { restart(); }); });
    connect(differences_, &QCheckBox::toggled, this, [this] { showFrame(); });
    connect(gifButton, &QPushButton::clicked, this, [this] { guarded([this] { saveGif(); }); });
    connect(ownRoms_, &QCheckBox::toggled, this, [this](bool on) { guarded([this, on] { ownRomsToggled(on); }); });
    connect(runButton, &QPushButton::clicked, this, [this] { guarded([this] { runInEmulator(); }); });
    connect(emulatorCommand_, &QLineEdit::editingFinished, this, [this] {
        settings().setValue("emulatorCommand", emulatorCommand_->text());
        showEmulatorHint();
    });

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(5);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });

    applyTooltips(this);
    showEmulatorHint();
    restart();
    screen_->setFocus();
}

C64PreviewWindow::~C64PreviewWindow() = default;

void C64PreviewWindow::restart()
{
    std::string error;
    if (!run_.start(request_.program, roms(), error)) {
        status_->setText(QString::fromStdString("The C64 cannot run this program: " + error));
        timer_->stop();
        showFrame();
        return;
    }
    clock_.start();
    framesSinceClock_ = 0;
    phase_ = -1;
    if (!pause_->isChecked())
        timer_->start();
    showFrame();
}

void C64PreviewWindow::tick()
{
    const long due = clock_.elapsed() * PalFramesPerSecond / 1000 - framesSinceClock_;
    if (due <= 0)
        return;
    if (due > CatchUpFrames) {  // the window was held up: go on from now
        clock_.start();
        framesSinceClock_ = 0;
        advance(1);
        return;
    }
    advance(static_cast<int>(due));
}

void C64PreviewWindow::advance(int frames)
{
    if (frames <= 0)
        return;
    run_.runFrames(frames - 1);
    phase_ = run_.ram(request_.phaseAddress);
    run_.runFrames(1);
    framesSinceClock_ += frames;
    showFrame();
}

const std::vector<PcColor>* C64PreviewWindow::currentReference() const
{
    if (!request_.reference.empty())
        return &request_.reference;
    if (phase_ >= 0 && static_cast<size_t>(phase_) < request_.phaseReferences.size())
        return &request_.phaseReferences[static_cast<size_t>(phase_)];
    return nullptr;
}

void C64PreviewWindow::showFrame()
{
    const std::vector<PcColor> frame = run_.frameColours(request_.palette);
    QString text = QString("Frame %1").arg(run_.frameCount());
    if (const std::vector<PcColor>* reference = currentReference()) {
        const std::vector<bool> differing = DifferingPixels(frame, *reference);
        const auto count = std::count(differing.begin(), differing.end(), true);
        text += count == 0 ? QString(" - the same as ZORP's drawing")
                           : QString(" - %1 pixels differ from ZORP's drawing").arg(count);
        const bool highlight = differences_->isChecked();
        screen_->show(frameImage(frame, highlight ? &differing : nullptr, scale_));
        reference_->setPixmap(QPixmap::fromImage(frameImage(*reference, highlight ? &differing : nullptr, scale_)));
    } else {
        screen_->show(frameImage(frame, nullptr, scale_));
        if (hasReference())  // not yet a frame the program has begun to show
            reference_->clear();
    }
    if (run_.running())
        status_->setText(text + (roms_ ? " (the C64's own ROMs)" : " (stand-in KERNAL)"));
}

void C64PreviewWindow::togglePause(bool paused)
{
    pause_->setText(paused ? "Play" : "Pause");
    step_->setEnabled(paused);
    if (paused) {
        timer_->stop();
    } else if (run_.running()) {
        clock_.start();
        framesSinceClock_ = 0;
        timer_->start();
    }
}

void C64PreviewWindow::singleFrame()
{
    if (run_.running())
        advance(1);
}

void C64PreviewWindow::setScale(int scale)
{
    scale_ = scale;
    showFrame();
}

void C64PreviewWindow::ownRomsToggled(bool on)
{
    if (!on) {
        roms_.reset();
        restart();
        return;
    }
    QString folder = settings().value("romFolder").toString();
    std::string error;
    std::optional<C64Roms> roms;
    if (!folder.isEmpty())
        roms = readC64Roms(QFile::encodeName(folder).toStdString(), error);
    if (!roms) {
        const QString kernal = dialogs().openFile(
            {"", "KERNAL ROM (kernal)|kernal|All files|*", "The KERNAL ROM of a folder holding kernal, basic and chargen", "roms"});
        if (!kernal.isEmpty()) {
            folder = QFileInfo(kernal).absolutePath();
            roms = readC64Roms(QFile::encodeName(folder).toStdString(), error);
            if (!roms)
                dialogs().error(QString::fromStdString(error));
        }
    }
    if (!roms) {
        const QSignalBlocker blocker(ownRoms_);
        ownRoms_->setChecked(false);
        return;
    }
    settings().setValue("romFolder", folder);
    roms_ = std::move(roms);
    restart();
}

void C64PreviewWindow::saveGif()
{
    const int frames = std::clamp(run_.frameCount(), 1, MaxGifFrames);
    const QString path = dialogs().saveFile({".gif", QFileInfo(request_.fileName).completeBaseName(),
                                             "GIF (animated, 50 frames a second)|*.gif", "Save as GIF.."});
    if (path.isEmpty())
        return;
    // The same frames again from the start, without the window's clock: the file is what c64shot --gif writes.
    C64Run fresh;
    std::string error;
    if (!fresh.start(request_.program, roms(), error))
        throw std::runtime_error(error);
    C64GifWriter gif(request_.palette, scale_);
    for (int i = 0; i < frames; ++i) {
        fresh.runFrames(1);
        gif.addFrame(fresh.frame());
    }
    try {
        saveFileSafely(QFile::encodeName(path).toStdString(), gif.finish());
    } catch (const SaveError& failure) {
        dialogs().error(QString("Cannot write \"%1\": %2").arg(path, failure.what()));
    }
}

void C64PreviewWindow::showEmulatorHint()
{
    const std::vector<std::string> arguments = EmulatorArguments(emulatorCommand_->text().toStdString(), "FILE");
    const QString program = arguments.empty() ? QString() : QString::fromStdString(arguments.front());
    const bool found = !program.isEmpty() &&
                       (!QStandardPaths::findExecutable(program).isEmpty() || QFileInfo(program).isExecutable());
    if (!found)
        emulatorHint_->setText(
            (program.isEmpty() ? QString("No emulator command is set") : "\"" + program + "\" is not on the PATH") +
            ": type the emulator's command above, with %f for the program file, for example "
            "\"x64sc -autostart %f\" (VICE).");
    else
        emulatorHint_->setText("\"Run in emulator\" starts: " +
                               QString::fromStdString(emulatorCommand_->text().toStdString()).replace("%f", "FILE"));
}

void C64PreviewWindow::runInEmulator()
{
    settings().setValue("emulatorCommand", emulatorCommand_->text());
    QDir folder(QDir::temp().filePath("zorp-run"));
    if (!folder.mkpath("."))
        throw std::runtime_error("The folder " + folder.path().toStdString() + " cannot be made");
    // a scratch copy for the emulator: replaced on every run, no backup kept
    const QString file = folder.filePath(request_.fileName);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(request_.program.data()), static_cast<qint64>(request_.program.size())) !=
            static_cast<qint64>(request_.program.size()) ||
        !out.commit())
        throw std::runtime_error("Cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
    const std::vector<std::string> arguments = EmulatorArguments(emulatorCommand_->text().toStdString(),
                                                                 QFile::encodeName(file).toStdString());
    if (arguments.empty()) {
        showEmulatorHint();
        dialogs().message(emulatorHint_->text(), "Run in emulator");
        return;
    }
    QStringList rest;
    for (size_t i = 1; i < arguments.size(); ++i)
        rest << QString::fromStdString(arguments[i]);
    const QString program = QString::fromStdString(arguments.front());
    if (!QProcess::startDetached(program, rest)) {
        showEmulatorHint();
        dialogs().error("\"" + program + "\" could not be started. " + emulatorHint_->text());
    }
}

C64PreviewWindow* OpenC64Preview(QWidget* parent, C64PreviewRequest request)
{
    auto* window = new C64PreviewWindow(std::move(request), parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace zorp
