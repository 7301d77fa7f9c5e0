#pragma once
// The run-wide state: the shown result's record (see shown_result_record.h),
// and beside it the run's and the menu's own fields: the NEC file's names,
// the menu's key and what is said to the user.
// AppState derives from the record rather than holding it as a member, so
// its fields read as they always have (`state.peakGain`), an AppState is
// passed as it is to what needs only the shown result, and copying the
// record alone (`ShownResultRecord shown = state;`) takes nothing of the run.
#include <string>
#include <vector>

#include "records/shown_result_record.h"

namespace kelvane {

struct AppState : ShownResultRecord {
    std::string fileName;  // the NEC output file, as start-up names it (capitalised)
    std::string menuKey;

    // Not one of the state's listed fields: the file name with the case it was
    // typed in, tried first when the file is opened on a case-sensitive system.
    std::string typedFileName;
    // Not listed either: the input deck the file came from ("" when the output
    // file itself was named), found as typed.
    std::string deckFileName;
    // One line a screen shows at its foot ("" for none): why the file could
    // not be shown anew, or a warning about it.
    std::string messageLine;
    // Warnings for standard error, said once the screen is restored.
    std::vector<std::string> warnings;
};

}  // namespace kelvane
