#include "sweepchart/lower_panel.h"

namespace kelvane {

LowerFigure nextLowerFigure(LowerFigure figure) {
    switch (figure) {
    case LowerFigure::PeakGain: return LowerFigure::FrontToBack;
    case LowerFigure::FrontToBack: return LowerFigure::Elevation;
    case LowerFigure::Elevation: break;
    }
    return LowerFigure::PeakGain;
}

LowerPanel lowerPanelOf(LowerFigure figure) {
    switch (figure) {
    case LowerFigure::PeakGain: return {};
    case LowerFigure::FrontToBack:
        return {"FRONT-TO-BACK (DB)", "FRONT-TO-BACK (DB): NONE", "F/B= ", " DB", "F/B N/A"};
    case LowerFigure::Elevation:
        return {"ELEVATION OF THE PEAK (DEG)", "ELEVATION OF THE PEAK (DEG): NO PATTERN", "ELEV= ", " DEG",
                "NO PATTERN"};
    }
    return {};
}

std::vector<SweepPoint> withLowerFigure(std::vector<SweepPoint> points, const std::vector<BlockFigures>& figures,
                                        LowerFigure figure) {
    if (figure == LowerFigure::PeakGain) return points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PatternFigures none;
        const PatternFigures& pattern = i < figures.size() ? figures[i].pattern : none;
        const std::optional<double> value =
            figure == LowerFigure::FrontToBack ? pattern.frontToBack : pattern.elevation;
        points[i].hasGain = value.has_value();
        points[i].peakGain = value.value_or(0);
    }
    return points;
}

}  // namespace kelvane
