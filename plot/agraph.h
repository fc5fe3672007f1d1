#pragma once
// TAGraph: a graphic control that draws up to 30 curves, each given as a caller-owned array of x
// values and one of y values, on a plot area with a grid, tick labels, a caption and two axis names.
//
// Everything is composed off screen: the control image FBitmap (the size of the control) takes the
// background, the texts, the frames and the tick labels; the plot image FPlotBitmap (the size of
// the plot area) takes the plot background, the grid and the curves and is copied into the control
// image at the margins; the control image then reaches the control's canvas in one draw.
//
// To repaint means a direct, synchronous call of Paint(): the setters repaint in this way (those
// that repaint at all) and never merely invalidate. Every axis is mapped linearly.
//
// Published properties are Q_PROPERTYs, so a window description stores the values of an instance
// and uic sets them in the file's order. A property P reads through P() and writes through SetP().
// Colour properties appear to the meta-object system as their text form ("clMenu", "$00808080"),
// the form in which window descriptions keep colours.

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic_control.h"
#include "plot/agraph_math.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class TAGraph : public TGraphicControl {
    Q_OBJECT

public:
    // Axis kinds offered by Scale (stored only: every axis is linear).
    enum TAGraphKind : std::uint8_t { gkLinLin, gkLogLog, gkLogLin, gkLinLog };
    Q_ENUM(TAGraphKind)
    // Which ranges come from the curves and which from minX .. maxY.
    enum TAxis : std::uint8_t { Auto, UserX, UserY, User };
    Q_ENUM(TAxis)
    // The frame drawn around the control.
    enum TBorder : std::uint8_t { bSingle, bNone, bDouble };
    Q_ENUM(TBorder)
    // The colour set of the curves.
    enum TFuncColorSet : std::uint8_t { Matlab, GrayScale };
    Q_ENUM(TFuncColorSet)

private:
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString LabelX READ LabelX WRITE SetLabelX)
    Q_PROPERTY(QString LabelY READ LabelY WRITE SetLabelY)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(int TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(int BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(Graphics::TPenStyle GridStyle READ GridStyle WRITE SetGridStyle)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(bool Grid READ Grid WRITE SetGrid)
    Q_PROPERTY(TAGraphKind Scale READ Scale WRITE SetScale)
    Q_PROPERTY(TAxis Axis READ Axis WRITE SetAxis)
    Q_PROPERTY(TBorder BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(double minX READ minX WRITE SetminX)
    Q_PROPERTY(double maxX READ maxX WRITE SetmaxX)
    Q_PROPERTY(double minY READ minY WRITE SetminY)
    Q_PROPERTY(double maxY READ maxY WRITE SetmaxY)
    Q_PROPERTY(int PenWidth READ PenWidth WRITE SetPenWidth)
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected)
    Q_PROPERTY(bool Resized READ Resized WRITE SetResized)
    Q_PROPERTY(bool SquareGraph READ SquareGraph WRITE SetSquareGraph)
    Q_PROPERTY(TFuncColorSet FuncColorSet READ FuncColorSet WRITE SetFuncColor)
    Q_PROPERTY(QString GridColor READ GridColorText WRITE SetGridColorText)
    Q_PROPERTY(QString BackColor READ BackColorText WRITE SetBackColorText)
    Q_PROPERTY(QString BkColor READ BkColorText WRITE SetBkColorText)

public:
    // Create(Owner): the defaults below; does not paint.
    explicit TAGraph(QWidget *Owner = nullptr);
    ~TAGraph() override;

    // --- Published properties ---------------------------------------------------------------
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);  // if different: store, repaint
    QString LabelX() const { return FLabelX; }
    void SetLabelX(const QString &Value);  // if different: store, repaint
    QString LabelY() const { return FLabelY; }
    void SetLabelY(const QString &Value);  // if different: store, repaint
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int Value);  // at least the last measured LabelY width; always repaints
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int Value);  // at least the last measured caption height; always repaints
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int Value);  // at least 5; always repaints
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int Value);  // at least 15; always repaints
    TPenStyle GridStyle() const { return FGridStyle; }
    void SetGridStyle(TPenStyle Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    bool Grid() const { return FGrid; }
    void SetGrid(bool Value);
    TAGraphKind Scale() const { return FScale; }
    void SetScale(TAGraphKind Value);  // stored only; no repaint
    TAxis Axis() const { return FAxis; }
    void SetAxis(TAxis Value);  // if different: store, SetCommonGrData, MainScale, repaint
    TBorder BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorder Value);
    // The range setters store into the property and into FGrData and repaint when the value
    // differs. A NaN is never stored; a stored NaN (left by SetWindow, SetScrollWindow or a curve)
    // is replaced by any number, so that an axis that lost its range can be given one again.
    double minX() const { return FminX; }
    void SetminX(double Value);
    double maxX() const { return FmaxX; }
    void SetmaxX(double Value);
    double minY() const { return FminY; }
    void SetminY(double Value);
    double maxY() const { return FmaxY; }
    void SetmaxY(double Value);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int Value);  // stored (curves stay 1 pixel wide); always repaints
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);  // frames the control's canvas directly; no repaint
    bool Resized() const { return FResized; }
    void SetResized(bool Value);
    bool SquareGraph() const { return FSquareGraph; }
    void SetSquareGraph(bool Value);  // if different: store, MainScale, repaint
    TFuncColorSet FuncColorSet() const { return FFuncColorSet; }
    void SetFuncColor(TFuncColorSet Value);  // loads the colour table; no repaint
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor Value);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);

    // The colour properties in their stored text form; a text that names no colour is ignored.
    QString GridColorText() const { return ColorToString(FGridColor); }
    void SetGridColorText(const QString &Value);
    QString BackColorText() const { return ColorToString(FBackColor); }
    void SetBackColorText(const QString &Value);
    QString BkColorText() const { return ColorToString(FBkColor); }
    void SetBkColorText(const QString &Value);

    // --- Curve store and common ranges ------------------------------------------------------
    // Adds a curve of Count points (the arrays stay the caller's and must outlive the curve);
    // repaints when RedrawNow is nonzero. A 31st curve, a Count of 0 or less and a missing array
    // are ignored: nothing is stored or read, and nothing repaints.
    void AddFunction(int RedrawNow, int Count, double *X, double *Y);
    // Empties the curve table (the records stay) and repaints.
    void RemoveAllFunctions();
    void DetectMinMax(int Count, double *Min, double *Max, double *Values);
    void SetCommonGrData();
    TColor GetFunColor(int Index) const;
    // Stores a point and draws it at once on the plot image and the control (mark 0: a pixel,
    // 'x': a cross). The point is mapped with FGrData, the record the curves are drawn with.
    void AddPoint(double X, double Y, char Mark, TColor Color);

    // --- Scales, grid steps and tick labels -------------------------------------------------
    void GridScale(int AxisLength, double *Min, double *Max, double *Step);
    void MainScale(TGrData *Data);
    void DetectFormat(double Min, double Max, int *Precision, int *Digits);
    void Digital(TGrData *Data);
    void ShowLabels(int AxisNamesShown);

    // --- Painting ---------------------------------------------------------------------------
    void Paint() override;
    void DrawGrid(TGrData *Data, int OffsetX, int OffsetY);
    void SetFunction(int Count, double *X, double *Y, TGrData *Data, TColor Color);
    void SetWindow(double X1, double Y1, double X2, double Y2);
    void SetScrollWindow(int DX, int DY, double UnitsPerPixelX, double UnitsPerPixelY);
    void Redraw();

    // --- Inspection of the state (read only) -------------------------------------------------
    int CurveCount() const { return FCurveCount; }
    const TGrData &Curve(int Index) const { return FCurves[Index]; }
    int PointCount() const { return FPointCount; }
    const TGrPoint &Point(int Index) const { return FPoints[Index]; }
    const TGrData &GrData() const { return FGrData; }
    const TBitmap &ControlImage() const { return *FBitmap; }
    const TBitmap &PlotImage() const { return *FPlotBitmap; }
    int AxisNamesShown() const { return FShowLabels; }
    int PlotWidth() const { return FPlotWidth; }
    int PlotHeight() const { return FPlotHeight; }

protected:
    // The fields in the component's order.
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TBitmap> FPlotBitmap;
    std::int32_t FMinPlotWidth = 0;
    std::int32_t FMinPlotHeight = 0;
    std::int32_t FPlotWidth = 0;
    std::int32_t FPlotHeight = 0;
    double FScrollY = 0;
    double FScrollX = 0;
    TPenStyle FGridStyle = Graphics::psSolid;
    TColor FGridColor = 0;
    TColor FBackColor = 0;
    TColor FBkColor = 0;
    TBorder FBorderStyle = bSingle;
    TAxis FAxis = Auto;
    TAGraphKind FScale = gkLinLin;
    QString FCaption;
    QString FLabelX;
    QString FLabelY;
    std::int32_t FLabelYWidth = 0;
    std::int32_t FLabelXWidth = 0;
    std::int32_t FCaptionHeight = 0;
    std::int32_t FShowLabels = 0;
    bool FShowText = false;
    bool FSquareGraph = false;
    bool FSelected = false;
    bool FResized = false;
    bool FGrid = false;
    double FminX = 0;
    double FmaxX = 0;
    double FminY = 0;
    double FmaxY = 0;
    std::int32_t FLeftMargin = 0;
    std::int32_t FTopMargin = 0;
    std::int32_t FRightMargin = 0;
    std::int32_t FBottomMargin = 0;
    std::int32_t FPenWidth = 0;
    std::unique_ptr<TGrData[]> FCurves;
    TGrData FGrData;
    std::int32_t FCurveCount = 0;
    std::int32_t FCurveCapacity = 0;
    std::unique_ptr<TGrPoint[]> FPoints;
    std::int32_t FPointCount = 0;
    std::int32_t FPointCapacity = 0;
    TColor FMatlabColors[14] = {};
    TColor FGrayColors[12] = {};
    TColor FFuncColors[100] = {};
    std::int32_t FFuncColorCount = 0;
    TFuncColorSet FFuncColorSet = Matlab;

private:
    // Sizes the plot image as painting does (the area inside the margins, at least
    // FMinPlotWidth × FMinPlotHeight).
    void sizePlotImage();

    // The steps of painting, in the order Paint() takes them.
    void paintControlImage();  // background, texts, marks and border of the control image
    void measureTexts();
    void drawCaptionAndAxisNames();
    void drawMarksAndBorder();
    void preparePlotImage();  // plot image sized and filled, the dark line around it
    void drawPlotImage();     // ranges and scales, then the grid and the curves
    void copyPlotImageIn();   // the plot image into the control image at the margins
    // The steps of Digital. drawYLabels gives the width of the first label too wide for the left
    // margin, and draws no label from there on.
    std::optional<int> drawYLabels(const TGrData &Data, int precision, int digits);
    void drawXLabels(const TGrData &Data, int precision, int digits);
    // Makes the left margin hold a label `labelWidth` wide and paints the control again.
    void widenLeftMarginAndPaint(int labelWidth);
};

using TAGraphKind = TAGraph::TAGraphKind;
using TAxis = TAGraph::TAxis;
using TBorder = TAGraph::TBorder;
using TFuncColorSet = TAGraph::TFuncColorSet;
