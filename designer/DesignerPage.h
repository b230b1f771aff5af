// The "Objects Designer" page: assembles its panels and holds the refreshes and frame commands they share.
#pragma once
#include "document/Document.h"
#include "model/Frames.h"
#include <QImage>
#include <QWidget>

class QLabel;

namespace zorp {

class PageHost;
struct Session;
class Picture;
class DesignerCanvas;
class SpritePanel;
class ToolPanel;
class ObjectPanel;
class GlobalsStrip;
class EditorOptions;
class LayersPanel;
class StoreOptionsPanel;
class MultiSelection;
class SpriteMatrixPanel;
class BatchColorsPanel;
class C64ColorsTablePanel;
class FontConverterPanel;
class ReducePanel;
class ObjectTree;
class FrameKeys;

class DesignerPage : public QWidget {
public:
    DesignerPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has
    SpriteModel& model();
    Session& session();
    // The picture the tools work on: the session's, or a blank white one the size of the canvas while none is loaded.
    const Picture& picture() const;
    BitmapView pictureView() const;
    CanvasInteraction interaction;  // the canvas mode, the drag and the rubber band
    bool dragStarting = false;      // the frame just grabbed: the canvas is repainted once the drag ends

    DesignerCanvas* canvas = nullptr;
    SpritePanel* spritePanel = nullptr;
    ToolPanel* toolPanel = nullptr;
    ObjectPanel* objectPanel = nullptr;
    GlobalsStrip* globals = nullptr;
    EditorOptions* editorOptions = nullptr;
    LayersPanel* layersPanel = nullptr;
    StoreOptionsPanel* storePanel = nullptr;
    MultiSelection* multiSelection = nullptr;      // in the tool panel
    SpriteMatrixPanel* matrixPanel = nullptr;      // the panels shown over the canvas
    BatchColorsPanel* batchColors = nullptr;
    C64ColorsTablePanel* c64ColorsTable = nullptr;
    FontConverterPanel* fontConverter = nullptr;
    ReducePanel* reducePanel = nullptr;
    ObjectTree* objectTree = nullptr;              // "Object details"
    FrameKeys* frameKeys = nullptr;                // the arrow keys on the canvas
    QWidget* canvasPanel = nullptr;  // holds the canvas and the tool panels shown over it
    QLabel* lblFreeSpr = nullptr;

    // The page's one refresh: shows the parts of the session a notification names; restored work (opened, undone,
    // redone) leaves no tool armed.
    void Refresh(Changes what, bool restored);
    // Shows the whole session: the picture, the colours, the layers and every frame; no tool stays armed.
    void ShowSession();
    // The object, its frames and the free slots are shown again.
    void SessionChanged();

    // Refreshes other code asks for.
    void ShowSprites();     // repaint the frame overlay
    void ShowSpriteInfo();  // sprite panel of the selected frame
    void ShowObjectInfo();  // object panel
    void CheckFreeSprites();
    void setStatus(const QString& text);  // the window's status bar

    // The defaults a new frame takes from the page's controls; a number box without an integer throws.
    FrameDefaults frameDefaults() const;
    // Create frame through the page: reads the boxes first, so a bad box creates nothing.
    int CreateSprite(int x, int y);

    void CreateNewSprite();  // "Add Single Sprite" and "Create new single sprite"
    void Image4Click() { CreateNewSprite(); }
    void Image5Click();      // "Delete LAST Sprite"
    void DelAllSprites();

    // Bitmap loading and pasting into Image1; BitmapChanged runs the colour scan afterwards.
    void LoadPicture(const QString& path);
    void SetPicture(const QImage& image);
    void BitmapChanged();
    // A picture made from the loaded one (the reduction to C64 colours) takes its place; the colour scan follows.
    void ReplacePicture(const Picture& picture);

    // Start-up defaults.
    void ResetLayers();
    void ResetMatrixOffsets();
    void ResetColourRows();
    void ShowC64LastUsed();

    // Menu entries of the designer's tools.
    void Copycolorstoothersprites1Click();
    void EditC64Colorstable1Click();
    void CreateSpriteMatrix1Click();
    void Selectregionandcoverwithsprites1Click();
    void SpriteFontGenerator1Click();
    void Selectspritesfromlayer1Click();
    void ReducePicture1Click();  // "Reduce picture to C64 colors..."
    void PickColorsAutomatically(int target);  // "Pick colors automatically", an AutoRulesTarget

    // Rubber-band releases of the canvas tools.
    void CoverRegion(int x1, int y1, int x2, int y2);
    void SelCheckRegion(int x1, int y1, int x2, int y2);
};

}  // namespace zorp
