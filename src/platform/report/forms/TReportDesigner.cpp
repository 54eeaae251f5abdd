// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TReportDesigner.h"

#include "platform/Prompter.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/TReportFieldDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelor {

using namespace report;

namespace {

const QString kAsk = QStringLiteral("报表已修改，是否保存？");
// Indexed by int(BandKind), so the order must follow the enum's values; the 带区 menu numbers its
// five entries the same way.
const char* const kBandCaptions[] = {"标题", "页眉", "数据", "页脚", "汇总"};
// Keys of LabelValues::extras. They carry what a label has no member for from showCells, through
// the edits, to cellOf.
const QString kPicture = QStringLiteral("picture");
const QString kField = QStringLiteral("field");
const QString kBorders = QStringLiteral("borders");
const QString kBorderWidth = QStringLiteral("borderWidth");
const QString kWordWrap = QStringLiteral("wordWrap");
const QString kPointSize = QStringLiteral("pointSize");
// The cell's rectangle in millimetres as loaded, and the pixel bounds worked out from it. cellOf
// compares the second with the label's geometry to decide whether the first still holds.
const QString kMm = QStringLiteral("mm");
const QString kPx = QStringLiteral("px");

QString bandCaption(BandKind kind) { return QString::fromUtf8(kBandCaptions[int(kind)]); }

// Without a primary screen the value is 96, so that pixel conversions still have a usable
// resolution.
double screenPpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96;
}

// The same bits as SetBorder's callers pass and cellOf tests: a cell with left and bottom borders
// gives 1 + 8 = 9.
int bordersMask(const ReportBorders& b) { return (b.left ? 1 : 0) | (b.top ? 2 : 0) | (b.right ? 4 : 0) | (b.bottom ? 8 : 0); }

}  // namespace

// One band on screen. The widgets belong to their Qt parents, with box holding the caption, panel
// and sizer; the struct itself is deleted by the designer.
struct TReportDesigner::Band {
    ReportBand band;  // as opened (the heights and rects of what was not changed stay exact)
    QWidget* box = nullptr;
    TDummyPanel* panel = nullptr;
    QWidget* sizer = nullptr;
    // The panel's height in pixels when the band was shown. While the panel still has it,
    // CurrentTemplate returns the height in band instead of converting pixels back.
    int px0 = 0;
};

// A ppi of zero or less means the screen's own. Every conversion between millimetres and pixels
// uses m_ppi, so it must stay the same for as long as bands are shown.
TReportDesigner::TReportDesigner(Prompter& prompter, QWidget* parent, double ppi)
    : QDialog(parent), m_prompter(prompter), m_ppi(ppi > 0 ? ppi : screenPpi())
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计器"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menu = new QMenuBar(this);
    layout->setMenuBar(m_menu);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(m_bar);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edCellText"));
    layout->addWidget(m_edit);
    auto* scroll = new QScrollArea(this);
    m_bandArea = new QWidget;
    m_bandLayout = new QVBoxLayout(m_bandArea);
    m_bandLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_bandLayout->setSpacing(2);
    scroll->setWidget(m_bandArea);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    buildMenus();
    // textEdited comes from the user's typing only. The setText calls that show a newly selected
    // cell's caption therefore neither write back into the cell nor mark the report modified.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (TLabelPanel* p = currentPanel()) {
            p->SetCurrentLabelText(text);
            changed();
        }
    });
    resize(900, 600);
}

// Only the structs are freed here; the widgets go with the dialog as its children.
TReportDesigner::~TReportDesigner() { qDeleteAll(m_bands); }

void TReportDesigner::buildMenus()
{
    // Returns the action so that a caller can go on with it, as the alignment loop does to replace
    // the shared name with a numbered one.
    auto act = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = m_menu->addMenu(QStringLiteral("文件"));
    act(file, "actSave", QStringLiteral("保存"), [this] { Save(); });
    act(file, "actPageSetup", QStringLiteral("页面设置"), [this] { PageSetup(); });
    act(file, "actExit", QStringLiteral("退出"), [this] { Exit(); });
    QMenu* edit = m_menu->addMenu(QStringLiteral("编辑"));
    act(edit, "actTextCell", QStringLiteral("文本单元"), [this] { AddTextCell(); });
    act(edit, "actPictureCell", QStringLiteral("图片单元"), [this] { AddPictureCell(); });
    act(edit, "actInsertField", QStringLiteral("插入字段"), [this] { InsertField(); });
    act(edit, "actDelete", QStringLiteral("删除"), [this] { DeleteCells(); });
    QMenu* align = edit->addMenu(QStringLiteral("对齐"));
    const char* const aligns[] = {"左对齐", "水平居中", "在带区中水平居中", "水平等距", "右对齐",
                                  "顶端对齐", "垂直居中", "在带区中垂直居中", "垂直等距", "底端对齐"};
    // The position in aligns is the command number Align passes to AlignLabels, so reordering the
    // captions would change what each entry does. i is captured by value because the loop variable
    // is gone when the action fires.
    for (int i = 0; i < 10; ++i)
        act(align, "actAlign", QString::fromUtf8(aligns[i]), [this, i] { Align(i); })
            ->setObjectName(QStringLiteral("actAlign%1").arg(i));
    QMenu* bands = edit->addMenu(QStringLiteral("带区"));
    for (int k = 0; k < 5; ++k) {
        QAction* a = bands->addAction(bandCaption(BandKind(k)));
        a->setObjectName(QStringLiteral("actBand%1").arg(k));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, k](bool on) { SetBand(BandKind(k), on); });
        // Open and SetBand change the bands without touching these actions, so the check marks are
        // brought up to date each time the menu opens. Signals are blocked meanwhile, so that
        // showing the state is not taken for a request to add or remove a band.
        connect(bands, &QMenu::aboutToShow, this, [this, a, k] {
            const QSignalBlocker block(a);
            a->setChecked(HasBand(BandKind(k)));
        });
    }
    QMenu* help = m_menu->addMenu(QStringLiteral("帮助"));
    act(help, "actAbout", QStringLiteral("关于"), [this] { About(); });

    auto* font = new QFontComboBox(m_bar);
    font->setObjectName(QStringLiteral("cbFont"));
    m_bar->addWidget(font);
    connect(font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) { SetFontName(f.family()); });
    auto* size = new QSpinBox(m_bar);
    size->setObjectName(QStringLiteral("spSize"));
    size->setRange(4, 96);
    size->setValue(10);
    m_bar->addWidget(size);
    // Connected after setValue(10), so that filling in the starting value does not call
    // SetFontSize and mark the report modified. The border width box below keeps the same order.
    connect(size, &QSpinBox::valueChanged, this, [this](int v) { SetFontSize(v); });
    // Checkable buttons: the slot gets the new state, which the setters apply as on or off to the
    // selected labels.
    auto toggle = [this](const char* name, const QString& text, auto slot) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, slot);
    };
    toggle("actBold", QStringLiteral("粗"), [this](bool on) { SetFontStyle(bill::fsBold, on); });
    toggle("actItalic", QStringLiteral("斜"), [this](bool on) { SetFontStyle(bill::fsItalic, on); });
    toggle("actUnderline", QStringLiteral("下"), [this](bool on) { SetFontStyle(bill::fsUnderline, on); });
    m_bar->addSeparator();
    auto plain = [this](const char* name, const QString& text, auto slot) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    plain("actLeft", QStringLiteral("左"), [this] { SetAlignment(Qt::AlignLeft); });
    plain("actCenter", QStringLiteral("中"), [this] { SetAlignment(Qt::AlignHCenter); });
    plain("actRight", QStringLiteral("右"), [this] { SetAlignment(Qt::AlignRight); });
    plain("actTop", QStringLiteral("上"), [this] { SetVerticalAlignment(Qt::AlignTop); });
    plain("actMiddle", QStringLiteral("正中"), [this] { SetVerticalAlignment(Qt::AlignVCenter); });
    plain("actBottom", QStringLiteral("下端"), [this] { SetVerticalAlignment(Qt::AlignBottom); });
    m_bar->addSeparator();
    toggle("actBorderLeft", QStringLiteral("左框"), [this](bool on) { SetBorder(1, on); });
    toggle("actBorderTop", QStringLiteral("上框"), [this](bool on) { SetBorder(2, on); });
    toggle("actBorderRight", QStringLiteral("右框"), [this](bool on) { SetBorder(4, on); });
    toggle("actBorderBottom", QStringLiteral("下框"), [this](bool on) { SetBorder(8, on); });
    auto* width = new QDoubleSpinBox(m_bar);
    width->setObjectName(QStringLiteral("spBorderWidth"));
    width->setRange(0.1, 5);
    width->setSingleStep(0.1);
    width->setValue(0.2);
    m_bar->addWidget(width);
    connect(width, &QDoubleSpinBox::valueChanged, this, [this](double v) { SetBorderWidth(v); });
    toggle("actWordWrap", QStringLiteral("换行"), [this](bool on) { SetWordWrap(on); });
}

// Starts from the given template, or from a new one when there is none. The sort puts the bands in
// order of kind. Clearing m_saved makes Exit reject until Save has been called, and m_modified is
// cleared last so that nothing set off by building the views counts as an edit.
void TReportDesigner::Open(const std::optional<ReportTemplate>& t, const QList<ReportDataset>& datasets,
                           const QStringList& fieldLines)
{
    m_template = t ? *t : NewReportTemplate();
    std::stable_sort(m_template.bands.begin(), m_template.bands.end(),
                     [](const ReportBand& a, const ReportBand& b) { return int(a.kind) < int(b.kind); });
    m_datasets = datasets;
    m_fields = ReportFieldList(fieldLines);
    m_saved.reset();
    rebuildBands();
    m_modified = false;
}

// Rebuilds the views from m_template alone. A caller with a report on screen must first put
// CurrentTemplate() into m_template, as SetBand and PageSetup do, or the edits made since are
// lost. The boxes are deleted before the structs that point to them, and m_current is dropped
// because its panel went with its box.
void TReportDesigner::rebuildBands()
{
    for (Band* b : std::as_const(m_bands))
        delete b->box;
    qDeleteAll(m_bands);
    m_bands.clear();
    m_current = nullptr;
    for (const ReportBand& band : std::as_const(m_template.bands))
        addBandView(band);
}

// The panel is as wide as the page between its margins: a 210 mm page with margins of 10 mm left
// and right gives 190 mm. A band of height 0 still gets a panel of 1 pixel, and its stored height
// stays 0 as long as that panel is not resized.
void TReportDesigner::addBandView(const ReportBand& band)
{
    auto* b = new Band;
    b->band = band;
    b->box = new QWidget(m_bandArea);
    b->box->setObjectName(QStringLiteral("band%1").arg(int(band.kind)));
    auto* v = new QVBoxLayout(b->box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* caption = new QLabel(bandCaption(band.kind), b->box);
    caption->setObjectName(QStringLiteral("bandCaption"));
    v->addWidget(caption);
    b->panel = new TDummyPanel(b->box);
    b->panel->setBorderStyle(TDummyPanel::BorderStyle::Single);
    const ReportPageSetup& page = m_template.page;
    const int width = MmToPixels(page.width - page.marginLeft - page.marginRight, m_ppi);
    b->px0 = std::max(1, MmToPixels(band.height, m_ppi));
    b->panel->setFixedSize(width, b->px0);
    v->addWidget(b->panel);
    b->sizer = new QWidget(b->box);
    b->sizer->setObjectName(QStringLiteral("sizer%1").arg(int(band.kind)));
    b->sizer->setFixedSize(width, 4);
    b->sizer->setCursor(Qt::SizeVerCursor);
    // Dragging the strip is handled in eventFilter, which recognises it by this pointer.
    b->sizer->installEventFilter(this);
    v->addWidget(b->sizer);
    // Kept in the engine's order of kinds.
    int at = 0;
    while (at < m_bands.size() && int(m_bands[at]->band.kind) < int(band.kind))
        ++at;
    // The layout holds nothing but band boxes, so one index serves both the layout and m_bands;
    // the two must be filled together.
    m_bandLayout->insertWidget(at, b->box);
    m_bands.insert(at, b);
    b->box->show();

    TLabelPanel* panel = b->panel->labelPanel();
    panel->CreateText = QStringLiteral("文本");
    // The panel whose selection changed last becomes the one the menus and the tool bar act on.
    // The edit line shows its current label's caption, or is emptied when there is none.
    panel->OnSelectionChange = [this](TLabelPanel* p) {
        m_current = p;
        m_edit->setText(p->currentLabel() ? p->currentLabel()->caption() : QString());
    };
    showCells(*b, band);
}

// Turns the cells into label values; cellOf is the way back. What the label can hold only
// coarsely, such as the rectangle and the point size, is also put in the extras unrounded, so that
// opening and saving a report does not shift it.
void TReportDesigner::showCells(Band& b, const ReportBand& band)
{
    QList<LabelValues> values;
    for (const ReportCell& c : band.cells) {
        LabelValues v;
        const bool picture = c.kind == ReportCell::Kind::Picture;
        // A picture cell has no text of its own: the label shows its field name, or 图片 when no
        // field is set. cellOf does not store this caption as text.
        v.caption = picture ? (c.field.isEmpty() ? QStringLiteral("图片") : c.field) : c.text;
        v.fontName = c.font.family;
        // The label's size is a whole number of at least 1: 10.5 points are shown as 11, while the
        // pointSize extra keeps 10.5.
        v.fontSize = std::max(1, int(std::lround(c.font.pointSize)));
        v.fontStyle = (c.font.bold ? bill::fsBold : 0) | (c.font.italic ? bill::fsItalic : 0)
                      | (c.font.underline ? bill::fsUnderline : 0);
        // Right is tested first, then centred; anything else counts as left. The next line does
        // likewise with top and bottom, the rest being centred.
        v.alignment = c.align & Qt::AlignRight ? 1 : c.align & Qt::AlignHCenter ? 2 : 0;
        v.layout = c.align & Qt::AlignTop ? 0 : c.align & Qt::AlignBottom ? 2 : 1;
        v.fixed = false;
        v.bounds = QRect(MmToPixels(c.rect.x(), m_ppi), MmToPixels(c.rect.y(), m_ppi),
                         std::max(1, MmToPixels(c.rect.width(), m_ppi)), std::max(1, MmToPixels(c.rect.height(), m_ppi)));
        v.extras.insert(kPicture, picture);
        v.extras.insert(kField, c.field);
        v.extras.insert(kBorders, bordersMask(c.borders));
        v.extras.insert(kBorderWidth, c.borders.width);
        v.extras.insert(kWordWrap, c.wordWrap);
        v.extras.insert(kPointSize, c.font.pointSize);
        v.extras.insert(kMm, c.rect);
        v.extras.insert(kPx, v.bounds);
        values << v;
    }
    TLabelPanel* panel = b.panel->labelPanel();
    panel->LoadValues(values);
    // Done after loading, so that the labels taking their stored bounds do not mark the report
    // modified.
    watchLabels(panel);
}

// Makes labels into report cells: they keep their size when the text changes, take dropped fields,
// and mark the report modified when moved or resized. It goes over the whole panel after each
// addition, so the property keeps a label from being connected twice.
void TReportDesigner::watchLabels(TLabelPanel* panel)
{
    for (TDummyLabel* l : panel->labels()) {
        if (l->property("pelorWatched").toBool())
            continue;
        l->setProperty("pelorWatched", true);
        l->setSizesToText(false);
        l->setAcceptDrops(true);
        l->installEventFilter(this);
        connect(l, &TDummyLabel::boundsChanged, this, [this] { changed(); });
    }
}

void TReportDesigner::changed() { m_modified = true; }

// Builds the cell from the label as it stands now. A label added in the designer lacks most extras
// and gets the defaults given here: word wrap on, no borders, a border width of 0.2, the point
// size of the label.
ReportCell TReportDesigner::cellOf(const TDummyLabel* label) const
{
    const LabelValues& v = label->values();
    ReportCell c;
    // The comparison below is of positions, not of a history: a label dragged away and put back on
    // the same pixels gets its stored rectangle again. If one side differs, all four values are
    // converted from pixels.
    c.kind = v.extras.value(kPicture).toBool() ? ReportCell::Kind::Picture : ReportCell::Kind::Text;
    // What was not moved or resized keeps its millimetres exactly.
    if (v.extras.contains(kPx) && v.extras.value(kPx).toRect() == label->geometry())
        c.rect = v.extras.value(kMm).toRectF();
    else
        c.rect = QRectF(PixelsToMm(label->x(), m_ppi), PixelsToMm(label->y(), m_ppi), PixelsToMm(label->width(), m_ppi),
                        PixelsToMm(label->height(), m_ppi));
    c.text = c.kind == ReportCell::Kind::Picture ? QString() : v.caption;
    c.field = v.extras.value(kField).toString();
    c.font.family = v.fontName;
    const double stored = v.extras.value(kPointSize).toDouble();
    // The stored size holds while the label still shows its rounded value: 10.5 loaded as 11 and
    // left at 11 gives 10.5 again, but after a change to 12 the result is 12.
    c.font.pointSize = v.extras.contains(kPointSize) && std::lround(stored) == v.fontSize ? stored : v.fontSize;
    c.font.bold = v.fontStyle & bill::fsBold;
    c.font.italic = v.fontStyle & bill::fsItalic;
    c.font.underline = v.fontStyle & bill::fsUnderline;
    const Qt::Alignment h = v.alignment == 1 ? Qt::AlignRight : v.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    const Qt::Alignment vert = v.layout == 0 ? Qt::AlignTop : v.layout == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    c.align = h | vert;
    c.wordWrap = v.extras.value(kWordWrap, true).toBool();
    const int mask = v.extras.value(kBorders).toInt();
    c.borders = {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8),
                 v.extras.value(kBorderWidth, 0.2).toDouble()};
    return c;
}

// Copies m_template for the page and whatever else lies outside the bands, then builds the bands
// from the views. It changes nothing in the designer, so it can be called at any time for the
// present state.
ReportTemplate TReportDesigner::CurrentTemplate() const
{
    ReportTemplate t = m_template;
    t.bands.clear();
    for (const Band* b : m_bands) {
        ReportBand band;
        band.kind = b->band.kind;
        const int px = b->panel->height();
        // An untouched height is returned exactly; only a panel that no longer has px0 pixels is
        // converted back to millimetres.
        band.height = px == b->px0 ? b->band.height : PixelsToMm(px, m_ppi);
        for (const TDummyLabel* l : b->panel->labelPanel()->labels())
            band.cells << cellOf(l);
        t.bands << band;
    }
    return t;
}

// Keeps a copy in memory and writes no file; the caller fetches it with SavedBytes. Later edits do
// not reach the copy until the next Save.
void TReportDesigner::Save()
{
    m_saved = CurrentTemplate();
    m_fields.prune(*m_saved);
    m_modified = false;
}

// Empty until Save has been called since the last Open.
QByteArray TReportDesigner::SavedBytes() const { return m_saved ? WriteTemplate(*m_saved) : QByteArray(); }

// Declining the question drops only the edits since the last Save: if there was one, the dialog
// still ends as accepted. m_modified is false on both paths before done(), so a close that follows
// does not ask again.
void TReportDesigner::Exit()
{
    if (m_modified) {
        if (m_prompter.question(QStringLiteral("询问"), kAsk)) {
            Save();
        } else {
            m_modified = false;
        }
    }
    done(m_saved ? QDialog::Accepted : QDialog::Rejected);
}

// With unsaved edits the event is refused and Exit takes over, which asks and then ends the dialog
// itself through done().
void TReportDesigner::closeEvent(QCloseEvent* event)
{
    if (m_modified) {
        event->ignore();
        Exit();
        return;
    }
    QDialog::closeEvent(event);
}

// Null when the template has no such band; HasBand relies on that.
TLabelPanel* TReportDesigner::bandPanel(BandKind kind) const
{
    for (const Band* b : m_bands)
        if (b->band.kind == kind)
            return b->panel->labelPanel();
    return nullptr;
}

// The panel last used, else the data band's, else the first band's. Null only when there are no
// bands, which callers must check.
TLabelPanel* TReportDesigner::currentPanel() const
{
    if (m_current)
        return m_current;
    const TLabelPanel* data = bandPanel(BandKind::MasterData);
    if (data)
        return const_cast<TLabelPanel*>(data);
    return m_bands.isEmpty() ? nullptr : m_bands.first()->panel->labelPanel();
}

void TReportDesigner::setCurrentPanel(TLabelPanel* panel) { m_current = panel; }

void TReportDesigner::setBandHeightPixels(BandKind kind, int px)
{
    for (Band* b : std::as_const(m_bands))
        if (b->band.kind == kind) {
            // Dragging upwards can ask for zero or less; the panel keeps at least 1 pixel so that
            // it can still be laid out and enlarged.
            b->panel->setFixedHeight(std::max(1, px));
            changed();
        }
}

// Puts a cell of 30 by 6 mm near the top left corner of the current panel; null when there is no
// band. watchLabels must come before the resize, as it turns off sizing to the text.
TDummyLabel* TReportDesigner::AddTextCell()
{
    TLabelPanel* p = currentPanel();
    if (!p)
        return nullptr;
    TDummyLabel* l = p->AddLabel(4, 2);
    l->setFixed(false);
    l->setExtra(kPicture, false);
    watchLabels(p);
    // The label starts at y = 2, so its height is held to what is left below: in a panel 20 pixels
    // high at 96 ppi, 6 mm would be about 23 pixels and the label gets 18, ending at the panel's
    // edge.
    l->resize(MmToPixels(30, m_ppi), std::min(p->height() - 2, MmToPixels(6, m_ppi)));
    m_current = p;
    changed();
    return l;
}

// As AddTextCell, but marked as a picture, with a caption that only stands for it on screen until
// a field is dropped on the cell.
TDummyLabel* TReportDesigner::AddPictureCell()
{
    TLabelPanel* p = currentPanel();
    if (!p)
        return nullptr;
    TDummyLabel* l = p->AddLabel(4, 2);
    l->setFixed(false);
    l->setExtra(kPicture, true);
    l->setCaption(QStringLiteral("图片"));
    watchLabels(p);
    l->resize(MmToPixels(30, m_ppi), std::min(p->height() - 2, MmToPixels(6, m_ppi)));
    m_current = p;
    changed();
    return l;
}

void TReportDesigner::InsertField()
{
    TReportFieldDialog dialog(m_datasets, this);
    if (dialog.exec() == QDialog::Accepted)
        InsertChosenField(dialog.dataset(), dialog.label());
}

// The field is entered in m_fields even when no text cell is current. In a text cell the reference
// is appended to the text already there; a picture cell is left as it is, since it takes its field
// by dropping.
void TReportDesigner::InsertChosenField(const QString& dataset, const QString& label)
{
    m_fields.insert(dataset, label);
    TLabelPanel* p = currentPanel();
    TDummyLabel* cell = p ? p->currentLabel() : nullptr;
    if (cell && !cell->extra(kPicture).toBool()) {
        p->SetCurrentLabelText(cell->caption() + FieldReference(label));
        // Setting the label's text does not reach the edit line, so it is filled here; otherwise
        // the next keystroke there would write the old text back.
        m_edit->setText(cell->caption());
    }
    changed();
}

// A drop replaces the cell's content, where InsertChosenField appends. A picture cell gets the
// bare label as its field and shows it as caption; a text cell gets a reference to it. When the
// text cannot be parsed as a field, nothing changes and the result is false.
bool TReportDesigner::DropField(TDummyLabel* cell, const QString& dragged)
{
    QString dataset, label;
    if (!cell || !TReportFieldDialog::ParseDragText(dragged, &dataset, &label))
        return false;
    if (cell->extra(kPicture).toBool()) {
        cell->setExtra(kField, label);
        cell->setCaption(label);
    } else {
        cell->setCaption(FieldReference(label));
    }
    m_fields.drop(dragged, dataset, label);
    changed();
    return true;
}

void TReportDesigner::DeleteCells()
{
    if (TLabelPanel* p = currentPanel()) {
        p->DeleteSelected();
        changed();
    }
}

void TReportDesigner::Align(int command)
{
    if (TLabelPanel* p = currentPanel()) {
        p->AlignLabels(command);
        changed();
    }
}

bool TReportDesigner::HasBand(BandKind kind) const { return bandPanel(kind) != nullptr; }

// Works on a copy of the present state, so edits in the other bands survive the rebuild. A new
// band starts with the defaults and no cells; a removed one takes its cells with it. Returning
// early when nothing would change also guarantees that bandIndex finds the band to remove.
void TReportDesigner::SetBand(BandKind kind, bool present)
{
    if (present == HasBand(kind))
        return;
    ReportTemplate t = CurrentTemplate();
    if (present) {
        ReportBand band;
        band.kind = kind;
        int at = 0;
        while (at < t.bands.size() && int(t.bands[at].kind) < int(kind))
            ++at;
        t.bands.insert(at, band);
    } else {
        t.bands.removeAt(t.bandIndex(kind));
    }
    m_template = t;
    rebuildBands();
    changed();
}

// For values the panel has no group setter for. f runs while the panel's own list of selected
// labels is being walked, so it must not select, deselect or delete labels.
void TReportDesigner::forSelected(const std::function<void(TDummyLabel*)>& f)
{
    if (TLabelPanel* p = currentPanel())
        for (TDummyLabel* l : p->selectedLabels())
            f(l);
    changed();
}

void TReportDesigner::SetFontName(const QString& name)
{
    if (TLabelPanel* p = currentPanel())
        p->SetLabelsFontName(name);
    changed();
}

void TReportDesigner::SetFontSize(int size)
{
    if (TLabelPanel* p = currentPanel())
        p->SetLabelsFontSize(size);
    changed();
}

void TReportDesigner::SetFontStyle(int style, bool on)
{
    if (TLabelPanel* p = currentPanel())
        p->SetLabelsFontStyle(style, on);
    changed();
}

void TReportDesigner::SetAlignment(Qt::Alignment horizontal)
{
    // Translates to the label's codes: 1 right, 2 centred, 0 left, as in showCells.
    if (TLabelPanel* p = currentPanel())
        p->SetLabelsAlignment(horizontal & Qt::AlignRight ? 1 : horizontal & Qt::AlignHCenter ? 2 : 0);
    changed();
}

void TReportDesigner::SetVerticalAlignment(Qt::Alignment vertical)
{
    const quint8 layout = vertical & Qt::AlignTop ? 0 : vertical & Qt::AlignBottom ? 2 : 1;
    forSelected([layout](TDummyLabel* l) { l->setLayout(layout); });
}

// Changes one side and leaves the others: with mask 9 (left and bottom), turning on bit 2 gives
// 11, and turning off bit 8 then gives 3. A label without the extra starts from 0.
void TReportDesigner::SetBorder(int bit, bool on)
{
    forSelected([bit, on](TDummyLabel* l) {
        const int mask = l->extra(kBorders).toInt();
        l->setExtra(kBorders, on ? (mask | bit) : (mask & ~bit));
    });
}

void TReportDesigner::SetBorderWidth(double mm)
{
    forSelected([mm](TDummyLabel* l) { l->setExtra(kBorderWidth, mm); });
}

void TReportDesigner::SetWordWrap(bool on)
{
    forSelected([on](TDummyLabel* l) { l->setExtra(kWordWrap, on); });
}

void TReportDesigner::About()
{
    m_prompter.message(QStringLiteral("关于"), QStringLiteral("档案管理系统－报表设计器\nV1.0 buid 2004-10-28"),
                       BoxIcon::Information);
}

// Edits a copy of the page values; Cancel leaves the report untouched.
void TReportDesigner::PageSetup()
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("ReportPageSetup"));
    d.setWindowTitle(QStringLiteral("页面设置"));
    auto* form = new QFormLayout(&d);
    ReportPageSetup page = CurrentTemplate().page;
    // Fields show one decimal, and a value outside 0 to max is brought into that range. After OK
    // the page takes the values as shown, including those the user did not touch.
    auto spin = [&](const char* name, double value, double max) {
        auto* s = new QDoubleSpinBox(&d);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, max);
        s->setDecimals(1);
        s->setValue(value);
        return s;
    };
    QDoubleSpinBox* w = spin("spWidth", page.width, 2000);
    QDoubleSpinBox* h = spin("spHeight", page.height, 2000);
    auto* landscape = new QCheckBox(QStringLiteral("横向"), &d);
    landscape->setObjectName(QStringLiteral("chkLandscape"));
    landscape->setChecked(page.landscape);
    QDoubleSpinBox* ml = spin("spLeft", page.marginLeft, 200);
    QDoubleSpinBox* mt = spin("spTop", page.marginTop, 200);
    QDoubleSpinBox* mr = spin("spRight", page.marginRight, 200);
    QDoubleSpinBox* mb = spin("spBottom", page.marginBottom, 200);
    auto* columns = new QSpinBox(&d);
    columns->setObjectName(QStringLiteral("spColumns"));
    columns->setRange(1, 20);
    columns->setValue(page.columns);
    QDoubleSpinBox* gap = spin("spGap", page.columnGap, 200);
    form->addRow(QStringLiteral("宽度(毫米)"), w);
    form->addRow(QStringLiteral("高度(毫米)"), h);
    form->addRow(QString(), landscape);
    form->addRow(QStringLiteral("左边距"), ml);
    form->addRow(QStringLiteral("上边距"), mt);
    form->addRow(QStringLiteral("右边距"), mr);
    form->addRow(QStringLiteral("下边距"), mb);
    form->addRow(QStringLiteral("分栏数"), columns);
    form->addRow(QStringLiteral("栏间距"), gap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return;
    // The bands are taken over with their present edits and then rebuilt, because the panels'
    // width depends on the page and its margins. The values must stand in the order of
    // ReportPageSetup's members.
    ReportTemplate t = CurrentTemplate();
    t.page = {w->value(), h->value(), landscape->isChecked(), ml->value(), mt->value(), mr->value(), mb->value(),
              columns->value(), gap->value()};
    m_template = t;
    rebuildBands();
    changed();
}

// Serves two kinds of watched widgets: the strips under the bands and the labels. Events it has no
// use for are passed on, so selecting and dragging labels goes on as usual.
bool TReportDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // A band's lower edge dragged changes its height.
    for (Band* b : std::as_const(m_bands)) {
        if (watched != b->sizer)
            continue;
        if (event->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->buttons() & Qt::LeftButton)
                setBandHeightPixels(b->band.kind, b->panel->height() + int(me->position().y()));
            return true;
        }
        return false;
    }
    // A field dragged from the field dialog onto a cell.
    if (auto* label = qobject_cast<TDummyLabel*>(watched)) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so the cast holds for
            // either. Any text is accepted at this stage; whether it names a field is decided at
            // the drop.
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasText()) {
                de->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(event);
            if (DropField(label, de->mimeData()->text()))
                de->acceptProposedAction();
            // The drop ends here even when the text was no field; it is then just not accepted.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pelor
