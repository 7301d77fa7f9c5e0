// Fuzz target: the wire reader and the view set-up on a fuzzed output file,
// then a few view changes and one full redraw.
//
// The first byte picks the view changes; the rest is the file.
#include <cstdint>

#include "console/console.h"
#include "console/program_stop.h"
#include "frontend/scripted_host.h"
#include "fuzz_support.h"
#include "records/app_state.h"
#include "records/pattern_table.h"
#include "wireview/view_transform.h"
#include "wireview/wire_model.h"
#include "wireview/wire_viewer.h"

using namespace kelvane;

namespace {

constexpr int kTableRows = 3000;
constexpr std::size_t kLargestFile = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no first byte to take the moves from, and the size limit bounds the time
    // of each run.
    if (size == 0 || size > kLargestFile) return 0;
    static const fuzz::ScratchDirectory scratch;
    // Each input runs in the emptied scratch directory, so FUZZ.OUT is written fresh and nothing
    // an earlier input left is read.
    const fuzz::ScratchDirectory::Visit visit(scratch);
    const std::uint8_t moves = data[0];
    fuzz::writeFile("FUZZ.OUT", fuzz::asText(data + 1, size - 1));

    ScriptedHost host({});
    Console console(host);
    try {
        WireViewState viewer;
        viewer.model = readWireModel("FUZZ.OUT", "FUZZ.OUT");
        console.setMode(12);
        initialiseView(viewer.view, viewReachSquared(viewer.model), console);
        for (int step = 0; step < 8; ++step) {
            // Bit `step` of the first byte turns on change step % 4. For example, 0x05 sets bits 0
            // and 2, so step 0 enlarges, step 2 shifts, and the other six steps do nothing. Bits 4
            // to 7 repeat the four changes a second time.
            switch ((moves >> step) & 1 ? step % 4 : 4) {
            case 0: enlargeView(viewer.view, console); break;
            case 1: reduceView(viewer.view, console); break;
            case 2: shiftView(viewer.view, 1, -1, console); break;
            case 3: rotatePhi(viewer.view, 5); tiltTheta(viewer.view, -5); break;
            default: break;
            }
        }
        applyWindow(viewer.view, console);
        // The same byte also picks a highlight index from 0 to 4.
        viewer.highlightIndex = static_cast<std::int16_t>(moves % 5);
        AppState state;
        state.tableSize = kTableRows;
        state.fileName = "FUZZ.OUT";
        // The table stays as constructed; the state only gets its size.
        const PatternTable table(kTableRows);
        redrawWireView(console, viewer, state, table);
        // centreView runs after the redraw, so it is tried on a view that has already been drawn.
        centreView(viewer.view, console);
    } catch (const ProgramStop& stop) {
        fuzz::requireKnownStopMessage(stop.message());
    }
    return 0;
}
