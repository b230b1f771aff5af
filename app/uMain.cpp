#include "app/uMain.h"

#include "app/OverlayPanelList.h"
#include "app/ZorpApplication.h"
#include "app/uAbout.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "editor/EditorPage.h"
#include "export/Exporter.h"
#include "export/ImportDialog.h"
#include "model/Frames.h"
#include "model/PictureLimits.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TableWorkshopPage.h"
#include "widgets/Dialogs.h"
#include "widgets/PageGrowth.h"
#include "widgets/PictureFile.h"
#include "widgets/ProgramSettings.h"
#include "widgets/SessionBindings.h"
#include "widgets/StatusLine.h"
#include "widgets/UndoController.h"
#include "widgets/Tooltips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zorp {

namespace {
constexpr int ClientWidth = 939;
constexpr int ClientHeight = 586;
constexpr int StatusHeight = 23;
const char* const VersionText = "v1.0";
}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form1");
    // A tool window does not end the program on closing by default; this one is the program's window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(QStringLiteral("Z.O.R.P. %1 by Qwelt").arg(VersionText));
    caption_ = windowTitle();
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);

    undo = new UndoController(this, document);
    // Restored work (opened, undone, redone) shows in the bound controls before the pages refresh from it.
    document.listen([this](Changes) {
        if (bindings && document.restoring()) {
            bindings->show();
            setStatus(QString());
        }
    });
    document.listen([this](Changes what) {
        if (!what.except(Change::Project).empty())
            emit sessionChanged();
    });
    buildMenus();
    buildPages();
    bindings = new SessionBindings(this, [this](Changes what) { document.notify(what); });
    bindSession();

    dragMarker = new QWidget(this);
    dragMarker->setObjectName("dragMarker");
    dragMarker->setAttribute(Qt::WA_OpaquePaintEvent);
    dragMarker->setAutoFillBackground(true);
    dragMarker->hide();

    aboutBox = new TForm2(this);
    setSaveConfirmation(this, [this](const QString& text) { setStatus(text); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(12);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });

    FormCreate();
    watchOverlayPanels(*this);
    setDialogFolders(this, [this] { return projectPath().isEmpty() ? QString() : QFileInfo(projectPath()).absolutePath(); },
                     QString::fromStdString(startDirectory));
    applyTooltips(this);
    bindings->take();
    undo->nameActionsOf(this);
    undo->reset();
    startSession_ = session;
    document.setSavedState(session);
    // The title follows every change of the work and of its saved state.
    document.listen([this](Changes) { refreshTitle(); });
    refreshTitle();
    Timer1->start();
    Timer2->start();
}

TForm1::~TForm1()
{
    // Close while the window is whole: a focused box that loses its focus (an editable combo commits its text)
    // still writes into a live session, and no binding reaches the window once its own members are gone.
    hide();
    setSaveConfirmation(this, nullptr);
    setDialogFolders(this, nullptr, QString());
    delete bindings;
    bindings = nullptr;
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

QAction* TForm1::addEntry(QMenu* menu, const QString& name, const QString& caption, void (TForm1::*handler)())
{
    return addEntry(menu, name, caption, [this, handler] { (this->*handler)(); });
}

QAction* TForm1::addEntry(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [handler] { guarded(handler); });
    return action;
}

void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* file = bar->addMenu("File");
    file->setObjectName("File1");
    buildProjectMenu(file);
    addEntry(file, "LoadBitmap1", "Load Bitmap..", &TForm1::LoadBitmap1Click);
    addEntry(file, "PasteBitmapfromClipboard1", "Paste Bitmap from Clipboard", &TForm1::PasteBitmapfromClipboard1Click);
    addEntry(file, "Importsprites1", "Import sprites...", [this] {
        if (ImportSpritesWithDialog(session)) {
            document.notify(Change::Objects | Change::Frames | Change::Bank | Change::Selection);
            browser->EdClrShowObject();  // the new object at once
        }
    });
    file->addSeparator();
    addEntry(file, "Exit1", "Exit", &TForm1::Exit1Click);

    undo->buildMenu(bar);

    QMenu* sprite = bar->addMenu("Sprite");
    sprite->setObjectName("Sprite1");
    addEntry(sprite, "Copycolorstoothersprites1", "Copy colors to other sprites", [this] { designer->Copycolorstoothersprites1Click(); });
    QMenu* autoColours = sprite->addMenu("Pick colors automatically");
    autoColours->setObjectName("Pickcolorsautomatically1");
    addEntry(autoColours, "PickcolorsSelected1", "For the selected sprite", [this] { designer->PickColorsAutomatically(0); });
    addEntry(autoColours, "PickcolorsMultiSelected1", "For the multi-selected sprites (green)",
             [this] { designer->PickColorsAutomatically(1); });
    addEntry(autoColours, "PickcolorsAll1", "For all sprites", [this] { designer->PickColorsAutomatically(2); });
    sprite->addSeparator();
    addEntry(sprite, "Createnewsinglesprite1", "Create new single sprite", [this] { designer->CreateNewSprite(); });
    sprite->addSeparator();
    addEntry(sprite, "DeleteALLSprites1", "Delete ALL Sprites", [this] { designer->DelAllSprites(); });
    sprite->addSeparator();
    QAction* showUnmatched = addEntry(sprite, "ShowUnmatchedPixels1", "Show unmatched pixels", [] {});
    showUnmatched->setCheckable(true);
    connect(showUnmatched, &QAction::toggled, this,
            [this](bool on) { guarded([this, on] { designer->canvas->MarkUnmatched(on); }); });

    QMenu* functions = bar->addMenu("Functions");
    functions->setObjectName("Functions1");
    addEntry(functions, "EditC64Colorstable1", "Edit C64 Colors table", [this] { designer->EditC64Colorstable1Click(); });
    functions->addSeparator();
    addEntry(functions, "CreateSpriteMatrix1", "Create Sprite Matrix", [this] { designer->CreateSpriteMatrix1Click(); });
    functions->addSeparator();
    addEntry(functions, "Selectregionandcoverwithsprites1", "Select region and cover with sprites",
             [this] { designer->Selectregionandcoverwithsprites1Click(); });
    functions->addSeparator();
    addEntry(functions, "SpriteFontGenerator1", "Sprite Font Generator", [this] { designer->SpriteFontGenerator1Click(); });
    functions->addSeparator();
    addEntry(functions, "ReducePicture1", "Reduce picture to C64 colors...", [this] { designer->ReducePicture1Click(); });

    QMenu* about = bar->addMenu("About");
    about->setObjectName("About1");
    addEntry(about, "ZORP2", "ZORP", &TForm1::ZORP2Click);
    addEntry(about, "Manual1", "Manual", &TForm1::Manual1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    addEntry(PopupMenu1, "Deleteallsprites1", "Delete all sprites", [this] { designer->DelAllSprites(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    addEntry(PopupMenu2, "Selectspritesfromlayer1", "Select sprites from layer", [this] { designer->Selectspritesfromlayer1Click(); });
}

void TForm1::buildPages()
{
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setMinimumSize(ClientWidth, ClientHeight);
    client->resize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    client->installEventFilter(this);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    PageControl1->setGeometry(0, 0, ClientWidth, ClientHeight - StatusHeight);

    designer = new DesignerPage(document, *this);
    browser = new BrowserPage(document, *this);
    editor = new EditorPage(document, *this);
    tableGenerator = new TableGeneratorPage(document, *this);
    workshop = new TableWorkshopPage(document, *this);
    animationPage = new AnimationPage(document, *this);
    browser->takeTypedName = [this] { designer->objectPanel->obNameExit(); };

    PageControl1->addTab(designer, "Objects Designer");
    PageControl1->addTab(browser, "Objects Browser");
    PageControl1->addTab(editor, "Objects Editor");
    PageControl1->addTab(tableGenerator, "Table generator");
    PageControl1->addTab(workshop, "Table Workshop");
    PageControl1->addTab(animationPage, "Animation");
    PageControl1->setCurrentIndex(0);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        guarded([this, index] {
            if (index == 1)
                browser->ShowObjects();
            if (index == 2)
                editor->TabSheet3Show();
        });
    });

    StatusBar1 = new StatusLine(client);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    StatusBar1->setAutoFillBackground(true);
    StatusBar1->setStyleSheet("QLabel#StatusBar1 { background-color: #ffff00; padding-left: 4px; }");
    (new PageGrowth(client))->add(PageControl1, Grows).add(StatusBar1, MovesDown | GrowsRight);

    // Never smaller than the specified size, which is also the size of the first run.
    const QSize specified(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    setMinimumSize(specified);
    resize(specified);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        const QSize extra = static_cast<QResizeEvent*>(event)->size() - QSize(ClientWidth, ClientHeight);
        for (PageGrowth* growth : findChildren<PageGrowth*>())
            growth->grow(extra);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::RestoreWindowSize()
{
    QSettings settings = programSettings();
    const QSize size = settings.value("window/size").toSize();
    if (size.isValid())
        resize(size.expandedTo(minimumSize()));
    if (settings.value("window/maximized", false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::KeepWindowSize()
{
    QSettings settings = programSettings();
    // the size the window returns to from maximised, as a window manager keeps it
    settings.setValue("window/size", isMaximized() ? normalGeometry().size() : size());
    settings.setValue("window/maximized", isMaximized());
}

void TForm1::setStatus(const QString& text) { StatusBar1->setMessage(text); }
void TForm1::popupSpriteMenu(const QPoint& globalAt) { PopupMenu1->popup(globalAt); }
void TForm1::popupLayerMenu(const QPoint& globalAt) { PopupMenu2->popup(globalAt); }
QString TForm1::status() const { return StatusBar1->message(); }

void TForm1::FormCreate()
{
    // 1. layers: "Layer 1" current and visible, the rest hidden
    designer->ResetLayers();
    // 2. sample animation start positions
    tableGenerator->SetAnimationStartPositions();
    // 3. start directory
    startDirectory = QDir::currentPath().toStdString();
    // 4. matrix column offsets and multi-selection flags
    model.multiSelected.fill(0);
    designer->ResetMatrixOffsets();
    // 5-8. palette, the first object, canvas state, free slots
    ResetSpriteModel(model);
    designer->ResetLayers();
    designer->ShowSprites();
    designer->ShowObjectInfo();
    browser->ShowObjects();  // the Browser's object list too
    designer->CheckFreeSprites();
    // 9. colour rows
    designer->ResetColourRows();
    // 10. zoom flags
    model.state.zoomAllColors = 0;
    model.state.zoomEnabled = 1;
    // 11. last used C64 colour
    model.state.lastC64Color = 0;
    designer->ShowC64LastUsed();
    // 12. table 1 and the table selectors
    tableGenerator->SetTable1Defaults();
    // 13. Objects Editor defaults
    editor->SetDefaults();
    // 14. Table Workshop idle
    workshop->SetIdle();
}

void TForm1::LoadBitmap1Click()
{
    const QString path = askPictureFile("Load Bitmap");
    if (!path.isEmpty())
        designer->LoadPicture(path);
    designer->BitmapChanged();
}

void TForm1::PasteBitmapfromClipboard1Click()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!pictureFits(image.width(), image.height())) {
            // a picture the project file could not hold again
            dialogs().error(QString::fromStdString("The picture in the clipboard " + pictureTooLarge(image.width(), image.height()) + "."));
            return;
        }
        if (!image.isNull())
            designer->SetPicture(image);
    }
    designer->BitmapChanged();
}

void TForm1::Exit1Click()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();  // a name being typed is part of the work
    if (isModified()) {
        if (!AskToSaveChanges())
            return;
    } else if (!dialogs().confirm("Exit ZORP ?", QApplication::applicationDisplayName(),
                                 {"Ends ZORP.", "Goes back to the work."})) {
        return;
    }
    closeAsked_ = true;
    close();
    QApplication::quit();
}

void TForm1::ZORP2Click() { dialogs().showModal(*aboutBox); }

void TForm1::Timer1Timer()
{
    tableGenerator->Timer1Timer();
    animationPage->Timer1Timer();
}
void TForm1::Timer2Timer() { editor->Timer2Timer(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!closeAsked_ && !AskToSaveChanges()) {
        event->ignore();
        return;
    }
    closeAsked_ = false;
    KeepWindowSize();
    removeRecovery();
    recoveryLock_.reset();
    Timer1->stop();
    Timer2->stop();
    event->accept();
}

}  // namespace zorp
