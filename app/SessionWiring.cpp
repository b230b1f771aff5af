// Which control holds which setting of the session: one list for every page, so the pages need no code of their own.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/FontConverterPanel.h"
#include "designer/GlobalsStrip.h"
#include "designer/StoreOptionsPanel.h"
#include "designer/ToolPanel.h"
#include "editor/EditorPage.h"
#include "editor/ObjectViewSheet.h"
#include "editor/ZoomSheet.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/SessionBindings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

namespace zorp {

void TForm1::bindSession()
{
    SessionBindings& b = *bindings;
    Session& s = session;

    GlobalsStrip& globals = *designer->globals;
    b.part(Change::SharedColours);
    b.text(globals.D025col, s.shared.D025col);
    b.text(globals.D026col, s.shared.D026col);
    b.part(Change::Settings);
    b.check(designer->toolPanel->cb_CopyColors, s.designer.cb_CopyColors);
    b.check(designer->editorOptions->preventCollision, s.designer.cb_Collision);
    b.check(designer->editorOptions->lockMove, s.designer.cb_LockMove);
    b.check(designer->editorOptions->CheckBox1, s.designer.CheckBox1);
    b.check(designer->storePanel->bc_cbvisible, s.designer.bc_cbvisible);
    b.choice(designer->storePanel->options, s.designer.storeOption);

    FontConverterPanel& fonts = *designer->fontConverter;
    b.text(fonts._od_chars, s.fontConverter._od_chars);
    b.choice(fonts.fontCase, s.fontConverter.fontCase);
    b.choice(fonts.fontAlign, s.fontConverter.fontAlign);
    b.check(fonts._od_fntdelspr, s.fontConverter._od_fntdelspr);
    b.custom([&fonts, &s] { s.fontConverter.font = fonts.font.toString().toStdString(); },
             [&fonts, &s] {
                 QFont font = fonts.font;
                 if (!s.fontConverter.font.empty() && font.fromString(QString::fromStdString(s.fontConverter.font)))
                     fonts.font = font;
             });

    TableGeneratorPage& tables = *tableGenerator;
    b.part(Change::TableFields);
    b.text(tables.fg_seltab, s.tableFields.fg_seltab);
    b.text(tables.fg_omin, s.tableFields.fg_omin);
    b.text(tables.fg_omax, s.tableFields.fg_omax);
    b.text(tables.fg_vstart, s.tableFields.fg_vstart);
    b.text(tables.fg_vend, s.tableFields.fg_vend);
    b.text(tables.fg_olnt, s.tableFields.fg_olnt);
    b.text(tables.fg_offs, s.tableFields.fg_offs);
    b.check(tables.fg_cbinv, s.tableFields.fg_cbinv);
    b.check(tables.fg_cbapprox, s.tableFields.fg_cbapprox);
    TablePanel& plot = *tables.tablePanel;
    b.text(plot.fg_cbquot, s.plot.fg_cbquot);
    b.text(plot.fg_xmin, s.plot.fg_xmin);
    b.text(plot.fg_xmax, s.plot.fg_xmax);
    b.check(plot.fg_cbponly, s.plot.fg_cbponly);

    AnimationPanel& animation = *tables.animation;
    b.part(Change::Animation);
    b.text(animation.fg_srcX, s.animation.fg_srcX);
    b.text(animation.fg_srcY, s.animation.fg_srcY);
    b.text(animation.fg_minx, s.animation.fg_minx);
    b.text(animation.fg_maxx, s.animation.fg_maxx);
    b.text(animation.fg_miny, s.animation.fg_miny);
    b.text(animation.fg_maxy, s.animation.fg_maxy);
    b.value(animation.fg_sprcnt, s.animation.fg_sprcnt);
    b.text(animation.fg_sprofs, s.animation.fg_sprofs);
    b.text(animation.fg_taboffs, s.animation.fg_taboffs);
    b.check(animation.fg_cbanim, s.animation.fg_cbanim);
    b.check(animation.fg_cbbmp, s.animation.fg_cbbmp);

    ZoomSheet& zoom = *editor->zoomSheet;
    b.part(Change::Settings);
    b.value(zoom.TrackBar1, s.editor.zoom);
    b.choice(zoom.drawModes, s.editor.drawMode);
    b.check(zoom.oe_cbmt00, s.editor.oe_cbmt00);
    b.check(zoom.oe_cbxgrid, s.editor.oe_cbxgrid);
    b.check(zoom.oe_cbxgndgrid, s.editor.oe_cbxgndgrid);
    b.check(zoom.oe_cbshowpic, s.editor.oe_cbshowpic);
    b.check(zoom.oe_cbxgndspr, s.editor.oe_cbxgndspr);
    b.check(zoom.oe_cbFullRep, s.editor.oe_cbFullRep);
    b.index(zoom.oe_bkgcol, s.editor.oe_bkgcol);
    b.index(zoom.oe_bkgcol2, s.editor.oe_bkgcol2);
    b.check(editor->objectViewSheet->oe_cbxshowreg, s.editor.oe_cbxshowreg);

    b.index(browser->ed_bkcol, s.browser.ed_bkcol);
    b.check(browser->ob_cb00, s.browser.ob_cb00);
    b.check(browser->ob_cbblack, s.browser.ob_cbblack);
    b.check(browser->ob_cbnum, s.browser.ob_cbnum);
    b.check(browser->Panel14->ob_cballcol, s.browser.ob_cballcol);
    b.text(browser->Panel14->ob_ecol, s.browser.ob_ecol);
}

}  // namespace zorp
