#include "records/stop_message_line.h"

namespace kelvane {

std::string stopMessageLine(const ProgramStop& stop, const AppState& state) {
    if (!stop.fileName().empty() && stop.fileName() == state.fileName && !state.typedFileName.empty())
        return stop.message() + " " + ProgramStop(stop.message(), stop.operation(), state.typedFileName).place();
    return stop.message() + " " + stop.place();
}

}  // namespace kelvane
