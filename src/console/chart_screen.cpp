#include "console/chart_screen.h"

#include "console/console.h"
#include "console/message_line.h"

namespace kelvane {

void ChartScreen::draw(Console& console) {
    drawChart(console, false);
    drawMessageLine(console, messageRow(), messageLine_);
}

void ChartScreen::close(Console& console) { console.setMode(0); }

bool ChartScreen::drawForPrinter(Console& console, const PrintedArea& area) {
    drawChart(console, true);
    console.fitPictureInto(area.left, area.top, area.right, area.bottom);
    return true;
}

}  // namespace kelvane
