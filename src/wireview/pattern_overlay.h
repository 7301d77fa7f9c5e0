#pragma once
// The radiation pattern drawn over the wires: each table row is a point in
// the direction of its two angles, at a distance proportional to its value,
// and runs of neighbouring rows are joined into polylines.
#include <vector>

#include "records/pattern_table.h"
#include "records/shown_result_record.h"
#include "wireview/view_transform.h"
#include "wireview/wire_model.h"

namespace kelvane {

class Console;

// The table rows one polyline joins, in drawing order.
using OverlayPolyline = std::vector<int>;

// Which rows are joined, from the table's angle statistics and its row cursor:
// polylines of about D/step + 4 rows starting D/step rows apart, where D is
// the span of the first angle. A table whose first angle does not change
// from row 1 to row 2 is one ring at that angle: rows 1 to nextRow - 1 as
// one polyline. A falling or unusable step gives no polylines. No polyline
// goes past `lastRow`.
std::vector<OverlayPolyline> overlayPolylines(const ShownResultRecord& state, int lastRow);

// A table longer than the 3000 rows it always had (a whole sphere at a
// degree or two) joins its rows as a net instead: each run of rows with one
// second angle (phi) is a line, and only rows at least `spacing` degrees
// apart are taken, meridians by phi and points along them by theta (a
// line's first and last row always), so the lines stay apart on screen
// whatever the table's step. No lines when the table is no such net (its
// runs single rows): the caller then joins it as overlayPolylines does.
inline constexpr int kClassicTableRows = 3000;
inline constexpr float kNetSpacing = 5;  // degrees
std::vector<OverlayPolyline> overlayNet(const PatternTable& table, int loadedRows, float spacing);

// The lines drawn: overlayNet's for a table longer than kClassicTableRows
// that forms a net, else overlayPolylines'.
std::vector<OverlayPolyline> overlayLines(const ShownResultRecord& state, const PatternTable& table);

struct OverlayPoint {
    float x, y, z;
};

// Where the overlay stands once the view is fitted to the model (W): at
// the middle of the model's extent, where the fitting centres the picture,
// reaching as far as the model's farthest end from there, so the pattern
// is framed with the model. Before that it stands at the origin, reaching
// the farthest end from it.
struct OverlayPlace {
    OverlayPoint centre{0, 0, 0};
    float reach = 0;
};
OverlayPlace framedOverlayPlace(const WireModel& model);

// World units (metres) per unit of field value: the peak field is drawn at
// `reach` from the origin, so the pattern has the size of the antenna and
// zooms with it. Without a positive peak every point lies at the origin.
float overlayRadiusPerValue(float reach, float peakField);

// The point of table row `row`.
OverlayPoint overlayPoint(const PatternTable& table, int patternColumn, int row, float radiusPerValue);

// Draws the polylines in `colour` about `centre`, projected with `view`, in
// the world window already set on the console.
void drawPatternOverlay(Console& console, const ShownResultRecord& state, const PatternTable& table,
                        const ViewTransform& view, int patternColumn, float radiusPerValue, int colour,
                        const OverlayPoint& centre = {0, 0, 0});

}  // namespace kelvane
