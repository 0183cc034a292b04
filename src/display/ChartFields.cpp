/*
 * Defines the fixed tables that tie INI key names of a chart's settings and of its pens to members
 * of ChartSettings and ChartPen, and hands them out as read-only spans. Each chart row pairs a
 * UTF-16 key name with a flag and a pointer to a ChartSettings member; each pen row pairs a name
 * with a number and a pointer to a ChartPen member. A loop over a span can thus reach every field
 * through its pointer instead of naming each member.
 */
#include "display/ChartFields.h"

namespace qarn {

namespace {

using S = ChartSettings;
using P = ChartPen;

// Rows stay in the order written here, and a span over the array keeps that order; GraphicType is
// the only row whose flag is false, every other row has true.
const ChartField kChartFields[] = {
    {u"GraphicType", false, &S::graphicType},
    {u"RefreshTime", true, &S::refreshTime},
    {u"StartQuery_X", true, &S::startQueryX},
    {u"Title", true, &S::title},
    {u"TitleAlig", true, &S::titleAlig},
    {u"TitleFontBold", true, &S::titleFontBold},
    {u"TitleFontItalic", true, &S::titleFontItalic},
    {u"TitleFontUnderline", true, &S::titleFontUnderline},
    {u"TitleFontColor", true, &S::titleFontColor},
    {u"TitleFontName", true, &S::titleFontName},
    {u"TitleFontSize", true, &S::titleFontSize},
    {u"GridYRightLabels", true, &S::gridYRightLabels},
    {u"GridYLeftLabels", true, &S::gridYLeftLabels},
    {u"GridXTopLabels", true, &S::gridXTopLabels},
    {u"GridXBottomLabels", true, &S::gridXBottomLabels},
    {u"ViewToolBar", true, &S::viewToolBar},
    {u"GridXTimeSpan", true, &S::gridXTimeSpan},
    {u"GridXStartBeforeDays", true, &S::gridXStartBeforeDays},
    {u"GridXStartBeforeHours", true, &S::gridXStartBeforeHours},
    {u"GridXStartBeforeMinutes", true, &S::gridXStartBeforeMinutes},
    {u"GridXStartBeforeTime", true, &S::gridXStartBeforeTime},
    {u"ButtonsEnabled", true, &S::buttonsEnabled},
    {u"ControlBackground", true, &S::controlBackground},
    {u"GraphicBackground", true, &S::graphicBackground},
    {u"ConfigDSN_GlobalDB", true, &S::configDsnGlobalDb},
    {u"GridXColorMajorLines", true, &S::gridXColorMajorLines},
    {u"GridXColorMinorLines", true, &S::gridXColorMinorLines},
    {u"GridYColorMajorLines", true, &S::gridYColorMajorLines},
    {u"GridYColorMinorLines", true, &S::gridYColorMinorLines},
    {u"GridXFontBold", true, &S::gridXFontBold},
    {u"GridXFontItalic", true, &S::gridXFontItalic},
    {u"GridXFontUnderline", true, &S::gridXFontUnderline},
    {u"GridYFontBold", true, &S::gridYFontBold},
    {u"GridYFontItalic", true, &S::gridYFontItalic},
    {u"GridYFontUnderline", true, &S::gridYFontUnderline},
    {u"GridXFontColor", true, &S::gridXFontColor},
    {u"GridYFontColor", true, &S::gridYFontColor},
    {u"GridXFontName", true, &S::gridXFontName},
    {u"GridYFontName", true, &S::gridYFontName},
    {u"GridXFontSize", true, &S::gridXFontSize},
    {u"GridYFontSize", true, &S::gridYFontSize},
    {u"GridXFormatLabel", true, &S::gridXFormatLabel},
    {u"GridXIntervalLabel", true, &S::gridXIntervalLabel},
    {u"GridYIntervalLabel", true, &S::gridYIntervalLabel},
    {u"GridXNumberMajorLines", true, &S::gridXNumberMajorLines},
    {u"GridXNumberMinorLines", true, &S::gridXNumberMinorLines},
    {u"GridYNumberMajorLines", true, &S::gridYNumberMajorLines},
    {u"GridYNumberMinorLines", true, &S::gridYNumberMinorLines},
    {u"GridXSampleTime", true, &S::gridXSampleTime},
    {u"GridXSampleType", true, &S::gridXSampleType},
};

// Color through VariableUnit, eleven rows, carry 10; Alias carries 4 and VariableType 0.
const ChartPenField kPenFields[] = {
    {u"Color", 10, &P::color},
    {u"DB_DSN", 10, &P::dbDsn},
    {u"DB_Table", 10, &P::dbTable},
    {u"DB_Column_X", 10, &P::dbColumnX},
    {u"DB_Column_Y", 10, &P::dbColumnY},
    {u"FormatLabel", 10, &P::formatLabel},
    {u"Stile", 10, &P::stile},
    {u"ValueOnTop", 10, &P::valueOnTop},
    {u"ValueOnButton", 10, &P::valueOnButton},
    {u"Variable", 10, &P::variable},
    {u"VariableUnit", 10, &P::variableUnit},
    {u"Alias", 4, &P::alias},
    {u"VariableType", 0, &P::variableType},
};

} // namespace

// The arrays have static storage, so the returned span stays valid for the whole run; its size
// follows from the array, 50 rows here.
std::span<const ChartField> chartFields() {
    return kChartFields;
}
// The same holds for the pen table, 13 rows; adding a row to either array changes its span with no
// count to update in this file.
std::span<const ChartPenField> chartPenFields() {
    return kPenFields;
}

} // namespace qarn
